// Settles the six spots of a round: in the table's order, what each spot
// returns, the amount shown over it, the label on its stack, the dealer's
// chips and where the stack goes. The table replays the steps on its chip
// stacks; the simulator and the odds only add up the returns.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "base/Decimal.h"
#include "rules/HandRules.h"
#include "rules/TablePayouts.h"

// The stakes of a round by spot number.
using Stakes = std::array<base::Decimal, BET_CHOICES_NUMBER>;

// Where a spot's chip stack goes after its step.
enum class StackMove : std::int32_t {
    TO_DEALER = 0,          // a losing stake: swept to the dealer
    RETURN_AFTER_PAYOUT = 1,  // a winning stake: the dealer adds chips, the stack comes back 1 s later
    RETURN_AT_ONCE = 2,     // a Tie's push of the Player and Banker stakes
};

struct SettlementStep {
    std::int32_t spot = 0;
    bool won = false;
    StackMove move = StackMove::TO_DEALER;
    // Added to the round's winnings; includes the stake, which left the
    // credits at the deal.
    base::Decimal returned;
    // For a win: the amount shown with a "+" over the spot, and the dealer's
    // chips pushed onto the stack with the stack's total after them.
    base::Decimal shown;
    base::Decimal dealerChips;
    base::Decimal stackTotal;
    // The amount written on the stack by this step, when the step writes one.
    std::optional<base::Decimal> label;
};

class Settlement {
public:
    // The amounts the natural side bet's label and dealer chips stop at.
    static constexpr std::int64_t NATURAL_DISPLAY_CAP = 2'000'000;
    static constexpr std::int32_t MAX_STEPS = 6;

    // totalBet is the sum of the stakes as the table keeps it; the Tie's push
    // is worked out from it.
    static Settlement settle(const RoundOutcome& outcome, const Stakes& stakes, const base::Decimal& totalBet,
                             const TablePayouts& payouts = {});
    static Settlement settle(const RoundOutcome& outcome, const Stakes& stakes, const TablePayouts& payouts = {});

    const SettlementStep* begin() const { return steps_.data(); }
    const SettlementStep* end() const { return steps_.data() + stepCount_; }
    const SettlementStep& step(std::int32_t index) const { return steps_[index]; }

    // The round's returns (credited to the player) and the natural side bet's
    // winnings without its stake.
    const base::Decimal& totalWinnings() const { return totalWinnings_; }
    const base::Decimal& sideBetWinnings() const { return sideBetWinnings_; }
    // Some bet won (chooses the win sound or the big-win effect).
    bool hasWin() const { return hasWin_; }
    // The natural side bet won (reported to the club hook as a big win).
    bool naturalSideBetWon() const { return naturalSideBetWon_; }
    // What each spot returned; a Tie's push is the Player's and Banker's.
    std::array<base::Decimal, BET_CHOICES_NUMBER> returnBySpot() const;

private:
    void add(const SettlementStep& step);

    std::array<SettlementStep, MAX_STEPS> steps_{};
    std::int32_t stepCount_ = 0;
    base::Decimal totalWinnings_;
    base::Decimal sideBetWinnings_;
    bool hasWin_ = false;
    bool naturalSideBetWon_ = false;
};
