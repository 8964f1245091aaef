// The shoe's shuffle and burn, the deal of a round and laying it on its
// timeline, deciding the winner and settling the spots.
#include <exception>

#include "app/NotificationCenter.h"
#include "base/Log.h"
#include "engine/core/Engine.h"
#include "social/ClubManager.h"
#include "table/Baccarat.h"
#include "table/GameHistoryPanel.h"
#include "table/PayoutKnobs.h"
#include "table/TablePresenter.h"
#include "rules/RandomSet.h"
#include "table/RoundInFlight.h"
#include "table/SqueezeSetting.h"

using base::Decimal;

// Takes the shoe through its shuffle and burn, and a round from the draw to the payout. The
// shuffle and burn hold the game lock while they are animated. A round's cards are all drawn at
// once into dealtRound_, and a planned timeline then lays them, each step scheduling the steps
// that follow it. Steps that must wait for a squeezed card are parked in heldSteps_ until the last
// face-down card is turned. The deciding step marks the winner and starts a coroutine that settles
// the chip stacks and ends the round.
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
        // The full burn time is shared among the cards, so a long burn goes faster per card and
        // not longer overall. The count must not be zero here.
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
    // One card is burned per call, and the count is tested before the draw. After the last card,
    // one more burnDuration_ and then a second pass before the pile is gathered.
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
    // Animations go off before burnCard is called below, so that call takes its immediate branch;
    // with them still on it would start the timed burn again and come back here.
    cardsAnimationsEnable_ = false;
    disableGameLock();
    lockHistory(false);
    burnCard();
}

// ---- Dealing ----

std::int32_t Baccarat::handTotal(const std::vector<TableCard>& hand) {
    std::int32_t sum = 0;
    for (const TableCard& card : hand) sum += PlayingCard::scoreOf(card.card);
    // Only the last digit counts: cards scoring 7 and 8 make 15, a total of 5. An empty hand gives
    // 0.
    return sum % 10;
}

std::int32_t Baccarat::handToSqueeze(bool squeezeOn, const Decimal& onPlayer, const Decimal& onBanker) {
    // The hand with the larger main stake is squeezed: 500 on player against 200 on banker gives
    // the player's hand. Equal stakes, two empty spots included, give -1 for no hand.
    if (!squeezeOn || onPlayer == onBanker) return -1;
    return onPlayer > onBanker ? PLAYER_HAND_1 : BANKER_HAND;
}

void Baccarat::dealRound() {
    // Every card of the round leaves the shoe now, in the order the rules draw
    // them; the timeline below only lays them on the table.
    dealtRound_ = HandRules::dealRound([] { return deck().take(); });
    // Counts the cards drawn but not yet laid. dealCard lowers it card by card, and
    // forgetUnshownCards accounts for the rest if the round is cut short.
    cardsToShow_ = dealtRound_.playerCardCount + dealtRound_.bankerCardCount;
    squeezedHand_ = handToSqueeze(SqueezeSetting::IsOn(), bets_.playerBetAmount[BET_CHOICE_PLAYER],
                                  bets_.playerBetAmount[BET_CHOICE_BANKER]);
    cardsFaceDown_ = 0;
    // Held steps are indexes into the timeline, so those of an earlier round must be gone before
    // the new timeline replaces it.
    heldSteps_.clear();
    timeline_ = DealerTimeline::plan(dealtRound_, squeezedHand_);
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
    // The number of cards already laid is also the index of the hand's next card in the dealt
    // round, so each hand must be laid in the order it was drawn.
    const std::size_t dealt = hand.size();
    const std::int32_t count = toPlayer ? dealtRound_.playerCardCount : dealtRound_.bankerCardCount;
    if (static_cast<std::int32_t>(dealt) >= count) {
        base::Log::error("Baccarat :: no card of the dealt round left for hand " + std::to_string(handNumber));
        return;
    }
    const std::int32_t card = toPlayer ? dealtRound_.playerCards[dealt] : dealtRound_.bankerCards[dealt];
    deck().cardShown();
    if (cardsToShow_ > 0) --cardsToShow_;
    // Worked out before the card joins the hand, or it would be counted twice. A hand at 9 that
    // gets a 5 goes to 4.
    const std::int32_t total = (handTotal(hand) + PlayingCard::scoreOf(card)) % 10;
    engine::GameObject* object = view().layCard(handNumber, card, faceDown, total);
    hand.push_back({card, object->weak(), faceDown});
    // The pair is known from the deal, but the table's flag waits until the hand's second card is
    // laid.
    if (dealt == 1) {
        if (toPlayer) isPlayerPair_ = dealtRound_.outcome.isPlayerPair;
        else isBankerPair_ = dealtRound_.outcome.isBankerPair;
    }
    if (faceDown) {
        ++cardsFaceDown_;
        // The reveal can come long after this call, so the callback holds weak references: if the
        // table is gone by then it does nothing.
        engine::WeakRef<Baccarat> self(this);
        engine::WeakRef<engine::GameObject> laid = object->weak();
        view().offerSqueeze(*object, handNumber, static_cast<int>(dealt), [self, handNumber, laid] {
            if (Baccarat* table = self.get()) table->onCardRevealed(handNumber, laid);
        });
    }
    refreshCardsLabels();
}

void Baccarat::onCardRevealed(int handNumber, const engine::WeakRef<engine::GameObject>& object) {
    std::vector<TableCard>& hand = handNumber == PLAYER_HAND_1 ? playerHand1_ : dealerHand_;
    std::int32_t shown = 0;
    bool found = false;
    for (TableCard& card : hand) {
        // A card matches only while it is still face down, so a second reveal of the same card
        // finds nothing and cardsFaceDown_ is not lowered twice.
        if (card.object == object && card.faceDown) {
            card.faceDown = false;
            found = true;
        }
        // Runs after the flip above, so the sum takes in the card just turned but leaves out those
        // still face down.
        if (!card.faceDown) shown += PlayingCard::scoreOf(card.card);
    }
    if (!found || cardsFaceDown_ <= 0) return;
    view().showHandScore(handNumber, shown % 10);
    if (--cardsFaceDown_ > 0) return;
    // Every card is face up: the steps that waited go on from now.
    const std::vector<int> held = std::move(heldSteps_);
    heldSteps_.clear();
    for (int index : held) laterStep(timeline_[static_cast<std::size_t>(index)].delayAfterRevealSeconds, index);
}

void Baccarat::laterStep(double seconds, int index) {
    if (isDestroying()) return;
    // The table is passed as owner of the timer, which lets abandonRound cancel every pending step
    // through cancelOwned. An exception is caught inside the callback and handed to onCallFailed,
    // which gives up the round.
    engine().scheduler().after(
        seconds,
        [this, index] {
            try {
                playStep(index);
            } catch (const std::exception& failure) {
                base::Log::error(std::string("Baccarat :: a timed step failed: ") + failure.what());
                onCallFailed(failure.what());
            }
        },
        this);
}

void Baccarat::playStep(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= timeline_.size()) return;  // a round abandoned meanwhile
    const DealerStep& step = timeline_[static_cast<std::size_t>(index)];
    if (step.waitsForReveal && cardsFaceDown_ > 0) {
        // Nothing of the step has run yet, so onCardRevealed can play it whole later. The steps
        // timed from it are not scheduled either, so that whole branch of the timeline pauses.
        heldSteps_.push_back(index);
        return;
    }
    switch (step.kind) {
        case DealerStep::Kind::Card:
            // Asked before the card is laid, because afterwards the hand is no longer empty and
            // its first card could not be told from the others.
            if ((step.hand == PLAYER_HAND_1 ? playerHand1_ : dealerHand_).empty()) view().showHandNeutral(step.hand);
            dealCard(step.hand, step.faceDown, 0);
            break;
        case DealerStep::Kind::Check: checkBaccaratHand(); break;
        case DealerStep::Kind::Decide: calculateHands(); break;
    }
    // The steps timed from this one, in the order of the timeline.
    for (std::size_t next = static_cast<std::size_t>(index) + 1; next < timeline_.size(); ++next)
        if (timeline_[next].after == index) laterStep(timeline_[next].delaySeconds, static_cast<int>(next));
}

void Baccarat::dealBaccaratHand() {
    // The timeline's first card now; each step times the ones after it.
    if (!timeline_.empty()) playStep(0);
}

void Baccarat::checkBaccaratHand() {
    // The rules drew any third cards at the deal; the timeline only times them.
    isNaturalWin_ = dealtRound_.outcome.isNaturalWin;
}

// The card goes face down only when this hand is the squeezed one. If the round drew no third
// card, dealCard logs that and lays nothing.
void Baccarat::dealThirdCard() { dealCard(PLAYER_HAND_1, squeezedHand_ == PLAYER_HAND_1, 0); }

void Baccarat::dealCardToBanker() { dealCard(BANKER_HAND, squeezedHand_ == BANKER_HAND, 0); }

void Baccarat::calculateHands() {
    const std::int32_t b = dealtRound_.bankerTotal;
    const std::int32_t p = dealtRound_.playerTotal;
    // Pairs light up besides the winning spot, so one round can highlight up to three spots.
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
    // The weak reference is copied into the callback, so a stack destroyed within that second is
    // simply skipped.
    engine().scheduler().after(1.0, [stack] {
        if (ChipLayout* s = stack.get()) s->ReturnToPlayer();
    }, this);
}

engine::Routine Baccarat::executeDelay(double delay, std::int32_t playerScore, std::int32_t bankerScore) {
    // The scores were passed by value, as the coroutine goes on after calculateHands has returned.
    co_await engine::waitSeconds(delay);
    totalWinnings_ = 0;
    sideBetWinnings_ = 0;
    const RoundOutcome outcome{HandRules::decide(playerScore, bankerScore), isNaturalWin_, isPlayerPair_,
                               isBankerPair_};
    // All payouts are worked out from the stakes before a chip moves; the loop below only plays
    // the result. A spot without a stack still gets its winnings shown.
    const Settlement settlement =
        Settlement::settle(outcome, bets_.playerBetAmount, bets_.totalBet, PayoutKnobs::current());
    for (const SettlementStep& step : settlement) {
        ChipLayout* stack = chipStacks[step.spot].get();
        switch (step.move) {
            case StackMove::RETURN_AFTER_PAYOUT:
                view().triggerBetWinnings(step.spot, step.shown);
                if (stack && step.label) stack->SetChipValue(*step.label);
                pump_.dealerPayout(step.spot, step.dealerChips, step.stackTotal);
                if (step.spot == BET_CHOICE_BANKER)
                    base::Log::info("FINAL AMOUNT: " + step.dealerChips.toString());
                // The stack goes back a second later, so that the dealer's chips are sent to it
                // first.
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
    // Stored before endOfRound runs, which ends the round from this same settlement.
    totalWinnings_ = settlement.totalWinnings();
    sideBetWinnings_ = settlement.sideBetWinnings();
    if (settlement.naturalSideBetWon())
        ClubManager::contribute(ClubManager::ClubPointsEarned_BigWin, ContributionCondition::BIG_WIN, true);
    if (GameHistoryPanel* panel = historyPanel.get())
        panel->gameHistoryEntry(outcome.result, isNaturalWin_, isPlayerPair_, isBankerPair_);
    endOfRound(settlement);
}
