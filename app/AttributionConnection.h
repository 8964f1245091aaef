// Connects the game to the install-attribution service when the game scene
// starts and whenever the application comes back from a pause. The key is a
// setting, never written to the log.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/services/AttributionService.h"

class AttributionConnection : public engine::Component {
public:
    // The service the game talks to (a local one unless replaced).
    static engine::AttributionService& service();
    static void setService(engine::AttributionService* service);
    // The API key from the settings: 32 upper-case letters and digits; empty
    // (and logged) when the setting is missing or malformed.
    static std::string apiKey();

protected:
    void start() override { connect(); }
    void onApplicationPause(bool paused) override {
        if (!paused) connect();
    }

private:
    void connect();
};
