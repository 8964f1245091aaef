// Sits in the game scene: when the scene starts right after the loading
// screen ("AppOpenLaunch" is 1), it asks the ad manager for an app-open ad and
// clears the flag, so only a launch through the loading screen shows one.
#pragma once

#include "engine/core/Component.h"

class AppOpenAdsScript : public engine::Component {
public:
    static constexpr const char* APP_OPEN_LAUNCH_KEY = "AppOpenLaunch";

protected:
    void start() override;
};
