// A stack of coins that falls into place and, when cashed out, flies coin by
// coin (top first) to the credit counter. Reward popups and store items play it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Vec.h"
#include "engine/core/WeakRef.h"

class GeneralCoinStackManager;
class SimpleParticles;

class GeneralCoinStack : public engine::Component {
public:
    static constexpr const char* COIN_ATLAS = "chips";
    static constexpr const char* DESTINATION_NAME = "CoinDestinationParticle";

    int numberOfCoins = 15;
    int baseDepth = 16;
    float coinSpacing = 8;
    double cashOutDelay = 0;
    double CashOutSpeed = 5;
    double flyTime = 0.8;
    double fallTime = 1;
    double fallInterval = 0.05;
    engine::Vec3 fallStartOffset{0, 400, 0};
    float randomX = 3;
    bool theseAreBonusCoins = false;
    std::vector<engine::WeakRef<engine::GameObject>> coins;
    std::string coinTemplate;
    engine::WeakRef<engine::GameObject> cashOutTarget;
    engine::WeakRef<SimpleParticles> coinCollectedParticle;
    bool chipColorChange = false;
    int chipColorIndex = 0;
    engine::WeakRef<GeneralCoinStackManager> manager;

    // The flat coin picture of a colour index 0 to 5 (others show the first).
    static const char* flatCoinSprite(int colourIndex);

    void Init();
    void CashOut();
    void clearCoins();
    bool isReady() const { return ready_; }
    bool isCashingOut() const { return cashingOut_; }
    // Seconds from Init until every coin has landed.
    double fallSeconds() const { return landedAfter_; }

private:
    engine::GameObject* makeCoin(int index);
    engine::Vec3 targetWorld();
    void coinArrived(engine::GameObject* coin);

    bool ready_ = false;
    bool cashOutWhenReady_ = false;
    bool cashingOut_ = false;
    bool reportedArrival_ = false;
    double landedAfter_ = 0;
    unsigned generation_ = 0;
};
