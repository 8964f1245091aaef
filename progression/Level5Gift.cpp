#include "progression/Level5Gift.h"

#include "app/App.h"
#include "app/NotificationCenter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "storage/Account.h"

void Level5Gift::onEnable() {
    shownAt_ = engine().clock().frameCount();
    shown_ = true;
    cancelCall(closeCall_);
    closeCall_ = callLater(animationDuration, [this] { closeGift(); });
}

void Level5Gift::closeGift() { gameObject().setActive(false); }

void Level5Gift::onDisable() {
    cancelCall(closeCall_);
    // A window hidden in the frame it appeared (a scene putting it away) was never seen: no gift.
    const bool seen = shown_ && engine().clock().frameCount() > shownAt_;
    shown_ = false;
    if (!seen) return;
    halvorn::storage::Player* p = player ? player : App::Player();
    if (!p) return;
    halvorn::storage::Account(*p).payOwedLevelGift();
    // The credit counters count up; the table's brings the gift in as coins.
    NotificationCenter::DefaultCenter().PostNotification(this, "UpdatePlayerStats");
}
