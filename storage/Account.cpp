/*
 * Moves credits into and out of the player's record and keeps each change together with the data
 * that must agree with it. Incoming credits pass through addInMemory, which splits an amount into
 * what was added and what the ceiling kept out; charge handles what goes out. A caller's extra
 * writes run just before the save, so that both are stored together. A staked round leaves a note
 * in the preferences that settle removes, and a leftover note leads to a refund. Level rewards are
 * held as debts on the player until they are paid.
 */
#include "storage/Account.h"

#include <algorithm>
#include <string>

#include "base/Credits.h"
#include "base/Log.h"
#include "base/NumberFormat.h"
#include "engine/core/Preferences.h"
#include "rules/Economy.h"
#include "storage/GameSession.h"
#include "storage/Player.h"

namespace halvorn::storage {

// The round in flight is one of the keys a damaged record's salvage carries whole or not at all.
static_assert(std::string_view(Account::ROUND_IN_FLIGHT_PREF) == Player::KEYS_THAT_AGREE_WITH_CREDITS[2]);

namespace {

using engine::Prefs;

std::string amountText(const base::Decimal& amount) { return base::formatNumber(amount, "#,##0"); }

}  // namespace

const base::Decimal& Account::credits() const { return player_.credits_; }

base::Decimal Account::room() const { return base::MAX_CREDITS - player_.credits_; }

// The extra step runs before SaveState so that its changes are part of the same save. True needs
// both a reachable player and a preference store with nothing left unsaved.
bool Account::save(const Beside& beside) {
    if (beside) beside();
    player_.SaveState();
    return player_.reachable() && !Prefs::store().hasUnsavedChanges();
}

// Changes the credits without saving. An amount of zero or less gives an empty result. AddCredits
// returns the part that did not fit: with room for 300, an amount of 500 gives 300 added and 200
// not added.
Account::Credited Account::addInMemory(const base::Decimal& amount, std::string_view reason) {
    Credited result;
    if (amount <= 0) return result;
    result.notAdded = player_.AddCredits(amount);
    result.added = amount - result.notAdded;
    if (!result.whole()) base::Log::warning("Account :: the ceiling kept part of " + std::string(reason) + " out");
    return result;
}

Account::Credited Account::add(const base::Decimal& amount, std::string_view reason, bool logged,
                               const Beside& beside) {
    Credited result = addInMemory(amount, reason);
    // Saves even when nothing was added, because the extra step still has to run: a lost round
    // returns zero credits, yet its note must be removed.
    result.saved = save(beside);
    if (logged && !result.added.isZero())
        base::Log::info("Account :: " + amountText(result.added) + " credits for " + std::string(reason));
    return result;
}

// A refusal changes nothing and does not run the extra step. Spending the whole balance is
// allowed. True means the credits were taken; it does not report how the save went.
bool Account::charge(const base::Decimal& amount, std::string_view reason, const Beside& beside) {
    if (amount.isNegative() || amount > player_.credits_) {
        base::Log::warning("Account :: " + amountText(amount) + " credits for " + std::string(reason) +
                           " refused: the player holds " + amountText(player_.credits_));
        return false;
    }
    player_.AddCredits(-amount);
    save(beside);
    return true;
}

Account::Credited Account::credit(const base::Decimal& amount, std::string_view reason, const Beside& beside) {
    return add(amount, reason, false, beside);
}

Account::Credited Account::grant(const base::Decimal& amount, std::string_view reason, const Beside& beside) {
    return add(amount, reason, true, beside);
}

// Leaves the saving to the caller, so the credits last only once a later save has run.
Account::Credited Account::grantWithNextSave(const base::Decimal& amount, std::string_view reason) {
    Credited result = addInMemory(amount, reason);
    if (!result.added.isZero())
        base::Log::info("Account :: " + amountText(result.added) + " credits for " + std::string(reason));
    return result;
}

Account::Credited Account::refund(const base::Decimal& amount, std::string_view reason, const Beside& beside) {
    return add(amount, reason, true, beside);
}

// The note of the round is written inside the charge, so the lowered balance and the note share
// one save, and a refused stake leaves no note.
bool Account::stake(const base::Decimal& stakes, const Beside& beside) {
    return charge(stakes, "the stakes of a round", [&] {
        // Stored as plain decimal text, which roundInFlight parses back.
        Prefs::setString(ROUND_IN_FLIGHT_PREF, stakes.toString());
        if (beside) beside();
    });
}

// Removing the note goes into the same save as the returns, so a settled round is not refunded
// later as unfinished.
Account::Credited Account::settle(const base::Decimal& returns, const Beside& beside) {
    return credit(returns, "the returns of a round", [&] {
        if (Prefs::hasKey(ROUND_IN_FLIGHT_PREF)) Prefs::deleteKey(ROUND_IN_FLIGHT_PREF);
        if (beside) beside();
    });
}

// Has three outcomes: nothing when there is no note, zero when the note cannot be read, and
// otherwise the stakes. Zero differs from nothing so that refundRoundInFlight still goes on to
// delete an unreadable note.
std::optional<base::Decimal> Account::roundInFlight() {
    if (!Prefs::hasKey(ROUND_IN_FLIGHT_PREF)) return std::nullopt;
    const std::string text = Prefs::getString(ROUND_IN_FLIGHT_PREF);
    std::optional<base::Decimal> amount = base::Decimal::parse(text);
    if (!amount) {
        base::Log::warning("RoundInFlight :: unreadable charged stakes \"" + text + "\", nothing refunded");
        return base::Decimal();
    }
    return amount;
}

Account::Credited Account::refundRoundInFlight() {
    const std::optional<base::Decimal> stakes = roundInFlight();
    if (!stakes) return {};
    // No round stakes more than the most a player can hold.
    const base::Decimal amount = Player::boundValue(*stakes);
    // The note is deleted in the save that stores the refund, so the next start does not pay it
    // again.
    Credited result = add(amount, "a round that did not finish", false,
                          [] { Prefs::deleteKey(ROUND_IN_FLIGHT_PREF); });
    base::Log::info("Baccarat :: Refunded " + amountText(result.added) +
                    " credits staked on a round that did not finish");
    return result;
}

void Account::oweLevelReward(const base::Decimal& amount) {
    // The new amount is capped before the sum and the total is bounded after it. Nothing is saved
    // here.
    if (amount > 0) player_.levelRewardOwed_ = Player::boundValue(player_.levelRewardOwed_ + std::min(amount, base::MAX_CREDITS));
}

// Raises at most one level per call and returns whether it did. With 100 needed and 130 reached,
// 30 carries over to the next level. Saving is left to the caller.
bool Account::gainExperience(const base::Decimal& amount) {
    Economy& economy = GameSession::current().economy();
    player_.setExperience(player_.experience() + amount);
    if (player_.experience() < economy.xpNeeded) return false;
    // Taken before setLevel, while xpNeeded still belongs to the level just finished. Any fraction
    // of a point is dropped.
    const base::Decimal remainder = player_.experience().truncate() - economy.xpNeeded;
    player_.level += 1;
    economy.setLevel(player_.level);
    // Owed with the new level, paid when the player collects the window (or
    // at the next start when the game stops first).
    oweLevelReward(economy.levelCreditBonus);
    // Kept one short of the new requirement, so a very large gain does not leave the next level
    // already complete.
    player_.setExperience(std::min(remainder, base::Decimal(economy.xpNeeded - 1)));
    return true;
}

void Account::oweLevelGift(const base::Decimal& amount) {
    if (amount > 0) player_.levelGiftOwed_ = Player::boundValue(player_.levelGiftOwed_ + std::min(amount, base::MAX_CREDITS));
}

const base::Decimal& Account::owedLevelReward() const { return player_.levelRewardOwed_; }

const base::Decimal& Account::owedLevelGift() const { return player_.levelGiftOwed_; }

// For the gift, owed and amount are the same object, so amount must not be read once owed has been
// lowered.
Account::Credited Account::payOwed(base::Decimal& owed, const base::Decimal& amount, std::string_view reason) {
    if (amount <= 0) return {};
    Credited result = addInMemory(amount, reason);
    // What the ceiling kept out stays owed, to be paid once there is room.
    owed = Player::boundValue(owed - result.added);
    // Comes after the debt is lowered, so the payment and the smaller debt are stored together and
    // a restart does not pay twice.
    result.saved = save();
    base::Log::info("Account :: " + amountText(result.added) + " credits for " + std::string(reason));
    return result;
}

Account::Credited Account::payOwedLevelReward(std::optional<base::Decimal> atMost) {
    const base::Decimal owed = player_.levelRewardOwed_;
    // A limit pays part of the debt: 200 of 500 leaves 300 owed. A negative limit pays nothing,
    // and one above the debt pays just the debt.
    return payOwed(player_.levelRewardOwed_, atMost ? std::clamp(*atMost, base::Decimal(0), owed) : owed, "a level-up");
}

Account::Credited Account::payOwedLevelGift() {
    return payOwed(player_.levelGiftOwed_, player_.levelGiftOwed_, "the level-5 gift");
}

// Pays both debts with a single save, and skips the save when nothing is owed.
Account::Credited Account::payAllOwed() {
    Credited result;
    const base::Decimal reward = player_.levelRewardOwed_;
    const base::Decimal gift = player_.levelGiftOwed_;
    if (reward.isZero() && gift.isZero()) return result;
    // The reward goes first and so takes the room first. With room for 600, a reward of 500 goes
    // in whole and a gift of 200 adds 100, leaving 100 of the gift owed.
    const Credited first = addInMemory(reward, "a level-up not collected before the game stopped");
    const Credited second = addInMemory(gift, "the level-5 gift not collected before the game stopped");
    player_.levelRewardOwed_ = first.notAdded;
    player_.levelGiftOwed_ = second.notAdded;
    result.added = first.added + second.added;
    result.notAdded = first.notAdded + second.notAdded;
    result.saved = save();
    base::Log::info("Account :: " + amountText(result.added) +
                    " credits for the rewards of a level-up not collected before the game stopped");
    return result;
}

}  // namespace halvorn::storage
