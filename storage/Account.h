// What the player owns changes only here: stakes charged and their returns,
// refunds, and credits granted with their reason (rewards, gifts, prizes,
// purchases), with the round in flight and the rewards a level-up owes. The
// credits stop at base::MAX_CREDITS in this one place, and what the ceiling
// kept out is reported to the caller. Each change is written with everything
// that must agree with it (the caller's `beside`) in one preferences flush,
// before the caller acts as if it happened.
//
// An account holds no state of its own: it is a view over the record, made
// where it is needed.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "base/Decimal.h"

namespace halvorn::storage {

class Player;

class Account {
public:
    // The stakes of a round charged and not yet settled.
    static constexpr const char* ROUND_IN_FLIGHT_PREF = "table_round_in_flight";

    // Writes what must agree with a change (other fields of the record, other
    // preference keys); it runs before the flush that carries the change.
    using Beside = std::function<void()>;

    struct Credited {
        base::Decimal added;     // what reached the credits
        base::Decimal notAdded;  // what the ceiling kept out
        bool saved = false;      // on disk with everything beside it
        bool whole() const { return notAdded.isZero(); }
    };

    explicit Account(Player& player) : player_(player) {}

    const base::Decimal& credits() const;
    // How many credits can still be added before the ceiling.
    base::Decimal room() const;
    // Whether `amount` can be added whole.
    bool fits(const base::Decimal& amount) const { return amount <= room(); }

    // Takes `amount` for `reason`. Refused (false; nothing taken, nothing
    // saved) when the player holds less or the amount is negative.
    bool charge(const base::Decimal& amount, std::string_view reason, const Beside& beside = {});
    // The returns of play (a settled round's winnings).
    Credited credit(const base::Decimal& amount, std::string_view reason, const Beside& beside = {});
    // Credits given: a reward, a gift, a prize, a purchase. Logged with its reason.
    Credited grant(const base::Decimal& amount, std::string_view reason, const Beside& beside = {});
    // A grant that is one part of a larger change: added now and written by
    // the caller's save() that ends the change (a period of a leaderboard
    // moved on with its prizes).
    Credited grantWithNextSave(const base::Decimal& amount, std::string_view reason);
    // Credits taken earlier and given back. Logged with its reason.
    Credited refund(const base::Decimal& amount, std::string_view reason, const Beside& beside = {});

    // A round: its stakes are charged and recorded as in flight in one flush;
    // settling credits the returns and forgets the round in one flush. A start
    // that finds a round still in flight refunds its stakes once.
    bool stake(const base::Decimal& stakes, const Beside& beside = {});
    Credited settle(const base::Decimal& returns, const Beside& beside = {});
    static std::optional<base::Decimal> roundInFlight();
    Credited refundRoundInFlight();

    // Rewards a level-up owes (its credit reward, the level-5 gift). Owed in
    // memory here and saved by the flush that saves the new level; paid by
    // `payOwed` (the window's collect) or `payAllOwed` (the next start),
    // exactly once either way.
    void oweLevelReward(const base::Decimal& amount);
    void oweLevelGift(const base::Decimal& amount);
    const base::Decimal& owedLevelReward() const;
    const base::Decimal& owedLevelGift() const;
    // Pays up to `atMost` of the owed level reward (all of it when none is given).
    Credited payOwedLevelReward(std::optional<base::Decimal> atMost = std::nullopt);
    Credited payOwedLevelGift();
    // Both, in one flush; nothing written when nothing is owed. What the
    // ceiling keeps out stays owed.
    Credited payAllOwed();

    // Experience earned by play, added in memory and written by the flush of
    // the change it goes with (a settled round's returns). Reaching what the
    // level needs raises exactly one level, owes that level's reward and
    // keeps the remainder below what the new level needs, so one award never
    // finishes two levels. True when the level rose.
    bool gainExperience(const base::Decimal& amount);

    // Writes the record and what `beside` set, in one flush, for changes that
    // move no credits (the level and experience, a date, a count).
    bool save(const Beside& beside = {});

private:
    Credited add(const base::Decimal& amount, std::string_view reason, bool logged, const Beside& beside);
    // Adds to the credits in memory, stopping at the ceiling.
    Credited addInMemory(const base::Decimal& amount, std::string_view reason);
    // Pays `amount` of `owed` and saves; what the ceiling keeps out stays owed.
    Credited payOwed(base::Decimal& owed, const base::Decimal& amount, std::string_view reason);

    Player& player_;
};

}  // namespace halvorn::storage
