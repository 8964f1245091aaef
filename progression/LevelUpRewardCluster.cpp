#include "progression/LevelUpRewardCluster.h"

#include "base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/Localization.h"
#include "rules/Economy.h"
#include "table/GeneralCoinStackManager.h"
#include "ui/CountUpLabel.h"

void LevelUpRewardCluster::Show() {
    gameObject().setActive(true);
    currentReward = Economy::levelCreditBonus;
    if (auto* label = currencyLabel.get()) label->setText(engine::ui::Localization::text("FREE_CHIPS"));
    if (auto* reward = rewardLabel.get()) reward->SetText(currentReward);
    cancelCall(coinsCall_);
    coinsCall_ = callLater(coinstackDelay, [this] { playCoins(); });
}

void LevelUpRewardCluster::playCoins() {
    if (auto* manager = coinStackManager.get()) manager->PlayDefaultStackAnimation();
}

bool LevelUpRewardCluster::CashOut() {
    cancelCall(coinsCall_);
    if (auto* manager = coinStackManager.get()) {
        manager->CashOutStacks();
        return true;
    }
    base::Log::warning(
        "coinStackManager is null. Please check if this is intentional as not all levelup windows have coinstacks.");
    return false;
}
