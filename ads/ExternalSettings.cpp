/*
 * Reads an ad unit id from the settings and passes it on only if its form is right.
 */
#include "ads/ExternalSettings.h"

#include "base/Log.h"
#include "engine/core/Settings.h"

bool AdManager::ExternalSettings::isValidAdUnitId(std::string_view id) {
    if (id.size() != ID_LENGTH) return false;
    // Upper-case A to F fall outside both ranges, so such an id is rejected, not converted.
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string AdManager::ExternalSettings::id(std::string_view settingName) {
    std::string value = engine::Settings::get(settingName, "");
    if (isValidAdUnitId(value)) return value;
    base::Log::warning("AdManager.ExternalSettings :: " + std::string(settingName) +
                       " is missing or not 16 lower-case hex characters; its ads are off.");
    return {};
}
