// Shows or hides the table's buy-more and earn-more buttons: buy-more as the
// scene sets it, earn-more once watching videos is unlocked (at the level of
// the feature locker's entry; level 3 where the scene has no locker).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"

class EarnMoreBuyMoreManager : public engine::Component {
public:
    static constexpr const char* WATCH_VIDEOS_FEATURE = "WATCH VIDEOS";
    static constexpr int WATCH_VIDEOS_DEFAULT_LEVEL = 3;

    engine::WeakRef<engine::GameObject> BuyMoreButton;
    engine::WeakRef<engine::GameObject> EarnMoreButton;
    bool showBuyMoreForNonPurchasers = true;
    bool buttonsCanBeNull = true;

    void Check();
    static bool watchVideosUnlocked(int level);

    void OnDataReady() { Check(); }
    void OnServerUpdate() { Check(); }
    void OnLevelUp() { Check(); }
    const engine::MessageTable& messages() const override;

protected:
    void awake() override;
    void start() override { Check(); }
    void onEnable() override { Check(); }
    void onDestroy() override;
};
