// The device identity values the player record and the version label show.
#pragma once

#include <string_view>

class DeviceIdPlugin {
public:
    // Becomes a new player's uuid.
    static constexpr std::string_view GetDeviceId() { return "dummyId"; }
    static constexpr std::string_view GetClientVersion() { return "0.0"; }
};
