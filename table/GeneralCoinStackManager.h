// The falling coin stacks of a reward: builds its stacks for an amount (taller
// for more), glows, plays the landing and end sounds, and cashes the coins out
// to the credit counter, telling the counter to refresh on the first arrival.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"
#include "ui/ValueRamp.h"

class GeneralCoinStack;
class SimpleParticles;

class GeneralCoinStackManager : public engine::Component {
public:
    static constexpr double GLOW_SECONDS = 0.8;
    static constexpr double GLOW_DELAY_SECONDS = 0.45;
    static constexpr double AUTO_CASH_OUT_SECONDS = 1.35;

    std::string coinEndSound;
    std::string groundHitSound;
    std::vector<engine::WeakRef<GeneralCoinStack>> coinStacks;
    double minAmt = 25;
    int maxAmt = 600;
    double stackVariance = 5;
    int defaultCoins = 0;
    engine::WeakRef<SimpleParticles> sparkles;
    float particleStrength = 10;
    engine::WeakRef<engine::GameObject> coinGlow;
    engine::WeakRef<engine::GameObject> buttonGlow;
    engine::WeakRef<engine::GameObject> parentPanel;
    bool disableParentPanelWhenFinished = false;
    engine::WeakRef<engine::GameObject> SendCoinReachedEventTo;

    GeneralCoinStackManager();

    // Coins of stack k of L for an amount.
    static int coinsForStack(double amt, int k, int L, double minAmt, double stackVariance);

    void BuildStacks(double amt, float glowStrength, bool keepDefaultCoins = false);
    void BuildStacks1() { BuildStacks(400, 0.5f); }
    void BuildStacks2() { BuildStacks(700, 1.0f); }
    void BuildStacks3() { BuildStacks(1000, 1.5f); }
    void BuildStacks4() { BuildStacks(1500, 1.7f); }
    void BuildStacks5() { BuildStacks(2200, 1.9f); }
    void BuildStacks6() { BuildStacks(3500, 2.4f); }
    void BuildStacksPreset(int n);
    void PlayDefaultStackAnimation();
    void PlayStackAnimation(double amt);
    void CashOutStacks();
    void ClearStacks();
    void CancelAutoCashOut();
    // A stack's first coin has arrived; the first report of a cash-out refreshes the credits.
    void OnCoinReached(GeneralCoinStack* stack);

    // Whether any coin of its stacks is still shown (falling, waiting or flying).
    bool isPlaying() const;
    int coinsShown() const;
    int coinsFlying() const;
    float glowLevel() const { return glow_; }
    int cashOutsReported() const { return reports_; }

protected:
    void start() override;
    void update() override;

private:
    // The sounds and the cash-out timed by the last build.
    void cancelTimedCalls();
    void playGroundHit();
    void playCoinEnd();
    std::vector<GeneralCoinStack*> liveStacks() const;

    ValueRamp glowRamp_;
    float glow_ = 0;
    bool reportedThisCashOut_ = true;
    int reports_ = 0;
    engine::TimerId groundHitCall_;
    engine::TimerId coinEndCall_;
    engine::TimerId cashOutCall_;
};
