/*
 * Leads from a click on the watch button to the credits: the click asks the ad manager for a
 * rewarded video and hands it reward, which grants the credits, counts the video and posts the
 * update. The popup and the ad window at the end are independent of that path.
 */
#include "ads/WatchVideoContent.h"

#include "ads/AdManager.h"
#include "app/App.h"
#include "app/NotificationCenter.h"
#include "base/Log.h"
#include "engine/toolkit/Button.h"
#include "storage/Account.h"
#include "storage/Player.h"
#include "storage/GameSession.h"

int& WatchVideoContent::paidCount() {
    // A local type that no other code can name, used to ask the session for this one counter.
    struct Paid {
        int videos = 0;
    };
    return halvorn::storage::GameSession::current().get<Paid>().videos;
}

int WatchVideoContent::videosPaid() { return paidCount(); }

// The scene sets the button after the component is added, so it is bound here.
void WatchVideoContent::start() {
    if (engine::ui::Button* button = watchVideoButton.get()) {
        engine::WeakRef<WatchVideoContent> self(this);
        button->onClick.push_back([self] {
            if (WatchVideoContent* content = self.get()) content->watchClicked();
        });
    }
}

void WatchVideoContent::watchClicked() {
    AdManager* ads = AdManager::Instance();
    if (!ads) {
        base::Log::warning("WatchVideoContent :: no ad manager to ask for a video");
        return;
    }
    // reward is static, so the payment does not depend on this component still existing when the
    // video ends.
    ads->ShowRewardedAd(&WatchVideoContent::reward);
}

void WatchVideoContent::reward(bool completed) {
    if (!completed) return;
    // Without a created host or a player nothing is paid, counted or posted.
    halvorn::storage::Player* player = App::created() ? App::Player() : nullptr;
    if (!player) return;
    // Whatever the video advertised, one watched to the end pays this, saved
    // before the player is told.
    halvorn::storage::Account(*player).grant(VIDEO_REWARD_CREDITS, "a rewarded video");
    ++paidCount();
    NotificationCenter::DefaultCenter().PostNotification(nullptr, "UpdatePlayerStats");
}

void WatchVideosPopupStandalone::onDisable() {
    NotificationCenter::DefaultCenter().PostNotification(this, "UpdatePlayerStats");
}

// Each time the window is enabled it is given half a second before it hides itself.
void DisplayAdWindow::onEnable() { hideCall_ = callLater(SHOWN_SECONDS, [this] { hide(); }); }

void DisplayAdWindow::hide() { gameObject().setActive(false); }
