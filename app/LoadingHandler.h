// The loading screen: after a second it loads the game scene in the
// background, holds its activation back, and fills the bar over five seconds;
// when the bar is full the game scene takes over. It also marks that the game
// scene should open with an app-open advertisement.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/WeakRef.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/Slider.h"

class LoadingHandler : public engine::Component {
public:
    static constexpr int GAME_SCENE_INDEX = 1;
    static constexpr double START_DELAY_SECONDS = 1.0;
    static constexpr float FILL_SECONDS = 5.0f;

    engine::WeakRef<engine::ui::Slider> slider;
    engine::WeakRef<engine::ui::Label> percentageText;

    bool loading() const { return loading_; }
    float targetProgress() const { return targetProgress_; }

protected:
    void start() override;
    void update() override;

private:
    engine::Routine beginLoading();

    bool loading_ = false;
    float targetProgress_ = 0;
    std::shared_ptr<engine::AsyncOperation> operation_;
};
