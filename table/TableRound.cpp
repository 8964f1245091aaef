/*
 * Holds the state of one round, without drawing anything: the money spent, the drawn cards, the
 * dealing timeline and the result. deal draws the whole round and plans its steps; nextCard and
 * laid then hand the cards out one at a time, while holdForReveal parks steps until reveal has
 * turned the last face-down card. decide and settle build the outcome from flags that laid fills
 * in. Stakes, returns and experience reach the player through a storage Account.
 */
#include "table/TableRound.h"

#include <algorithm>

#include "base/Log.h"
#include "rules/Economy.h"
#include "storage/Account.h"
#include "storage/GameSession.h"
#include "storage/Player.h"

using base::Decimal;

namespace {

const Economy& economy() { return halvorn::storage::GameSession::current().economy(); }

}  // namespace

// ---- Stakes and returns ----

void TableRound::beginDeal() {
    // Must run before the round's first charge, because roundExperience is worked out from what
    // has been added since.
    totalSpent_ = 0;
    playerLeveled_ = false;
}

bool TableRound::charge(const Decimal& stakes) {
    if (!player_) return false;
    if (!halvorn::storage::Account(*player_).stake(stakes)) return false;
    // Added only once the account has accepted the stake, so a refused one earns no experience.
    totalSpent_ += stakes;
    return true;
}

void TableRound::credit(const Decimal& returns) {
    if (!player_) return;
    halvorn::storage::Account(*player_).settle(returns);
}

// ---- The deal ----

std::int32_t TableRound::handToSqueeze(bool squeezeOn, const Decimal& onPlayer, const Decimal& onBanker) {
    // Equal stakes, including none on either side, give -1 for no squeeze. Otherwise the larger
    // stake picks the hand: 50 on Player against 20 on Banker gives the Player hand.
    if (!squeezeOn || onPlayer == onBanker) return -1;
    return onPlayer > onBanker ? PLAYER_HAND_1 : BANKER_HAND;
}

std::int32_t TableRound::handTotal(const std::vector<TableCard>& hand) {
    std::int32_t sum = 0;
    for (const TableCard& card : hand) sum += PlayingCard::scoreOf(card.card);
    // Only the last digit counts: scores of 7 and 8 add up to 15 and give 5. An empty hand gives
    // 0.
    return sum % 10;
}

// Does not empty the two hands, and nextCard counts what lies in them, so clearHands has to come
// before the new cards are laid.
void TableRound::deal(const std::function<std::int32_t()>& take, std::int32_t squeezedHand) {
    dealt_ = HandRules::dealRound(take);
    cardsToShow_ = dealt_.playerCardCount + dealt_.bankerCardCount;
    squeezedHand_ = squeezedHand;
    cardsFaceDown_ = 0;
    heldSteps_.clear();
    timeline_ = DealerTimeline::plan(dealt_, squeezedHand_);
}

// The pointer leads into the timeline, so it is good only until the next deal or abandon.
const DealerStep* TableRound::step(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= timeline_.size()) return nullptr;
    return &timeline_[static_cast<std::size_t>(index)];
}

// True means the step is parked and must not run yet; reveal hands it back later. False means the
// caller goes ahead now.
bool TableRound::holdForReveal(int index) {
    const DealerStep* held = step(index);
    if (!held || !held->waitsForReveal || cardsFaceDown_ <= 0) return false;
    heldSteps_.push_back(index);
    return true;
}

std::vector<int> TableRound::stepsAfter(int index) const {
    std::vector<int> after;
    // The search begins just past index, so a follower must be planned later than the step it
    // waits for. An index of -1 wraps round to 0 and finds the steps whose after is -1.
    for (std::size_t next = static_cast<std::size_t>(index) + 1; next < timeline_.size(); ++next)
        if (timeline_[next].after == index) after.push_back(static_cast<int>(next));
    return after;
}

// ---- Laying the cards ----

std::optional<std::int32_t> TableRound::nextCard(std::int32_t hand) const {
    const bool toPlayer = hand == PLAYER_HAND_1;
    const std::size_t dealt = (toPlayer ? player1_ : banker_).size();
    const std::int32_t count = toPlayer ? dealt_.playerCardCount : dealt_.bankerCardCount;
    // The number of cards laid is also the index of the next one: with a count of 3, two laid
    // cards give the card at index 2, and three give nothing.
    if (static_cast<std::int32_t>(dealt) >= count) return std::nullopt;
    return toPlayer ? dealt_.playerCards[dealt] : dealt_.bankerCards[dealt];
}

std::int32_t TableRound::laid(std::int32_t hand, std::int32_t card, engine::WeakRef<engine::GameObject> object,
                              bool faceDown) {
    std::vector<TableCard>& cards = handOf(hand);
    // The test keeps the count from going below zero if forgetUnshownCards has already run it
    // down.
    if (cardsToShow_ > 0) --cardsToShow_;
    // Includes the new card even when it lies face down, so the caller must not show this total
    // for a hidden card.
    const std::int32_t total = (handTotal(cards) + PlayingCard::scoreOf(card)) % 10;
    cards.push_back({card, std::move(object), faceDown});
    // The pair flags are taken over once the second card lies, so a pair is not reported before it
    // can be seen.
    if (cards.size() == 2) {
        if (hand == PLAYER_HAND_1) isPlayerPair_ = dealt_.outcome.isPlayerPair;
        else isBankerPair_ = dealt_.outcome.isBankerPair;
    }
    if (faceDown) ++cardsFaceDown_;
    return total;
}

std::optional<std::int32_t> TableRound::reveal(std::int32_t hand, const engine::WeakRef<engine::GameObject>& object,
                                               std::vector<int>& released) {
    std::int32_t shown = 0;
    bool found = false;
    for (TableCard& card : handOf(hand)) {
        if (card.object == object && card.faceDown) {
            card.faceDown = false;
            found = true;
        }
        if (!card.faceDown) shown += PlayingCard::scoreOf(card.card);
    }
    // An unknown or already turned card stops here, so a repeated reveal cannot lower the count
    // twice.
    if (!found || cardsFaceDown_ <= 0) return std::nullopt;
    if (--cardsFaceDown_ == 0) {
        released = std::move(heldSteps_);
        heldSteps_.clear();
    }
    // Counts face-up cards only. With a 4 and a 9 both face down, turning the 4 returns 4, and
    // turning the 9 then returns 3 and releases the held steps.
    return shown % 10;
}

void TableRound::forgetUnshownCards(const std::function<void()>& shown) {
    for (; cardsToShow_ > 0; --cardsToShow_) shown();
}

void TableRound::abandon() {
    // With the timeline empty, step returns null for any index, so a callback still pending finds
    // nothing to do.
    timeline_.clear();
    heldSteps_.clear();
    cardsFaceDown_ = 0;
}

// Forgets the cards and gives their objects to the caller, Player's first; nothing is destroyed
// here.
std::vector<engine::WeakRef<engine::GameObject>> TableRound::clearHands() {
    std::vector<engine::WeakRef<engine::GameObject>> objects;
    for (auto* cards : {&player1_, &banker_}) {
        for (const TableCard& card : *cards) objects.push_back(card.object);
        cards->clear();
    }
    return objects;
}

// ---- The outcome ----

const RoundOutcome& TableRound::decide() {
    // Takes the result fixed at the deal, whereas settle works it out again from the scores it is
    // given.
    lastOutcome_ = RoundOutcome{dealt_.outcome.result, isNaturalWin_, isPlayerPair_, isBankerPair_};
    return lastOutcome_;
}

// ---- Settlement ----

Settlement TableRound::settle(std::int32_t playerScore, std::int32_t bankerScore, const Stakes& stakes,
                              const Decimal& totalBet, const TablePayouts& payouts) {
    const RoundOutcome outcome{HandRules::decide(playerScore, bankerScore), isNaturalWin_, isPlayerPair_,
                               isBankerPair_};
    const Settlement settlement = Settlement::settle(outcome, stakes, totalBet, payouts);
    totalWinnings_ = settlement.totalWinnings();
    sideBetWinnings_ = settlement.sideBetWinnings();
    return settlement;
}

bool TableRound::isBigWin(const Decimal& totalBet) const {
    return player_ && totalBet >= player_->credits() * Decimal(75, 2);
}

// ---- Experience ----

std::int32_t TableRound::experienceFromSpent(float credsSpent) const {
    const float cap = static_cast<float>(economy().xpNeeded) * XP_CAP_SHARE;
    // The cast drops the fraction, so 12.9 becomes 12.
    return static_cast<std::int32_t>(std::min(credsSpent, cap));
}

std::int32_t TableRound::roundExperience(int multiplier) const {
    // The multiplier comes after the cap, so a doubled round can exceed it.
    return experienceFromSpent(static_cast<float>(totalSpent_.toDouble())) * multiplier;
}

bool TableRound::applyExperience(const Decimal& amount, std::optional<Decimal> level5Gift) {
    if (!player_) return false;
    halvorn::storage::Account account(*player_);
    if (!account.gainExperience(amount)) return false;
    playerLeveled_ = true;
    // The level is read after the gain, so the gift is owed on arriving at level 5.
    if (player_->level == 5 && level5Gift) account.oweLevelGift(*level5Gift);
    return true;
}

TableRound::ExpBar TableRound::nextExpBar() {
    ExpBar bar;
    bar.oldExp = lastExp_.truncate().toInt64();
    bar.oldMaxExp = lastMaxExp_;
    bar.maxExp = economy().xpNeeded;
    bar.leveled = playerLeveled_;
    if (player_) {
        bar.newExp = player_->experience().truncate().toInt64();
        bar.level = player_->level;
        lastExp_ = player_->experience();
    }
    // The flag is used up by this call and the current values become the next starting point, so a
    // second call straight after shows no movement and no level gain.
    playerLeveled_ = false;
    lastMaxExp_ = bar.maxExp;
    return bar;
}

// Sets the starting point without producing a bar, so the next one grows from the player's present
// experience.
void TableRound::rememberExpBar() {
    if (player_) lastExp_ = player_->experience();
    lastMaxExp_ = economy().xpNeeded;
}
