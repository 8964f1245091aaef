#include "progression/LevelUpRewardCluster.h"

#include "base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/Localization.h"
#include "rules/Economy.h"
#include "table/GeneralCoinStackManager.h"
#include "ui/CountUpLabel.h"
#include "storage/GameSession.h"

const engine::MessageTable& LevelUpRewardCluster::messages() const {
    return engine::MessageTable::of<LevelUpRewardCluster>(Component::messages(), [](auto& t) {
        t.handle("playCoins", &LevelUpRewardCluster::playCoins);
    });
}

void LevelUpRewardCluster::Show() {
    gameObject().setActive(true);
    currentReward = halvorn::storage::GameSession::current().economy().levelCreditBonus;
    if (auto* label = currencyLabel.get()) label->setText(engine::ui::Localization::text("FREE_CHIPS"));
    if (auto* reward = rewardLabel.get()) reward->SetText(currentReward);
    cancelInvoke("playCoins");
    invoke("playCoins", coinstackDelay);
}

void LevelUpRewardCluster::playCoins() {
    if (auto* manager = coinStackManager.get()) manager->PlayDefaultStackAnimation();
}

bool LevelUpRewardCluster::CashOut() {
    cancelInvoke("playCoins");
    if (auto* manager = coinStackManager.get()) {
        manager->CashOutStacks();
        return true;
    }
    base::Log::warning(
        "coinStackManager is null. Please check if this is intentional as not all levelup windows have coinstacks.");
    return false;
}
