/*
 * Turns an amount into coin stacks of decreasing height and times the glow, sounds and cash-out
 * around them. BuildStacks sizes and starts the stacks and schedules both sounds;
 * PlayStackAnimation adds a delayed CashOutStacks, which sends the coins off. Arrivals come back
 * through OnCoinReached, where reportedThisCashOut_ lets one report through per cash-out.
 */
#include "table/GeneralCoinStackManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/NotificationCenter.h"
#include "base/Random.h"
#include "rules/ChipStacking.h"
#include "engine/core/Engine.h"
#include "table/FlyingCoin.h"
#include "table/GeneralCoinStack.h"
#include "art/TableSounds.h"
#include "ui/SimpleParticles.h"
#include "storage/GameSession.h"

GeneralCoinStackManager::GeneralCoinStackManager()
    : coinEndSound(TableSounds::COIN_END), groundHitSound(TableSounds::LARGE_CHIP_STACK) {}

int GeneralCoinStackManager::coinsForStack(double amt, int k, int L, double minAmtCoins, double variance) {
    if (L <= 0) return 0;
    const double base = std::max(0.04 * amt, minAmtCoins);
    return static_cast<int>(std::floor(base * 0.04 * static_cast<double>(L - k) / L * variance));
}

// Destroyed stacks are left out, so k and L in BuildStacks count only those still there and the
// heights step down without a gap.
std::vector<GeneralCoinStack*> GeneralCoinStackManager::liveStacks() const {
    std::vector<GeneralCoinStack*> live;
    for (const auto& stack : coinStacks)
        if (auto* s = stack.get()) live.push_back(s);
    return live;
}

int GeneralCoinStackManager::coinsShown() const {
    int shown = 0;
    for (GeneralCoinStack* stack : liveStacks())
        for (const auto& coin : stack->coins)
            if (coin.get()) ++shown;
    return shown;
}

int GeneralCoinStackManager::coinsFlying() const {
    int flying = 0;
    for (GeneralCoinStack* stack : liveStacks())
        for (const auto& coin : stack->coins)
            if (const engine::GameObject* c = coin.get())
                if (const auto* f = c->getComponent<FlyingCoin>(); f && f->isFlying()) ++flying;
    return flying;
}

bool GeneralCoinStackManager::isPlaying() const { return coinsShown() > 0; }

void GeneralCoinStackManager::start() {
    if (defaultCoins > 0) PlayDefaultStackAnimation();
}

void GeneralCoinStackManager::BuildStacks(double amt, float glowStrength, bool keepDefaultCoins) {
    if (auto* s = sparkles.get()) {
        s->Stop();
        s->Play();
    }
    // Timers of an earlier build would otherwise sound, or cash out, in the middle of this one.
    cancelTimedCalls();
    const auto stacks = liveStacks();
    const int L = static_cast<int>(stacks.size());
    for (int k = 0; k < L; ++k) {
        GeneralCoinStack* stack = stacks[static_cast<std::size_t>(k)];
        stack->manager = this;
        if (!keepDefaultCoins) {
            int coins = coinsForStack(amt, k, L, minAmt, stackVariance);
            if (coins > maxAmt) coins = maxAmt - halvorn::storage::GameSession::current().presentationRandom().nextInt(0, 6);
            stack->numberOfCoins = coins;
        }
        stack->Init();
    }
    glowRamp_ = ValueRamp(glow_, glowStrength, GLOW_SECONDS, engine::Ease::QuadOut, GLOW_DELAY_SECONDS);
    if (auto* glowButton = buttonGlow.get()) glowButton->sendMessage("GlowOn");
    reportedThisCashOut_ = true;

    if (stacks.empty()) return;
    double firstLanding = std::numeric_limits<double>::max();
    double end = 0;
    for (GeneralCoinStack* stack : stacks) {
        const double landing = stack->cashOutDelay + stack->fallTime;
        firstLanding = std::min(firstLanding, landing);
        // 15 coins landing at 1 s put the end sound at 1 + 0.3 - 0.2 = 1.1 s. Fewer than 10 coins
        // put it before the landing, hence the clamp to zero below.
        if (landing > end) end = landing + 0.02 * stack->numberOfCoins - 0.2;
    }
    groundHitCall_ = callLater(firstLanding, [this] { playGroundHit(); });
    coinEndCall_ = callLater(std::max(end, 0.0), [this] { playCoinEnd(); });
}

void GeneralCoinStackManager::cancelTimedCalls() {
    cancelCall(groundHitCall_);
    cancelCall(coinEndCall_);
    cancelCall(cashOutCall_);
}

void GeneralCoinStackManager::playGroundHit() {
    if (!groundHitSound.empty()) engine().sounds().play(groundHitSound);
}

void GeneralCoinStackManager::playCoinEnd() {
    if (!coinEndSound.empty()) engine().sounds().play(coinEndSound);
}

void GeneralCoinStackManager::BuildStacksPreset(int n) {
    switch (n) {
        case 1: BuildStacks1(); break;
        case 2: BuildStacks2(); break;
        case 3: BuildStacks3(); break;
        case 4: BuildStacks4(); break;
        case 5: BuildStacks5(); break;
        case 6: BuildStacks6(); break;
        default: break;
    }
}

void GeneralCoinStackManager::PlayDefaultStackAnimation() { BuildStacks(0, 1.7f, true); }

// The cash-out timer is set after BuildStacks because that call cancels cashOutCall_.
void GeneralCoinStackManager::PlayStackAnimation(double amt) {
    BuildStacks(amt, 1.0f);
    cancelCall(cashOutCall_);
    cashOutCall_ = callLater(AUTO_CASH_OUT_SECONDS, [this] { CashOutStacks(); });
}

void GeneralCoinStackManager::CashOutStacks() {
    if (auto* s = sparkles.get()) s->Stop();
    // Cleared before the coins are sent off, so that the first arrival is not ignored.
    reportedThisCashOut_ = false;
    double longest = 0;
    for (GeneralCoinStack* stack : liveStacks()) {
        stack->manager = this;
        stack->CashOut();
        longest = std::max(longest, stack->flyTime + 0.25);
    }
    glowRamp_ = ValueRamp(glow_, 0, GLOW_SECONDS, engine::Ease::QuadIn);
    if (disableParentPanelWhenFinished)
        if (auto* panel = parentPanel.get()) {
            engine::WeakRef<engine::GameObject> target = panel;
            // With a flyTime of 0.8 the panel goes off after 2.05 s; the weak reference covers a
            // panel destroyed before then.
            engine().scheduler().after(
                1.0 + longest, [target] {
                    if (auto* p = target.get()) p->setActive(false);
                },
                nullptr);
        }
}

void GeneralCoinStackManager::ClearStacks() {
    for (GeneralCoinStack* stack : liveStacks()) stack->clearCoins();
}

// The cancel goes through the scheduler, so it also hits timers set between this call and its run.
// Both sounds are dropped along with the cash-out.
void GeneralCoinStackManager::CancelAutoCashOut() {
    engine::WeakRef<GeneralCoinStackManager> self = this;
    engine().scheduler().after(
        0, [self] {
            if (auto* m = self.get()) m->cancelTimedCalls();
        },
        this);
}

// The flag is set before posting, so a handler that leads back here stops at the first line.
// Naming itself as sender tells ResourceManager to count the credits up now instead of launching
// another flight.
void GeneralCoinStackManager::OnCoinReached(GeneralCoinStack* /*stack*/) {
    if (reportedThisCashOut_) return;
    reportedThisCashOut_ = true;
    ++reports_;
    NotificationCenter::DefaultCenter().PostNotification(this, "UpdatePlayerStats");
    if (auto* target = SendCoinReachedEventTo.get()) target->sendMessage("OnCoinReached");
}

// glow_ keeps the level reached, so a ramp started midway continues from there.
void GeneralCoinStackManager::update() {
    if (!glowRamp_.active()) return;
    glowRamp_.advance(engine().clock().deltaTime());
    glow_ = static_cast<float>(glowRamp_.value());
    if (glowRamp_.finished()) glowRamp_.stop();
}
