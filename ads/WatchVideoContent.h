// The small pieces around rewarded videos: the watch button's content, which
// asks the ad manager for a video and pays 100 credits for each one watched to
// the end, saved at once; the standalone watch-videos popup, which brings the
// credit displays up to date as it closes; and the short-lived ad window.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

namespace engine::ui {
class Button;
}

class WatchVideoContent : public engine::Component {
public:
    static constexpr int VIDEO_REWARD_CREDITS = 100;

    engine::WeakRef<engine::ui::Button> watchVideoButton;

    void watchClicked();
    // Pays one completed video (the ad manager's reward action).
    static void reward(bool completed);
    // Videos paid in this game session.
    static int videosPaid();

protected:
    void start() override;

private:
    static int& paidCount();
};

class WatchVideosPopupStandalone : public engine::Component {
protected:
    void onDisable() override;
};

class DisplayAdWindow : public engine::Component {
public:
    static constexpr double SHOWN_SECONDS = 0.5;
    void hide();

protected:
    void onEnable() override;

private:
    engine::TimerId hideCall_;
};
