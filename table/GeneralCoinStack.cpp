/*
 * Builds a stack of coins that fall into place and later fly off to a collection point. Init makes
 * the coins, gives each a delayed fall and schedules one callback for when the last has landed,
 * which marks the stack ready. CashOut before that moment is only remembered, and the callback
 * then carries it out. Each flying coin reports back on arrival and is destroyed, and the manager
 * hears of the first one only.
 */
#include "table/GeneralCoinStack.h"

#include <algorithm>

#include "base/Log.h"
#include "base/Random.h"
#include "rules/ChipStacking.h"
#include "engine/core/Engine.h"
#include "engine/toolkit/Sprite.h"
#include "engine/tween/TweenPosition.h"
#include "table/FlyingCoin.h"
#include "table/GeneralCoinStackManager.h"
#include "ui/SimpleParticles.h"
#include "storage/GameSession.h"

namespace {

// Indexed by chipColorIndex, so the order matters. The first entry also serves any index outside 0
// to 5.
constexpr const char* FLAT_COINS[] = {"Sprite_CoinLayingFlat",        "Sprite_CoinLayingFlat_blue",
                                      "Sprite_CoinLayingFlat_red",    "Sprite_CoinLayingFlat_purple",
                                      "Sprite_CoinLayingFlat_black",  "Sprite_CoinLayingFlat_yellow"};

double randomBetween(double low, double high) {
    return low + (high - low) * halvorn::storage::GameSession::current().presentationRandom().nextDouble();
}

}  // namespace

const char* GeneralCoinStack::flatCoinSprite(int colourIndex) {
    return colourIndex >= 0 && colourIndex < 6 ? FLAT_COINS[colourIndex] : FLAT_COINS[0];
}

engine::GameObject* GeneralCoinStack::makeCoin(int index) {
    engine::GameObject* coin = nullptr;
    if (!coinTemplate.empty() && engine().templates().has(coinTemplate))
        coin = engine().templates().instantiate(coinTemplate, &gameObject());
    // Reached when no template is named, the named one is not registered, or it yields no object,
    // so a coin is made in every case.
    if (!coin) {
        coin = gameObject().createChild("Coin");
        auto& sprite = coin->addComponent<engine::ui::Sprite>();
        sprite.setAtlasName(COIN_ATLAS);
        sprite.setSpriteName(FLAT_COINS[0]);
        sprite.setSize(40, 20);
    }
    coin->setName("Coin" + std::to_string(index));
    // CashOut uses this component without checking for it, so each coin must leave here with one.
    if (!coin->getComponent<FlyingCoin>()) coin->addComponent<FlyingCoin>();
    auto* sprite = coin->getComponentInChildren<engine::ui::Sprite>(true);
    // Depth rises with the index, so a higher coin is drawn over the one beneath it.
    if (sprite) sprite->setDepth(baseDepth + index);
    if (chipColorChange) {
        if (sprite)
            sprite->setSpriteName(flatCoinSprite(chipColorIndex));
        else
            base::Log::warning("no ChaneFlatChipColor on coin, not changing color");
    }
    return coin;
}

void GeneralCoinStack::clearCoins() {
    // Outdates the landing callback of the previous stack, which would otherwise mark a new one
    // ready too early.
    ++generation_;
    for (auto& coin : coins)
        if (auto* c = coin.get()) engine::GameObject::destroy(c);
    coins.clear();
    ready_ = false;
    cashingOut_ = false;
}

void GeneralCoinStack::Init() {
    clearCoins();
    cashOutWhenReady_ = false;
    reportedArrival_ = false;
    if (chipColorChange) chipColorIndex = halvorn::storage::GameSession::current().presentationRandom().nextInt(0, 6);
    // A negative count becomes 0. The loop with its divisions by n is then skipped, and the empty
    // stack still becomes ready through the scheduler.
    const int n = std::max(numberOfCoins, 0);
    landedAfter_ = 0;
    for (int i = 0; i < n; ++i) {
        engine::GameObject* coin = makeCoin(i);
        // The sideways scatter narrows towards the top. With 10 coins and randomX 4, the lowest
        // lands between -4 and 5 and the highest between -0.4 and 1.4.
        const float s = (1.0f - static_cast<float>(i) / static_cast<float>(n)) * randomX;
        const float x = static_cast<float>(randomBetween(-s, s + 1));
        const float y = coinSpacing * static_cast<float>(i);
        coin->transform().setLocalPosition(engine::Vec3{x, y, 0} + fallStartOffset);
        auto& fall = coin->addComponent<engine::TweenPosition>();
        fall.from = coin->transform().localPosition();
        fall.to = {x, y, 0};
        fall.duration = fallTime;
        // Lower coins fall first. With 10 coins and fallInterval 1, the waits grow from 0.1 to 1
        // s, plus a small random part that breaks the even rhythm.
        fall.delay = (i + 1) * fallInterval / n + randomBetween(0.01, 0.05);
        fall.setFactor(0);
        fall.playForward();
        // The random part can make any late coin the last to land, so the largest end time is
        // kept.
        landedAfter_ = std::max(landedAfter_, fall.delay + fallTime);
        coins.push_back(coin);
    }
    const unsigned generation = generation_;
    engine().scheduler().after(
        landedAfter_, [this, generation] {
            if (generation != generation_) return;
            ready_ = true;
            if (cashOutWhenReady_) CashOut();
        },
        this);
}

// The destination is looked up by name once and then remembered. Without one, coins fly back
// towards the height they fell from.
engine::Vec3 GeneralCoinStack::targetWorld() {
    if (!cashOutTarget)
        if (engine::GameObject* found = engine().findByName(DESTINATION_NAME, true)) cashOutTarget = found;
    if (auto* target = cashOutTarget.get()) return target->transform().position();
    return transform().position() + fallStartOffset;
}

void GeneralCoinStack::CashOut() {
    if (!ready_) {
        cashOutWhenReady_ = true;
        return;
    }
    cashOutWhenReady_ = false;
    cashingOut_ = true;
    const engine::Vec3 target = targetWorld();
    const int n = static_cast<int>(coins.size());
    for (int i = 0; i < n; ++i) {
        engine::GameObject* coin = coins[static_cast<std::size_t>(i)].get();
        if (!coin) continue;
        auto* flying = coin->getComponent<FlyingCoin>();
        // The top coin leaves first. With 10 coins and CashOutSpeed 2, the last index waits 0.05 s
        // and index 0 waits 0.5 s, on top of cashOutDelay and the random part.
        const double delay =
            randomBetween(0, 0.06) + cashOutDelay + static_cast<double>(n - i) / (CashOutSpeed * n);
        const double duration = flyTime + randomBetween(-0.1, 0.1);
        // Held weakly because the coin may be destroyed before its arrival is reported;
        // coinArrived accepts null.
        engine::WeakRef<engine::GameObject> weakCoin = coin;
        flying->Fly(target, duration, delay, [this, weakCoin] { coinArrived(weakCoin.get()); });
    }
}

void GeneralCoinStack::coinArrived(engine::GameObject* coin) {
    if (auto* particles = coinCollectedParticle.get()) particles->emit(1);
    // Init resets this flag, so the manager is told once per filling of the stack, however many
    // coins arrive.
    if (!reportedArrival_) {
        reportedArrival_ = true;
        if (auto* m = manager.get()) m->OnCoinReached(this);
    }
    if (coin) engine::GameObject::destroy(coin);
}
