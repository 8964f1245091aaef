// The shoe's shuffle and burn, the deal of a round and laying it on its
// timeline, deciding the winner and settling the spots.
#include "app/NotificationCenter.h"
#include "base/Log.h"
#include "engine/core/Engine.h"
#include "social/ClubManager.h"
#include "table/Baccarat.h"
#include "table/GameHistoryPanel.h"
#include "table/TablePresenter.h"
#include "rules/RandomSet.h"
#include "table/RoundInFlight.h"

using base::Decimal;

void Baccarat::refreshCardsLabels() { view().showCardsLeft(deck().totalCards(), deck().gameNo()); }

// ---- Shuffle and burn ----

void Baccarat::startCardShuffle() {
    enableGameLock();
    lockHistory(true);
    view().clearBurnPile();
    if (!cardsAnimationsEnable_) {
        onCardShuffleEnd();
        return;
    }
    // The presentation sends onCardShuffleEnd when it is over; without one the burn starts at once.
    if (!view().startShuffle()) onCardShuffleEnd();
}

void Baccarat::onCardShuffleEnd() {
    view().endShuffle();
    burnCard();
}

void Baccarat::burnCard() {
    const std::int32_t first = deck().draw();
    view().burnFirstCard(first, cardsAnimationsEnable_);
    const std::int32_t n = Shoe::burnCount(first);
    if (cardsAnimationsEnable_) {
        burnCardsToDeal_ = n;
        burnDuration_ = burnMaxDuration / n;
        refreshCardsLabels();
        later(burnDuration_, &Baccarat::dealBurnCard);
        return;
    }
    for (std::int32_t i = 0; i < n; ++i) deck().draw();
    burnCardsToDeal_ = n;
    refreshCardsLabels();
    recheckPlayerIsNew();
}

void Baccarat::dealBurnCard() {
    if (burnCardsToDeal_ <= 0) {
        later(1.0, &Baccarat::removeBurnCards);
        return;
    }
    view().burnNextCard(deck().draw());
    refreshCardsLabels();
    --burnCardsToDeal_;
    later(burnDuration_, &Baccarat::dealBurnCard);
}

void Baccarat::removeBurnCards() {
    view().gatherBurnPile();
    later(0.7, &Baccarat::shrinkBurnCards);
}

void Baccarat::shrinkBurnCards() {
    view().shrinkBurnPile();
    cardsAnimationsEnable_ = false;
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
        if (session().hasShoe()) deck().cardShown();
}

void Baccarat::dealCard(int handNumber, bool faceDown, int /*decknum*/) {
    const bool toPlayer = handNumber == PLAYER_HAND_1;
    std::vector<TableCard>& hand = toPlayer ? playerHand1_ : dealerHand_;
    const std::size_t dealt = hand.size();
    const std::int32_t count = toPlayer ? dealtRound_.playerCardCount : dealtRound_.bankerCardCount;
    if (static_cast<std::int32_t>(dealt) >= count) {
        base::Log::error("Baccarat :: no card of the dealt round left for hand " + std::to_string(handNumber));
        return;
    }
    const std::int32_t card = toPlayer ? dealtRound_.playerCards[dealt] : dealtRound_.bankerCards[dealt];
    deck().cardShown();
    if (cardsToShow_ > 0) --cardsToShow_;
    const std::int32_t total = (handTotal(hand) + PlayingCard::scoreOf(card)) % 10;
    engine::GameObject* object = view().layCard(handNumber, card, faceDown, total);
    hand.push_back({card, object->weak()});
    refreshCardsLabels();
}

void Baccarat::dealBaccaratHand() {
    if (playerHand1_.empty()) {
        view().showHandNeutral(PLAYER_HAND_1);
        dealCard(PLAYER_HAND_1, false, 0);
    } else if (dealerHand_.empty()) {
        view().showHandNeutral(BANKER_HAND);
        dealCard(BANKER_HAND, false, 0);
    } else if (playerHand1_.size() == 1) {
        dealCard(PLAYER_HAND_1, false, 0);
        isPlayerPair_ = dealtRound_.outcome.isPlayerPair;
    } else {
        dealCard(BANKER_HAND, false, 0);
        isBankerPair_ = dealtRound_.outcome.isBankerPair;
        later(0.8, &Baccarat::checkBaccaratHand);
        return;
    }
    later(DEAL_STEP_SECONDS, &Baccarat::dealBaccaratHand);
}

void Baccarat::checkBaccaratHand() {
    // The rules drew any third cards at the deal; this step only times them.
    // A Player third card comes 0.4 s from now, a Banker third card 0.4 s
    // (the Player stood) or 1.2 s (it drew) from now, and the decision 1.0 s
    // from now after a natural, else 1.4 s (the Player stood), 1.8 s (only
    // the Player drew) or 2.6 s (both drew).
    isNaturalWin_ = dealtRound_.outcome.isNaturalWin;
    const bool playerDrew = dealtRound_.playerCardCount == 3;
    const bool bankerDrew = dealtRound_.bankerCardCount == 3;
    if (isNaturalWin_) {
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
    if (isPlayerPair_) view().triggerHighlight(BET_CHOICE_PLAYER_PAIR);
    if (isBankerPair_) view().triggerHighlight(BET_CHOICE_BANKER_PAIR);
    const ResultCode result = dealtRound_.outcome.result;
    view().triggerHighlight(result == ResultCode::PLAYER   ? BET_CHOICE_PLAYER
                            : result == ResultCode::BANKER ? BET_CHOICE_BANKER
                                                           : BET_CHOICE_DRAW);
    setHandResult(PLAYER_HAND_1, HandRules::playerResult(result));
    setHandResult(BANKER_HAND, HandRules::bankerResult(result));
    lastOutcome_ = RoundOutcome{result, isNaturalWin_, isPlayerPair_, isBankerPair_};
    startCoroutine(executeDelay(SETTLE_DELAY_SECONDS, p, b));
}

void Baccarat::setHandResult(int handNumber, HandResult result) {
    handResults_[handNumber] = result;
    view().showHandResult(handNumber, result);
}

void Baccarat::returnStack(int spot) {
    engine::WeakRef<ChipLayout> stack = chipStacks[spot];
    engine().scheduler().after(1.0, [stack] {
        if (ChipLayout* s = stack.get()) s->ReturnToPlayer();
    }, this);
}

engine::Routine Baccarat::executeDelay(double delay, std::int32_t playerScore, std::int32_t bankerScore) {
    co_await engine::waitSeconds(delay);
    totalWinnings_ = 0;
    sideBetWinnings_ = 0;
    const RoundOutcome outcome{HandRules::decide(playerScore, bankerScore), isNaturalWin_, isPlayerPair_,
                               isBankerPair_};
    const Settlement settlement = Settlement::settle(outcome, bets_.playerBetAmount, bets_.totalBet);
    for (const SettlementStep& step : settlement) {
        ChipLayout* stack = chipStacks[step.spot].get();
        switch (step.move) {
            case StackMove::RETURN_AFTER_PAYOUT:
                view().triggerBetWinnings(step.spot, step.shown);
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
    totalWinnings_ = settlement.totalWinnings();
    sideBetWinnings_ = settlement.sideBetWinnings();
    if (settlement.naturalSideBetWon())
        ClubManager::contribute(ClubManager::ClubPointsEarned_BigWin, ContributionCondition::BIG_WIN, true);
    if (GameHistoryPanel* panel = historyPanel.get())
        panel->gameHistoryEntry(outcome.result, isNaturalWin_, isPlayerPair_, isBankerPair_);
    endOfRound(settlement);
}
