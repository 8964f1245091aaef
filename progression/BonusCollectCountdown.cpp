/*
 * Refreshes a label and an optional offer object from the time of the last periodic bonus. The
 * first refresh runs on enable and later ones every frameSkipper updates; each copies the
 * collection time from the player, when there is one, and then tests readiness. The start of the
 * wait comes from BonusCollectEffect::waitStart, so a refresh can also correct and save a record
 * that lies ahead of the clock.
 */
#include "progression/BonusCollectCountdown.h"

#include "app/App.h"
#include "progression/BonusCollectEffect.h"
#include "engine/core/Engine.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/Localization.h"
#include "rules/Economy.h"
#include "rules/PeriodicBonus.h"
#include "storage/Player.h"

void BonusCollectCountdown::onEnable() {
    refresh();
    initialized_ = true;
}

void BonusCollectCountdown::update() {
    if (!initialized_) return;
    if (++frame_ < frameSkipper) return;
    frame_ = 0;
    refresh();
}

bool BonusCollectCountdown::isReady() const {
    return PeriodicBonus::isReady(BonusCollectEffect::waitStart(lastCollected_, engine().wallClock().utcNow()), engine().wallClock().utcNow(), Economy::periodicIntervalSeconds);
}

void BonusCollectCountdown::refresh() {
    // Without a player the last copied time stays in use.
    if (const halvorn::storage::Player* player = App::created() ? App::Player() : nullptr)
        lastCollected_ = player->last_daily_credits;
    const bool ready = isReady();
    if (engine::GameObject* offer = readyOffer.get(); offer && offer->activeSelf() != ready) offer->setActive(ready);
    engine::ui::Label* label = timerLabel.get();
    if (!label) return;
    if (ready) {
        label->setText(engine::ui::Localization::text(OutOfTimeText));
        return;
    }
    label->setText(engine::ui::Localization::text("outofcredits_morein") + " " +
                   PeriodicBonus::remainingText(BonusCollectEffect::waitStart(lastCollected_, engine().wallClock().utcNow()), engine().wallClock().utcNow(),
                                                Economy::periodicIntervalSeconds));
}
