#include "progression/Level5Gift.h"

#include "app/App.h"
#include "app/NotificationCenter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

const engine::MessageTable& Level5Gift::messages() const {
    return engine::MessageTable::of<Level5Gift>(Component::messages(), [](auto& t) {
        t.handle("closeGift", &Level5Gift::closeGift);
    });
}

void Level5Gift::onEnable() {
    shownAt_ = engine().clock().frameCount();
    shown_ = true;
    cancelInvoke("closeGift");
    invoke("closeGift", animationDuration);
}

void Level5Gift::closeGift() { gameObject().setActive(false); }

void Level5Gift::onDisable() {
    cancelInvoke("closeGift");
    // A window hidden in the frame it appeared (a scene putting it away) was never seen: no gift.
    const bool seen = shown_ && engine().clock().frameCount() > shownAt_;
    shown_ = false;
    if (!seen) return;
    halvorn::storage::Player* p = player ? player : App::Player();
    if (!p) return;
    p->AddCredits(giftAmount);
    p->SaveState();
    // The credit counters count up; the table's brings the gift in as coins.
    NotificationCenter::DefaultCenter().PostNotification(this, "UpdatePlayerStats");
}
