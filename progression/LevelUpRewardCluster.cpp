/*
 * Show takes the loaded level's bonus as the reward and schedules the falling coins; CashOut drops
 * a fall still pending and sends the stacks off. The amount stays in currentReward, which the
 * popup reads when it pays.
 */
#include "progression/LevelUpRewardCluster.h"

#include "base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/Localization.h"
#include "rules/Economy.h"
#include "table/GeneralCoinStackManager.h"
#include "ui/CountUpLabel.h"
#include "storage/GameSession.h"

void LevelUpRewardCluster::Show() {
    gameObject().setActive(true);
    currentReward = halvorn::storage::GameSession::current().economy().levelCreditBonus;
    if (auto* label = currencyLabel.get()) label->setText(engine::ui::Localization::text("FREE_CHIPS"));
    if (auto* reward = rewardLabel.get()) reward->SetText(currentReward);
    cancelCall(coinsCall_);
    coinsCall_ = callLater(coinstackDelay, [this] { playCoins(); });
}

void LevelUpRewardCluster::playCoins() {
    if (auto* manager = coinStackManager.get()) {
        // The stacks may serve other windows too: they fall in at this reward.
        manager->transform().setPosition(transform().transformPoint(coinStackOffset));
        // ... and at its size, where an arrangement draws the window smaller.
        const engine::Vec3 mine = transform().lossyScale();
        const engine::GameObject* parent = manager->gameObject().parent();
        const engine::Vec3 theirs = parent ? parent->transform().lossyScale() : engine::Vec3::one();
        // Dividing by the parent's world scale gives the stacks this cluster's size: at 0.5 here
        // under a parent at 2, the local scale becomes 0.25. A parent scale of zero or less keeps
        // the old scale and avoids the division.
        if (theirs.x > 0 && theirs.y > 0) manager->transform().setLocalScale({mine.x / theirs.x, mine.y / theirs.y, 1});
        manager->PlayDefaultStackAnimation();
    }
}

bool LevelUpRewardCluster::CashOut() {
    // Collecting before coinstackDelay has passed must not let the stacks fall in after the
    // cash-out.
    cancelCall(coinsCall_);
    if (auto* manager = coinStackManager.get()) {
        manager->CashOutStacks();
        return true;
    }
    base::Log::warning(
        "coinStackManager is null. Please check if this is intentional as not all levelup windows have coinstacks.");
    return false;
}
