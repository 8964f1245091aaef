// The reward part of the level-up popup: the credits the new level pays, shown
// counting up, with its falling coin stacks when the popup has them.
#pragma once

#include "base/Decimal.h"
#include "engine/core/Component.h"
#include "engine/core/Vec.h"
#include "engine/core/WeakRef.h"

namespace engine::ui {
class Label;
}
class CountUpLabel;
class GeneralCoinStackManager;

class LevelUpRewardCluster : public engine::Component {
public:
    base::Decimal currentReward;
    engine::WeakRef<engine::ui::Label> currencyLabel;
    engine::WeakRef<CountUpLabel> rewardLabel;
    engine::WeakRef<GeneralCoinStackManager> coinStackManager;
    double coinstackDelay = 0.5;
    // Where its coins fall in, from the cluster (beside the amount, not over it).
    engine::Vec3 coinStackOffset;

    // Takes the loaded level's reward and shows it; the coins follow after coinstackDelay.
    void Show();
    // Sends the coins to the credit counter; false (with a warning) when there are none.
    bool CashOut();

private:
    void playCoins();

    engine::TimerId coinsCall_;
};
