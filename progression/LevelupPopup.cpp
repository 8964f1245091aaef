/*
 * Runs one showing of the popup from activation to deactivation. Enabling clears collected_,
 * restores the visuals, plays the opening tweens and reveals the reward cluster after a delay. The
 * button and the "Collect" message both lead to Collect, which pays through Account and then
 * closes. Closing ends in deactivate on a timer, after the scale tween or, in the alternate style,
 * after the background tween and the flash. The next activation makes the popup collectable again.
 */
#include "progression/LevelupPopup.h"

#include <algorithm>

#include "app/App.h"
#include "app/NotificationCenter.h"
#include "engine/core/Engine.h"
#include "engine/toolkit/Button.h"
#include "engine/toolkit/Label.h"
#include "engine/tween/Tween.h"
#include "rules/Economy.h"
#include "progression/LevelUpRewardCluster.h"
#include "storage/GameSession.h"
#include "storage/Account.h"
#include "art/TableSounds.h"
#include "ui/SimpleParticles.h"
#include "storage/GameSession.h"

LevelupPopup::LevelupPopup() : levelUpSound(TableSounds::LEVEL_UP) {}

const engine::MessageTable& LevelupPopup::messages() const {
    return engine::MessageTable::of<LevelupPopup>(Component::messages(), [](auto& t) {
        t.handle("Collect", &LevelupPopup::Collect);
    });
}

halvorn::storage::Player* LevelupPopup::currentPlayer() const { return player ? player : App::Player(); }

void LevelupPopup::showLevel() {
    if (auto* label = levelLabel.get())
        if (const auto* p = currentPlayer()) label->setText(std::to_string(p->level));
}

void LevelupPopup::awake() {
    showLevel();
    if (auto* button = collectButton.get()) {
        // The handler holds a weak reference, so a click that comes after the popup is destroyed
        // does nothing.
        engine::WeakRef<LevelupPopup> self = this;
        button->onClick.push_back([self] {
            if (auto* popup = self.get()) popup->Collect();
        });
    }
}

// Reading the level again each frame keeps the label right if the record changes while the popup
// is up.
void LevelupPopup::update() { showLevel(); }

void LevelupPopup::onEnable() {
    collected_ = false;
    // A deactivation still pending from the last closing would otherwise switch off this new
    // showing.
    cancelCall(rewardClusterCall_);
    cancelCall(deactivateCall_);
    if (auto* b = banner.get()) b->setActive(true);
    if (auto* g = rewardGroup.get()) g->setActive(true);
    if (auto* s = backgroundSprite.get()) s->setActive(true);
    if (auto* s = starGroup.get()) s->setActive(true);
    if (!levelUpSound.empty()) engine().sounds().play(levelUpSound);
    // The cluster starts hidden; its own Show switches it on once rewardsClusterDelay has passed.
    if (auto* cluster = rewardCluster.get()) cluster->gameObject().setActive(false);
    for (engine::Tween* tween : {scaleTween.get(), backgroundFadeTween.get()})
        if (tween) {
            tween->resetToBeginning();
            tween->playForward();
        }
    if (auto* button = collectButton.get()) button->setIsEnabled(true);
    rewardClusterCall_ = callLater(rewardsClusterDelay, [this] { showRewardCluster(); });
}

void LevelupPopup::showRewardCluster() {
    if (auto* cluster = rewardCluster.get()) cluster->Show();
}

void LevelupPopup::Collect() {
    // A second tap before the window has gone must not pay again.
    if (collected_) return;
    collected_ = true;
    // Collecting early, say 0.2 s into the default 0.5 s delay, must not let the cluster appear
    // while the window is closing.
    cancelCall(rewardClusterCall_);
    LevelUpRewardCluster* cluster = rewardCluster.get();
    // False both without a cluster and with a cluster that has no coin manager; either way the
    // counter is notified further down.
    const bool coins = cluster && cluster->CashOut();
    if (!cluster)
        base::Log::warning(
            "coinStackManager is null. Please check if this is intentional as not all levelup windows have coinstacks.");
    for (engine::Tween* tween : {scaleTween.get(), backgroundFadeTween.get()})
        if (tween) tween->playBackward();
    if (auto* p = currentPlayer()) {
        // The reward of the level shown; a cluster never shown pays the loaded level's.
        const base::Decimal levelReward(halvorn::storage::GameSession::current().economy().levelCreditBonus);
        if (cluster && cluster->currentReward.isZero()) cluster->currentReward = levelReward;
        // What the level-up owes, at most the reward shown; the rest stays owed.
        halvorn::storage::Account(*p).payOwedLevelReward(cluster ? cluster->currentReward : levelReward);
        // Without coins nothing else tells the credit counter to count up.
        if (!coins) NotificationCenter::DefaultCenter().PostNotification(this, "UpdatePlayerStats");
    }
    if (auto* button = collectButton.get()) button->setIsEnabled(false);
    close();
}

void LevelupPopup::close() {
    if (alternateCloseAnimation) {
        if (auto* trails = flareParticleTrails.get()) trails->Play();
        if (auto* b = banner.get()) b->setActive(false);
        if (auto* g = rewardGroup.get()) g->setActive(false);
        engine::Tween* background = backgroundScaleTween.get();
        // This may run only when the background tween ends, so it checks through a weak reference
        // that the popup still exists.
        auto finish = [self = engine::WeakRef<LevelupPopup>(this)] {
            LevelupPopup* popup = self.get();
            if (!popup) return;
            if (auto* s = popup->backgroundSprite.get()) s->setActive(false);
            // The window stays active long enough for the flash to play out: a flash lifetime of
            // 0.5 s gives a wait of 0.6 s, no flash gives 0.1 s.
            double wait = 0.1;
            if (auto* flash = popup->flashParticle.get()) {
                flash->emit(1);
                wait += flash->lifetime;
            }
            if (auto* stars = popup->starGroup.get()) stars->setActive(false);
            popup->deactivateCall_ = popup->callLater(wait, [popup] { popup->deactivate(); });
        };
        if (background) {
            // Registered before the tween starts, so that even a very short tween cannot end
            // without it.
            background->onFinishedOnce.push_back(finish);
            background->resetToBeginning();
            background->playForward();
        } else {
            finish();
        }
        return;
    }
    // Collect has already started the scale tween backward, so its full length covers the closing
    // motion; without one the window goes after a zero wait.
    const double wait = scaleTween ? scaleTween->totalSeconds() : 0.0;
    deactivateCall_ = callLater(wait, [this] { deactivate(); });
}

void LevelupPopup::deactivate() { gameObject().setActive(false); }
