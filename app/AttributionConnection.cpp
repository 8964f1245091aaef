/*
 * Reads the key from the settings, checks its form and hands it to whichever attribution service
 * is in force. A key that fails the check ends the attempt before the service is asked for.
 */
#include "app/AttributionConnection.h"

#include <algorithm>
#include <cctype>

#include "base/Log.h"
#include "engine/core/Settings.h"
#include "engine/services/LocalAttributionService.h"

namespace {

// Not owned: whoever sets it keeps it alive until it is replaced or cleared with null.
engine::AttributionService* replacement = nullptr;

bool isWellFormedKey(const std::string& key) {
    // The parameter is unsigned because isdigit and isupper are undefined for negative characters.
    return key.size() == 32 && std::all_of(key.begin(), key.end(), [](unsigned char c) {
               return std::isdigit(c) || std::isupper(c);
           });
}

}  // namespace

engine::AttributionService& AttributionConnection::service() {
    static engine::LocalAttributionService local;
    return replacement ? *replacement : local;
}

void AttributionConnection::setService(engine::AttributionService* service) { replacement = service; }

std::string AttributionConnection::apiKey() {
    const std::string key = engine::Settings::get("attribution_api_key", "");
    if (!isWellFormedKey(key)) {
        base::Log::warning("AttributionConnection :: the attribution_api_key setting is missing or malformed");
        return "";
    }
    return key;
}

void AttributionConnection::connect() {
    const std::string key = apiKey();
    if (!key.empty()) service().connect(key);
}
