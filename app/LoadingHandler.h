// The loading screen: after a second it loads the game scene in the
// background, holds its activation back, and fills the bar over five seconds;
// when the bar is full the game scene takes over. It also marks that the game
// scene should open with an app-open advertisement. While the player's record
// cannot be read it shows why instead of the bar, tries the file again every
// second and starts nothing until it is read.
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
    static constexpr double RECORD_RETRY_SECONDS = 1.0;

    // The share of the bar already shown when this screen takes over (the browser's page
    // shows the download on a bar of its own in the same place); the rest fills over
    // FILL_SECONDS.
    float startShare = 0;

    engine::WeakRef<engine::ui::Slider> slider;
    engine::WeakRef<engine::ui::Label> percentageText;
    // Shown while the record cannot be read, in place of `progress` (both optional).
    engine::WeakRef<engine::GameObject> recordMessage;
    engine::WeakRef<engine::GameObject> progress;
    // The message's title and explanation, worded for what keeps the record out of reach.
    engine::WeakRef<engine::ui::Label> recordTitle;
    engine::WeakRef<engine::ui::Label> recordDetail;

    bool loading() const { return loading_; }

protected:
    void start() override;
    void update() override;

private:
    engine::Routine beginLoading();
    void showRecordMessage(bool shown);

    bool loading_ = false;
    float targetProgress_ = 0;
    std::shared_ptr<engine::AsyncOperation> operation_;
};
