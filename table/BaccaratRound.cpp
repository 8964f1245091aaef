// One round as the player sees it, in the order it runs: the deal (an
// interstitial first when one is ready, the stakes charged), the dealer's
// timeline played back card by card (holding for the cards the player
// squeezes), the winner decided, the spots settled on their chip stacks, and
// the end of the round with its win effect, experience and level-up and the
// returns credited. The rules and the round's state are the TableRound; this
// file times its steps and shows them.
#include <exception>
#include <string>

#include "ads/AdManager.h"
#include "app/NotificationCenter.h"
#include "base/Log.h"
#include "engine/core/Engine.h"
#include "rules/RandomSet.h"
#include "social/ClubManager.h"
#include "storage/Player.h"
#include "table/Baccarat.h"
#include "table/GameHistoryPanel.h"
#include "table/PayoutKnobs.h"
#include "table/SqueezeSetting.h"
#include "table/TablePresenter.h"
#include "ui/AbstractWindowsManager.h"

using base::Decimal;

// ---- Stakes and returns ----

void Baccarat::chargeStakes(const Decimal& stakes) {
    if (!player()) return;
    round_.charge(stakes);
    view().refreshCreditDisplay();
}

void Baccarat::creditReturns(const Decimal& returns) {
    if (!player()) return;
    round_.credit(returns);
    view().refreshCreditDisplay();
}

// ---- Deal ----

void Baccarat::dealButtonPressed() {
    if (isGameLocked_) return;
    if (credits() < bets_.totalBet) {
        showOutOfCredits();
        return;
    }
    // A press while an interstitial is awaited (one that failed to show never
    // calls back) deals now, and the late callback is then ignored.
    const bool wasAwaiting = awaitingInterstitial_;
    awaitingInterstitial_ = false;
    AdManager* ads = AdManager::Instance();
    if (!wasAwaiting && ads && ads->IsInterstitialAdAvailable()) {
        awaitingInterstitial_ = true;
        engine::WeakRef<Baccarat> self(this);
        ads->ShowInterstitialAd([self] {
            Baccarat* table = self.get();
            if (!table || !table->awaitingInterstitial_) return;
            table->awaitingInterstitial_ = false;
            table->finishDeal();
        });
        return;
    }
    finishDeal();
}

void Baccarat::finishDeal() {
    pump_.dropWaitingChips();
    view().setSideBetButtonEnabled(false);
    disableButtons();
    round_.beginDeal();
    if (bets_.bet == 100) ++betsAtTen_;
    if (credits() < bets_.sideBet) bets_.sideBet = 0;
    // The round is recorded in the same save that charges its stakes.
    chargeStakes(bets_.totalBet);
    deck().countRound();
    refreshCardsLabels();
    bets_.isBettingDisabled = true;
    bets_.prevMaxBet = bets_.playerIsMaxBetting;
    try {
        dealRound();
    } catch (const std::exception& failure) {
        abandonRound(failure.what());
    }
}

void Baccarat::dealRound() {
    // The squeeze's one-time word lies where the cards go: it makes way for them.
    if (engine::GameObject* offer = squeezeOffer.get()) offer->setActive(false);
    // Every card of the round leaves the shoe now, in the order the rules draw
    // them; the timeline below only lays them on the table.
    round_.deal([] { return deck().take(); },
                handToSqueeze(SqueezeSetting::IsOn(), bets_.playerBetAmount[BET_CHOICE_PLAYER],
                              bets_.playerBetAmount[BET_CHOICE_BANKER]));
    dealBaccaratHand();
}

// ---- The dealer's timeline ----

void Baccarat::dealBaccaratHand() {
    // The timeline's first card now; each step times the ones after it.
    if (!round_.timeline().empty()) playStep(0);
}

void Baccarat::laterStep(double seconds, int index) {
    if (isDestroying()) return;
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
    const DealerStep* step = round_.step(index);
    if (!step) return;  // a round abandoned meanwhile
    if (round_.holdForReveal(index)) return;
    switch (step->kind) {
        case DealerStep::Kind::Card:
            if (round_.hand(step->hand).empty()) view().showHandNeutral(step->hand);
            dealCard(step->hand, step->faceDown, 0);
            break;
        case DealerStep::Kind::Check: checkBaccaratHand(); break;
        case DealerStep::Kind::Decide: calculateHands(); break;
    }
    for (int next : round_.stepsAfter(index)) laterStep(round_.timeline()[static_cast<std::size_t>(next)].delaySeconds, next);
}

void Baccarat::dealCard(int handNumber, bool faceDown, int /*decknum*/) {
    const std::optional<std::int32_t> card = round_.nextCard(handNumber);
    if (!card) {
        base::Log::error("Baccarat :: no card of the dealt round left for hand " + std::to_string(handNumber));
        return;
    }
    deck().cardShown();
    const std::int32_t total = (TableRound::handTotal(round_.hand(handNumber)) + PlayingCard::scoreOf(*card)) % 10;
    const int dealt = static_cast<int>(round_.hand(handNumber).size());
    engine::GameObject* object = view().layCard(handNumber, *card, faceDown, total);
    round_.laid(handNumber, *card, object->weak(), faceDown);
    if (faceDown) {
        engine::WeakRef<Baccarat> self(this);
        engine::WeakRef<engine::GameObject> laid = object->weak();
        view().offerSqueeze(*object, handNumber, dealt, [self, handNumber, laid] {
            if (Baccarat* table = self.get()) table->onCardRevealed(handNumber, laid);
        });
    }
    refreshCardsLabels();
}

void Baccarat::onCardRevealed(int handNumber, const engine::WeakRef<engine::GameObject>& object) {
    std::vector<int> released;
    const std::optional<std::int32_t> shown = round_.reveal(handNumber, object, released);
    if (!shown) return;
    view().showHandScore(handNumber, *shown);
    // Every card is face up: the steps that waited go on from now.
    for (int index : released)
        laterStep(round_.timeline()[static_cast<std::size_t>(index)].delayAfterRevealSeconds, index);
}

void Baccarat::checkBaccaratHand() {
    // The rules drew any third cards at the deal; the timeline only times them.
    round_.check();
}

void Baccarat::dealThirdCard() { dealCard(PLAYER_HAND_1, squeezedHand() == PLAYER_HAND_1, 0); }

void Baccarat::dealCardToBanker() { dealCard(BANKER_HAND, squeezedHand() == BANKER_HAND, 0); }

void Baccarat::forgetUnshownCards() {
    // A table that goes mid-round leaves the count agreeing with the shoe.
    round_.forgetUnshownCards([] {
        if (session().hasShoe()) deck().cardShown();
    });
}

// ---- The winner and the settlement ----

void Baccarat::calculateHands() {
    const DealtRound& dealt = round_.dealt();
    if (round_.isPlayerPair()) view().triggerHighlight(BET_CHOICE_PLAYER_PAIR);
    if (round_.isBankerPair()) view().triggerHighlight(BET_CHOICE_BANKER_PAIR);
    const ResultCode result = dealt.outcome.result;
    view().triggerHighlight(result == ResultCode::PLAYER   ? BET_CHOICE_PLAYER
                            : result == ResultCode::BANKER ? BET_CHOICE_BANKER
                                                           : BET_CHOICE_DRAW);
    setHandResult(PLAYER_HAND_1, HandRules::playerResult(result));
    setHandResult(BANKER_HAND, HandRules::bankerResult(result));
    round_.decide();
    startCoroutine(executeDelay(SETTLE_DELAY_SECONDS, dealt.playerTotal, dealt.bankerTotal));
}

void Baccarat::setHandResult(int handNumber, HandResult result) {
    round_.setHandResult(handNumber, result);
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
    const Settlement settlement =
        round_.settle(playerScore, bankerScore, bets_.playerBetAmount, bets_.totalBet, PayoutKnobs::current());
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
    if (settlement.naturalSideBetWon())
        ClubManager::contribute(ClubManager::ClubPointsEarned_BigWin, ContributionCondition::BIG_WIN, true);
    if (GameHistoryPanel* panel = historyPanel.get())
        panel->gameHistoryEntry(HandRules::decide(playerScore, bankerScore), round_.isNaturalWin(),
                                round_.isPlayerPair(), round_.isBankerPair());
    endOfRound(settlement);
}

// ---- End of round ----

void Baccarat::endOfRound(const Settlement& settlement) {
    if (settlement.hasWin()) {
        if (round_.isBigWin(bets_.totalBet)) {
            if (AbstractWindowsManager* windows = AbstractWindowsManager::Instance(); windows && bigWinEffect)
                windows->AddToQueue(bigWinEffect.get(), BIG_WIN_PRIORITY);
        } else if (!smallWinSounds.empty()) {
            const int pick = RandomSet::singleInRange(0, static_cast<int>(smallWinSounds.size()) - 1);
            engine().sounds().play(smallWinSounds[pick]);
        }
    }
    // Doubled during a "2x_XP" happy hour.
    expGainLevelUpStuff(round_.roundExperience(experienceMultiplier ? experienceMultiplier() : 1));
    // The returns are credited in the same save that forgets the round and
    // keeps the experience, the level and the rewards a level-up owes.
    creditReturns(round_.totalWinnings());
    calcBetAmounts();
    showAds();
    calcSideBetAmounts();
    view().setSideBetMainLabel(0);
    round_.countSettled();
    later(NEXT_BETTING_SECONDS, &Baccarat::setupBetButtons);
    toggleDealRebet(false);
}

void Baccarat::applyExperience(const Decimal& amount) {
    const bool gift = level5Gift.get() != nullptr;
    if (!round_.applyExperience(amount, gift ? std::optional<Decimal>(level5GiftCredits) : std::nullopt)) return;
    NotificationCenter::DefaultCenter().PostNotification(this, "OnLevelUp");
}

void Baccarat::expGainLevelUpStuff(const Decimal& amount) {
    halvorn::storage::Player* record = player();
    if (!record) return;
    const int levelBefore = record->level;
    applyExperience(amount);
    updateExpBar();
    if (record->level == levelBefore) return;
    AbstractWindowsManager* windows = AbstractWindowsManager::Instance();
    view().showLevelUp();
    if (windows && record->level < 5 && level5Message) windows->AddToQueue(level5Message.get(), LEVEL5_PRIORITY);
    if (windows && record->level == 5 && level5Gift) windows->AddToQueue(level5Gift.get(), LEVEL5_PRIORITY);
    ClubManager::contribute(ClubManager::ClubPointsEarned_LevelUp, ContributionCondition::LEVEL_UP, true);
}

void Baccarat::updateExpBar() {
    if (!player()) return;
    const TableRound::ExpBar bar = round_.nextExpBar();
    view().setExpBar(bar.oldExp, bar.oldMaxExp, bar.newExp, bar.maxExp, bar.leveled, bar.level);
}
