// The six ad unit identifiers, process-wide settings of the implementation
// (engine::Settings: the shipped settings document, or the environment). Each
// is 16 lower-case hexadecimal characters; a missing or malformed one is logged
// and reads as empty, so the service is never handed a malformed unit.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "ads/AdManager.h"

class AdManager::ExternalSettings {
public:
    static constexpr std::size_t ID_LENGTH = 16;

    static std::string android_appopenad_id() { return id("android_appopenad_id"); }
    static std::string android_interstitial_id() { return id("android_interstitial_id"); }
    static std::string android_rewarded_id() { return id("android_rewarded_id"); }
    static std::string ios_appopenad_id() { return id("ios_appopenad_id"); }
    static std::string ios_interstitial_id() { return id("ios_interstitial_id"); }
    static std::string ios_rewarded_id() { return id("ios_rewarded_id"); }

    // 16 characters, each 0-9 or a-f.
    static bool isValidAdUnitId(std::string_view id);

private:
    static std::string id(std::string_view settingName);
};
