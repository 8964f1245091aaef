// The three looks of a window's video button: ready, loading for at most five
// seconds after a tap, then disabled until the window is shown again.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"

class EarnMoreWindow : public engine::Component {
public:
    static constexpr double LOADING_SECONDS = 5.0;

    engine::WeakRef<engine::GameObject> videoButton_enabled;
    engine::WeakRef<engine::GameObject> videoButton_loading;
    engine::WeakRef<engine::GameObject> videoButton_disabled;
    engine::WeakRef<engine::GameObject> closeButton;

    void videoClicked();
    void ready();
    void loadingOver();

protected:
    void start() override { ready(); }
    void onEnable() override { ready(); }
    void onApplicationPause(bool paused) override {
        if (!paused) ready();
    }

private:
    engine::TimerId loadingCall_;
};
