/*
 * Switches between two states, "timer" and "collect". start loads the last collection time and
 * runs the first refresh; update then repeats refresh at intervals while the timer runs. refresh
 * moves to "collect" once the wait is over, and a click there stores the new time, returns to
 * "timer" and refreshes again.
 */
#include "progression/CollectDailyBonusButton.h"

#include "app/App.h"
#include "progression/BonusCollectEffect.h"
#include "engine/core/Engine.h"
#include "engine/toolkit/Button.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/Localization.h"
#include "rules/Economy.h"
#include "rules/PeriodicBonus.h"
#include "storage/Player.h"

void CollectDailyBonusButton::start() {
    if (auto* button = gameObject().getComponent<engine::ui::Button>()) {
        button_ = button;
        // The callback holds a weak reference, so a click that arrives after this component is
        // gone does nothing.
        engine::WeakRef<CollectDailyBonusButton> self(this);
        button->onClick.push_back([self] {
            if (CollectDailyBonusButton* b = self.get()) b->onClick();
        });
    }
    if (const halvorn::storage::Player* player = App::created() ? App::Player() : nullptr)
        lastCollected_ = player->last_daily_credits;
    currentState = "timer";
    if (engine::GameObject* icon = iconSprite.get()) icon->setActive(false);
    if (engine::ui::Label* label = collectLabel.get()) label->setText("");
    if (engine::ui::Button* button = button_.get()) button->setIsEnabled(false);
    // update stays idle until this is set, so no timed refresh runs before the collection time is
    // loaded.
    initialized_ = true;
    refresh();
}

void CollectDailyBonusButton::update() {
    if (!initialized_ || currentState != "timer") return;
    // With frameSkipper at 30, 29 updates return here and the 30th refreshes.
    if (++frame_ < frameSkipper) return;
    frame_ = 0;
    refresh();
}

void CollectDailyBonusButton::refresh() {
    const base::DateTime now = engine().wallClock().utcNow();
    engine::ui::Label* label = collectLabel.get();
    // Readiness and the countdown text below use the same start, instant and interval, so they
    // agree. The interval of 14400 seconds is four hours.
    if (PeriodicBonus::isReady(BonusCollectEffect::waitStart(lastCollected_, now), now, Economy::periodicIntervalSeconds)) {
        currentState = "collect";
        if (label) label->setText(engine::ui::Localization::text("COLLECT BONUS!"));
        if (engine::ui::Button* button = button_.get()) button->setIsEnabled(true);
        if (engine::GameObject* icon = iconSprite.get()) icon->setActive(true);
        return;
    }
    if (label)
        label->setText(engine::ui::Localization::text(bonusText) +
                       PeriodicBonus::remainingText(BonusCollectEffect::waitStart(lastCollected_, now), now, Economy::periodicIntervalSeconds));
}

void CollectDailyBonusButton::onClick() {
    // Stops a nested call from handling the same click twice if something below triggers onClick
    // again.
    if (handlingClick_) return;
    handlingClick_ = true;
    if (currentState == "collect") {
        // Leaving "collect" first means another click does nothing until refresh finds the next
        // wait finished.
        currentState = "timer";
        const base::DateTime now = engine().wallClock().utcNow();
        lastCollected_ = now;
        if (halvorn::storage::Player* player = App::created() ? App::Player() : nullptr) {
            player->last_daily_credits = now;
            player->SaveState();
        }
        if (engine::GameObject* icon = iconSprite.get()) icon->setActive(false);
        if (engine::ui::Button* button = button_.get()) button->setIsEnabled(false);
        // Shows the new countdown at once instead of after the next frameSkipper updates.
        refresh();
    }
    handlingClick_ = false;
}
