// The shoe's shuffle and burn, the timed deal of a round, the drawing rules,
// deciding the winner and settling the spots.
#include "app/NotificationCenter.h"
#include "base/Log.h"
#include "base/NumberFormat.h"
#include "engine/core/Engine.h"
#include "engine/toolkit/Label.h"
#include "engine/tween/TweenPosition.h"
#include "engine/tween/TweenScale.h"
#include "social/ClubManager.h"
#include "table/Baccarat.h"
#include "table/ChipTable.h"
#include "table/GameHistoryPanel.h"
#include "table/HandLayout.h"
#include "rules/RandomSet.h"
#include "table/RoundInFlight.h"

using base::Decimal;

namespace {

// Burned cards shrink away at this spot, and the quick burn's card lies off screen.
constexpr engine::Vec3 BURN_SHRINK_POSITION = {-345, 200, 0};
constexpr float BURN_FIRST_X = 200;
constexpr float BURN_STEP_X = 40;
constexpr float QUICK_BURN_X = -2000;
constexpr double BURN_GLIDE_SECONDS = 0.3;
constexpr double BURN_SHRINK_SECONDS = 0.3;

Shoe*& shoeSlot() {
    static Shoe* shoe = nullptr;
    return shoe;
}

}  // namespace

Shoe& Baccarat::deck() {
    Shoe*& shoe = shoeSlot();
    if (!shoe) shoe = new Shoe();  // lives for the whole process, like the shoe it is
    return *shoe;
}

void Baccarat::resetProcessState() {
    delete shoeSlot();
    shoeSlot() = nullptr;
    gameHasInitializedBefore = false;
    RoundInFlight::resetProcessState();
    GameHistoryPanel::savedShoe().clear();
}

void Baccarat::refreshCardsLabels() {
    showLabel(totalCardsLabel, std::to_string(deck().totalCards()));
    showLabel(gameNoLabel, std::to_string(deck().gameNo()));
}

engine::GameObject* Baccarat::makeCard(engine::GameObject* parent, std::int32_t card, bool faceDown) {
    engine::GameObject* object = nullptr;
    if (engine().templates().has(CARD_TEMPLATE)) object = engine().templates().instantiate(CARD_TEMPLATE, parent);
    if (!object) object = parent ? parent->createChild("Card") : engine().createObject("Card");
    // The card template's own component shows the face; the table only says which.
    object->sendMessage("setCard", card);
    object->sendMessage("setFaceDown", faceDown);
    return object;
}

// ---- Shuffle and burn ----

void Baccarat::glide(engine::GameObject& card, engine::Vec3 toWorld, bool fromSpawn) {
    // From the shoe's spawn point (where there is one), or from where it lies.
    if (engine::GameObject* spawn = cardSpawnPoint.get(); spawn && fromSpawn)
        card.transform().setPosition(spawn->transform().position());
    auto& tween = engine::TweenPosition::begin(card, BURN_GLIDE_SECONDS, toWorld);
    tween.worldSpace = true;
    tween.from = card.transform().position();
}

void Baccarat::startCardShuffle() {
    enableGameLock();
    lockHistory(true);
    for (auto& card : burnCardsPile)
        if (engine::GameObject* object = card.get()) engine::GameObject::destroy(object);
    burnCardsPile.clear();
    if (!cardsAnimationsEnable) {
        onCardShuffleEnd();
        return;
    }
    engine::GameObject* shuffling = cardsShuffling.get();
    if (shuffling) shuffling->setActive(true);
    // The presentation calls onCardShuffleEnd when it is over; without one the burn starts at once.
    if (!shuffling || !shuffling->sendMessage("StartShuffling")) onCardShuffleEnd();
}

void Baccarat::onCardShuffleEnd() {
    if (engine::GameObject* shuffling = cardsShuffling.get()) {
        shuffling->sendMessage("ResetShuffling");
        shuffling->setActive(false);
    }
    burnCard();
}

void Baccarat::burnCard() {
    engine::GameObject* parent = cardsBurnParent.get();
    const std::int32_t first = deck().draw();
    engine::GameObject* card = makeCard(parent, first, false);
    burnCardsPile.push_back(card->weak());
    const std::int32_t n = Shoe::burnCount(first);
    if (cardsAnimationsEnable) {
        burnCardsToDeal = n;
        burnDuration = burnMaxDuration / n;
        refreshCardsLabels();
        engine().sounds().play(CARD_SOUND);
        const engine::Vec3 at = parent ? parent->transform().position() : engine::Vec3{};
        cardPos = {BURN_FIRST_X, at.y, at.z};
        glide(*card, at, true);
        later(burnDuration, &Baccarat::dealBurnCard);
        return;
    }
    card->transform().setLocalPosition({QUICK_BURN_X, 0, 0});
    for (std::int32_t i = 0; i < n; ++i) deck().draw();
    burnCardsToDeal = n;
    refreshCardsLabels();
    recheckPlayerIsNew();
}

void Baccarat::dealBurnCard() {
    if (burnCardsToDeal <= 0) {
        later(1.0, &Baccarat::removeBurnCards);
        return;
    }
    cardPos.x += BURN_STEP_X;
    cardPos.z -= 1;
    engine::GameObject* card = makeCard(cardsBurnParent.get(), deck().draw(), true);
    glide(*card, cardPos, true);
    burnCardsPile.push_back(card->weak());
    engine().sounds().play(CARD_SOUND);
    refreshCardsLabels();
    --burnCardsToDeal;
    later(burnDuration, &Baccarat::dealBurnCard);
}

void Baccarat::removeBurnCards() {
    const engine::Vec3 at = cardsBurnParent ? cardsBurnParent->transform().position() : engine::Vec3{};
    for (auto& card : burnCardsPile)
        if (engine::GameObject* object = card.get()) glide(*object, at, false);
    later(0.7, &Baccarat::shrinkBurnCards);
}

void Baccarat::shrinkBurnCards() {
    for (auto& card : burnCardsPile) {
        if (engine::GameObject* object = card.get()) {
            object->transform().setLocalPosition(BURN_SHRINK_POSITION);
            object->transform().setLocalScale(engine::Vec3::one());
            engine::TweenScale::begin(*object, BURN_SHRINK_SECONDS, {0, 0, 0});
        }
    }
    cardsAnimationsEnable = false;
    disableGameLock();
    lockHistory(false);
    burnCard();
}

// ---- Dealing ----

std::int32_t Baccarat::handTotal(const std::vector<TableCard>& hand) {
    std::int32_t sum = 0;
    for (const TableCard& card : hand) sum += PlayingCard::scoreOf(card.card);
    return sum % 10;
}

void Baccarat::dealRound() {
    // Every card of the round leaves the shoe now, in the order the rules draw
    // them; the timed steps below only lay them on the table.
    dealtRound_ = HandRules::dealRound([] { return deck().take(); });
    cardsToShow_ = dealtRound_.playerCardCount + dealtRound_.bankerCardCount;
    dealBaccaratHand();
}

void Baccarat::forgetUnshownCards() {
    // A table that goes mid-round leaves the count agreeing with the shoe.
    for (; cardsToShow_ > 0; --cardsToShow_)
        if (Shoe* shoe = shoeSlot()) shoe->cardShown();
}

void Baccarat::dealCard(int handNumber, bool faceDown, int /*decknum*/) {
    const bool toPlayer = handNumber == PLAYER_HAND_1;
    std::vector<TableCard>& hand = toPlayer ? playerHand1 : dealerHand;
    const std::size_t dealt = hand.size();
    const std::int32_t count = toPlayer ? dealtRound_.playerCardCount : dealtRound_.bankerCardCount;
    if (static_cast<std::int32_t>(dealt) >= count) {
        base::Log::error("Baccarat :: no card of the dealt round left for hand " + std::to_string(handNumber));
        return;
    }
    const std::int32_t card = toPlayer ? dealtRound_.playerCards[dealt] : dealtRound_.bankerCards[dealt];
    deck().cardShown();
    if (cardsToShow_ > 0) --cardsToShow_;
    HandLayout* layout = handGroups[handNumber].get();
    engine::GameObject* object = makeCard(layout ? &layout->gameObject() : nullptr, card, faceDown);
    hand.push_back({card, object->weak()});
    if (layout) {
        layout->AddToHand(object);
        if (!faceDown) layout->SetHandScore(handTotal(hand));
    }
    refreshCardsLabels();
    engine().sounds().play(CARD_SOUND);
}

void Baccarat::dealBaccaratHand() {
    if (playerHand1.empty()) {
        showHandNeutral(PLAYER_HAND_1);
        dealCard(PLAYER_HAND_1, false, 0);
    } else if (dealerHand.empty()) {
        showHandNeutral(BANKER_HAND);
        dealCard(BANKER_HAND, false, 0);
    } else if (playerHand1.size() == 1) {
        dealCard(PLAYER_HAND_1, false, 0);
        isPlayerPair = dealtRound_.outcome.isPlayerPair;
    } else {
        dealCard(BANKER_HAND, false, 0);
        isBankerPair = dealtRound_.outcome.isBankerPair;
        later(0.8, &Baccarat::checkBaccaratHand);
        return;
    }
    later(DEAL_STEP_SECONDS, &Baccarat::dealBaccaratHand);
}

void Baccarat::checkBaccaratHand() {
    // The rules drew the third cards at the deal; here they are timed: a
    // natural is decided at once, a Player third card follows in 0.4 s, and a
    // Banker third card after the Player's.
    isNaturalWin = dealtRound_.outcome.isNaturalWin;
    const bool playerDrew = dealtRound_.playerCardCount == 3;
    const bool bankerDrew = dealtRound_.bankerCardCount == 3;
    if (isNaturalWin) {
        later(1.0, &Baccarat::calculateHands);
    } else if (!playerDrew) {
        if (bankerDrew) later(0.4, &Baccarat::dealCardToBanker);
        later(1.4, &Baccarat::calculateHands);
    } else {
        later(0.4, &Baccarat::dealThirdCard);
        if (bankerDrew) {
            later(1.2, &Baccarat::dealCardToBanker);
            later(2.6, &Baccarat::calculateHands);
        } else {
            later(1.8, &Baccarat::calculateHands);
        }
    }
}

void Baccarat::dealThirdCard() { dealCard(PLAYER_HAND_1, false, 0); }

void Baccarat::dealCardToBanker() { dealCard(BANKER_HAND, false, 0); }

void Baccarat::calculateHands() {
    const std::int32_t b = dealtRound_.bankerTotal;
    const std::int32_t p = dealtRound_.playerTotal;
    if (isPlayerPair) triggerHighlight(BET_CHOICE_PLAYER_PAIR);
    if (isBankerPair) triggerHighlight(BET_CHOICE_BANKER_PAIR);
    const ResultCode result = dealtRound_.outcome.result;
    triggerHighlight(result == ResultCode::PLAYER   ? BET_CHOICE_PLAYER
                     : result == ResultCode::BANKER ? BET_CHOICE_BANKER
                                                    : BET_CHOICE_DRAW);
    setHandResult(PLAYER_HAND_1, HandRules::playerResult(result));
    setHandResult(BANKER_HAND, HandRules::bankerResult(result));
    lastOutcome_ = RoundOutcome{result, isNaturalWin, isPlayerPair, isBankerPair};
    startCoroutine(executeDelay(SETTLE_DELAY_SECONDS, p, b));
}

void Baccarat::setHandResult(int handNumber, HandResult result) {
    handResults[handNumber] = result;
    showHandResult(handNumber, result);
}

void Baccarat::returnStack(int spot) {
    engine::WeakRef<ChipLayout> stack = chipStacks[spot];
    engine().scheduler().after(1.0, [stack] {
        if (ChipLayout* s = stack.get()) s->ReturnToPlayer();
    }, this);
}

engine::Routine Baccarat::executeDelay(double delay, std::int32_t playerScore, std::int32_t bankerScore) {
    co_await engine::waitSeconds(delay);
    totalWinnings = 0;
    sideBetWinnings = 0;
    const RoundOutcome outcome{HandRules::decide(playerScore, bankerScore), isNaturalWin, isPlayerPair, isBankerPair};
    const Settlement settlement = Settlement::settle(outcome, playerBetAmount, totalBet);
    for (const SettlementStep& step : settlement) {
        ChipLayout* stack = chipStacks[step.spot].get();
        switch (step.move) {
            case StackMove::RETURN_AFTER_PAYOUT:
                triggerBetWinnings(step.spot, step.shown);
                if (stack && step.label) stack->SetChipValue(*step.label);
                pump_.dealerPayout(step.spot, step.dealerChips, step.stackTotal);
                if (step.spot == BET_CHOICE_BANKER)
                    base::Log::info("FINAL AMOUNT: " + step.dealerChips.toString());
                returnStack(step.spot);
                break;
            case StackMove::TO_DEALER:
                if (stack) {
                    if (step.label) stack->SetChipValue(*step.label);
                    stack->GiveToDealer();
                }
                break;
            case StackMove::RETURN_AT_ONCE:
                if (stack) stack->ReturnToPlayer();
                break;
        }
    }
    totalWinnings = settlement.totalWinnings();
    sideBetWinnings = settlement.sideBetWinnings();
    if (settlement.naturalSideBetWon())
        ClubManager::contribute(ClubManager::ClubPointsEarned_BigWin, ContributionCondition::BIG_WIN, true);
    if (GameHistoryPanel* panel = historyPanel.get())
        panel->gameHistoryEntry(outcome.result, isNaturalWin, isPlayerPair, isBankerPair);
    endOfRound(settlement);
}
