/*
 * Settles invented rounds and compares the result with amounts worked out by hand. An outcome and
 * a set of stakes go into Settlement::settle, and the steps that come back are looked up by spot
 * and checked field by field. One parameterised suite covers whole rounds, a second covers the
 * side bet alone at several ratios, and plain tests cover the order of the steps, the side bet's
 * own report, the default ratio and a total passed in by the caller. Each test builds its own
 * stakes and settlement, so the cases can run in any order.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "rules/Settlement.h"

using base::Decimal;

namespace {

// The flags go by position, so a pair without a natural must still pass the natural's false first:
// outcome(BANKER, false, true) is a Banker win with a player pair.
RoundOutcome outcome(ResultCode result, bool natural = false, bool playerPair = false, bool bankerPair = false) {
    return RoundOutcome{result, natural, playerPair, bankerPair};
}

// Spots left out keep their value-initialised amount, so a case names only the stakes it needs.
// Amounts are assigned, not added: a spot listed twice would keep the last one. The spot number is
// itself the index into the stakes.
Stakes stakesOf(std::initializer_list<std::pair<std::int32_t, Decimal>> spots) {
    Stakes stakes{};
    for (const auto& [spot, amount] : spots) stakes[spot] = amount;
    return stakes;
}

// Returns the first step for the spot, or null when there is none, so callers assert on it before
// reading. The pointer leads into the settlement, which must outlive it; both callers keep theirs
// in a local variable.
const SettlementStep* stepFor(const Settlement& s, std::int32_t spot) {
    for (const SettlementStep& step : s) {
        if (step.spot == spot) return &step;
    }
    return nullptr;
}

}  // namespace

// What one spot's step must carry.
struct ExpectedStep {
    std::int32_t spot;
    bool won;
    StackMove move;
    // Credits handed back, stake included: a winning 700 on Player returns 1'400.
    Decimal returned;
    // The win without the stake. It may keep a fraction that the return drops: Banker on 10 shows
    // 9.5 but returns 19.
    Decimal shown = 0;
    // A row that leaves this out still checks something: that the step has no label at all.
    std::optional<Decimal> label = std::nullopt;
    // The chips the dealer adds, which can exceed the win: 95 won on Banker is expected as 100 in
    // chips.
    Decimal dealerChips = 0;
    // Stake and dealer chips together, so it can differ from the return: 100 and 100 make 200
    // where 195 is returned. The side bet's rows expect 0 here even when it wins.
    Decimal stackTotal = 0;
};

struct SettlementCase {
    std::string name;
    RoundOutcome outcome;
    Stakes stakes;
    Decimal totalWinnings;
    // Not the same as a total above zero: a tie that only pushes 1'000 back has a total of 1'000
    // and no win.
    bool hasWin;
    std::vector<ExpectedStep> steps;  // the steps worth checking in detail
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of its
// type. Failures then print the case's name.
void PrintTo(const SettlementCase& c, std::ostream* out) { *out << c.name; }

class SettlementCases : public testing::TestWithParam<SettlementCase> {};

TEST_P(SettlementCases, ReturnsShownAmountsLabelsAndDealerChips) {
    const SettlementCase& c = GetParam();
    const Settlement s = Settlement::settle(c.outcome, c.stakes);
    EXPECT_EQ(s.totalWinnings(), c.totalWinnings) << s.totalWinnings().toString();
    EXPECT_EQ(s.hasWin(), c.hasWin);
    // Only the listed steps are compared; a wrong amount on another spot shows up only through the
    // totals above.
    for (const ExpectedStep& e : c.steps) {
        SCOPED_TRACE("spot " + std::to_string(e.spot));
        const SettlementStep* step = stepFor(s, e.spot);
        // An assertion rather than an expectation, because the lines below read through the
        // pointer.
        ASSERT_NE(step, nullptr);
        EXPECT_EQ(step->won, e.won);
        EXPECT_EQ(step->move, e.move);
        EXPECT_EQ(step->returned, e.returned) << step->returned.toString();
        EXPECT_EQ(step->shown, e.shown) << step->shown.toString();
        EXPECT_EQ(step->label, e.label);
        EXPECT_EQ(step->dealerChips, e.dealerChips) << step->dealerChips.toString();
        EXPECT_EQ(step->stackTotal, e.stackTotal) << step->stackTotal.toString();
    }
}

const auto WIN = StackMove::RETURN_AFTER_PAYOUT;
// Also the expected move of a spot that holds no stake and did not win; such a spot still has a
// step, returning 0.
const auto LOSE = StackMove::TO_DEALER;
const auto PUSH = StackMove::RETURN_AT_ONCE;

// The rows imply 0.95 to 1 on Banker, 8 to 1 on a tie and 10 to 1 on a pair. Banker on 10 wins
// 9.5, making 19.5, and returns 19; a pair on 500 wins 5'000 and returns 5'500. The names become
// test names, so each must be unique and made of letters and digits only.
INSTANTIATE_TEST_SUITE_P(
    Settlement, SettlementCases,
    testing::Values(
        SettlementCase{"BankerWinOnTenDropsTheHalfCredit",
                       outcome(ResultCode::BANKER),
                       stakesOf({{BET_CHOICE_BANKER, 10}}),
                       19,
                       true,
                       {{BET_CHOICE_BANKER, true, WIN, 19, Decimal(95, 1), Decimal(19), 10, 20}}},
        SettlementCase{"BankerWinOnTenThousand",
                       outcome(ResultCode::BANKER),
                       stakesOf({{BET_CHOICE_BANKER, 10'000}}),
                       19'500,
                       true,
                       {{BET_CHOICE_BANKER, true, WIN, 19'500, 9'500, Decimal(19'500), 9'500, 19'500}}},
        SettlementCase{"BankerDealerChipsOnSmallStakeRoundUpToAChip",
                       outcome(ResultCode::BANKER),
                       stakesOf({{BET_CHOICE_BANKER, 100}, {BET_CHOICE_PLAYER, 300}}),
                       195,
                       true,
                       {{BET_CHOICE_BANKER, true, WIN, 195, 95, Decimal(195), 100, 200},
                        {BET_CHOICE_PLAYER, false, LOSE, 0},
                        {BET_CHOICE_DRAW, false, LOSE, 0}}},
        SettlementCase{"PlayerWinPaysEvenMoney",
                       outcome(ResultCode::PLAYER),
                       stakesOf({{BET_CHOICE_PLAYER, 700}, {BET_CHOICE_DRAW, 100}}),
                       1'400,
                       true,
                       {{BET_CHOICE_PLAYER, true, WIN, 1'400, 700, Decimal(1'400), 700, 1'400},
                        {BET_CHOICE_BANKER, false, LOSE, 0},
                        {BET_CHOICE_DRAW, false, LOSE, 0}}},
        SettlementCase{"TiePaysEightToOneAndPushesTheBanker",
                       outcome(ResultCode::DRAW),
                       stakesOf({{BET_CHOICE_BANKER, 1'000}, {BET_CHOICE_DRAW, 100}}),
                       1'900,
                       true,
                       {{BET_CHOICE_DRAW, true, WIN, 900, 800, Decimal(900), 800, 900},
                        {BET_CHOICE_BANKER, false, PUSH, 1'000},
                        {BET_CHOICE_PLAYER, false, PUSH, 0}}},
        SettlementCase{"TieWithoutTieStakeOnlyPushes",
                       outcome(ResultCode::DRAW),
                       stakesOf({{BET_CHOICE_BANKER, 1'000}}),
                       1'000,
                       false,
                       {{BET_CHOICE_BANKER, false, PUSH, 1'000}}},
        SettlementCase{"TiePushLeavesSideStakesOut",
                       outcome(ResultCode::DRAW),
                       stakesOf({{BET_CHOICE_PLAYER, 200},
                                 {BET_CHOICE_PLAYER_PAIR, 100},
                                 {BET_CHOICE_BANKER_PAIR, 100},
                                 {BET_CHOICE_SIDEBET, 500}}),
                       200,
                       false,
                       {{BET_CHOICE_PLAYER, false, PUSH, 200}, {BET_CHOICE_BANKER, false, PUSH, 0}}},
        SettlementCase{"PlayerPairPaysWhileTheBankerWins",
                       outcome(ResultCode::BANKER, false, true),
                       stakesOf({{BET_CHOICE_PLAYER, 1'000}, {BET_CHOICE_PLAYER_PAIR, 500}}),
                       5'500,
                       true,
                       {{BET_CHOICE_PLAYER_PAIR, true, WIN, 5'500, 5'000, Decimal(5'500), 5'000, 5'500},
                        {BET_CHOICE_BANKER_PAIR, false, LOSE, 0},
                        {BET_CHOICE_PLAYER, false, LOSE, 0}}},
        SettlementCase{"BothPairs",
                       outcome(ResultCode::PLAYER, false, true, true),
                       stakesOf({{BET_CHOICE_PLAYER_PAIR, 100}, {BET_CHOICE_BANKER_PAIR, 200}}),
                       3'300,
                       true,
                       {{BET_CHOICE_BANKER_PAIR, true, WIN, 2'200, 2'000, Decimal(2'200), 2'000, 2'200}}},
        SettlementCase{"PairWithoutStakeIsNoWin",
                       outcome(ResultCode::PLAYER, false, true, true),
                       stakesOf({{BET_CHOICE_BANKER, 100}}),
                       0,
                       false,
                       {{BET_CHOICE_PLAYER_PAIR, false, LOSE, 0}}},
        // At 1.75 to 1 the stake must be 2,000,000 for both its label and its dealer chips to reach the cap.
        SettlementCase{"NaturalSideBetCapsItsLabelAndDealerChipsNotItsReturn",
                       outcome(ResultCode::PLAYER, true),
                       stakesOf({{BET_CHOICE_SIDEBET, 2'000'000}}),
                       5'500'000,
                       true,
                       {{BET_CHOICE_SIDEBET, true, WIN, 5'500'000, 3'500'000, Decimal(2'000'000), 2'000'000, 0}}},
        SettlementCase{"NaturalSideBetBelowTheCap",
                       outcome(ResultCode::DRAW, true),
                       stakesOf({{BET_CHOICE_SIDEBET, 1'000}}),
                       2'750,
                       true,
                       {{BET_CHOICE_SIDEBET, true, WIN, 2'750, 1'750, Decimal(2'750), 1'750, 0}}},
        SettlementCase{"NaturalSideBetLostKeepsItsLabel",
                       outcome(ResultCode::BANKER),
                       stakesOf({{BET_CHOICE_SIDEBET, 600}}),
                       0,
                       false,
                       {{BET_CHOICE_SIDEBET, false, LOSE, 0, 0, Decimal(600)}}},
        // A fractional side stake must not turn the push into a charge.
        SettlementCase{"TiePushNeverNegative",
                       outcome(ResultCode::DRAW),
                       stakesOf({{BET_CHOICE_SIDEBET, Decimal(5, 1)}}),
                       0,
                       false,
                       {{BET_CHOICE_PLAYER, false, PUSH, 0}, {BET_CHOICE_BANKER, false, PUSH, 0}}}),
    [](const testing::TestParamInfo<SettlementCase>& info) { return info.param.name; });

// The side bet and the two pairs come first, as 5, 3, 4, whatever the result. Of the three main
// spots the winning one leads and the other two follow in ascending number.
TEST(SettlementTest, StepsFollowTheTableOrder) {
    const Stakes all = stakesOf({{0, 100}, {1, 100}, {2, 100}, {3, 100}, {4, 100}, {5, 100}});
    const std::vector<std::int32_t> playerWin = {5, 3, 4, 0, 1, 2};
    const std::vector<std::int32_t> bankerWin = {5, 3, 4, 1, 0, 2};
    const std::vector<std::int32_t> tie = {5, 3, 4, 2, 0, 1};
    for (const auto& [result, order] : {std::pair{ResultCode::PLAYER, playerWin},
                                        std::pair{ResultCode::BANKER, bankerWin}, std::pair{ResultCode::DRAW, tie}}) {
        const Settlement s = Settlement::settle(outcome(result), all);
        std::vector<std::int32_t> spots;
        for (const SettlementStep& step : s) spots.push_back(step.spot);
        // Comparing whole lists also catches a step that is missing, repeated or extra.
        EXPECT_EQ(spots, order) << static_cast<int>(result);
    }
}

// The winnings leave the stake out: 200 at 1.75 to 1 gives 350, not 550. A lost bet reports 0, not
// a negative amount.
TEST(SettlementTest, NaturalWinnerIsReportedWithItsWinnings) {
    const Settlement won = Settlement::settle(outcome(ResultCode::BANKER, true), stakesOf({{5, 200}}));
    EXPECT_TRUE(won.naturalSideBetWon());
    EXPECT_EQ(won.sideBetWinnings(), 350);
    const Settlement lost = Settlement::settle(outcome(ResultCode::BANKER, false), stakesOf({{5, 200}}));
    EXPECT_FALSE(lost.naturalSideBetWon());
    EXPECT_EQ(lost.sideBetWinnings(), 0);
}

// The natural side bet at its shipped ratio and at tuned ones: what it returns
// (the stake included, a fraction of a credit dropped), shows and labels.
struct NaturalCase {
    const char* name;
    bool natural;
    Decimal stake;
    // Winnings for each credit staked, the stake not counted: 9 turns 300 into 2'700 won and 3'000
    // returned.
    Decimal toOne;
    Decimal returned;
    // Whole credits here, unlike Banker's 9.5: a stake of 10 wins 17.5 and shows 17.
    Decimal shown;
    // The amount returned when the bet wins, but the stake itself when it loses, as with the lost
    // 500.
    Decimal label;
};

void PrintTo(const NaturalCase& c, std::ostream* out) { *out << c.name; }

class NaturalBetCases : public testing::TestWithParam<NaturalCase> {};

// Runs each case under all three results with the same expectations, since only the natural
// decides this bet. The step, the return by spot and the side bet's own report must agree on the
// amounts.
TEST_P(NaturalBetCases, PaysItsRatioWithTheFractionDropped) {
    const NaturalCase& c = GetParam();
    for (const ResultCode result : {ResultCode::PLAYER, ResultCode::BANKER, ResultCode::DRAW}) {
        TablePayouts payouts;
        payouts.naturalToOne = c.toOne;
        const Settlement s = Settlement::settle(outcome(result, c.natural), stakesOf({{BET_CHOICE_SIDEBET, c.stake}}),
                                                payouts);
        const SettlementStep* step = stepFor(s, BET_CHOICE_SIDEBET);
        ASSERT_NE(step, nullptr);
        // Taken from the return, not from the win shown: at a ratio of 0 the stake of 250 comes
        // back with nothing on top, and that still counts as won.
        const bool won = c.returned > Decimal();
        EXPECT_EQ(step->won, won) << static_cast<int>(result);
        EXPECT_EQ(step->returned, c.returned) << static_cast<int>(result);
        EXPECT_EQ(step->shown, c.shown) << static_cast<int>(result);
        EXPECT_EQ(step->label, std::optional<Decimal>(c.label)) << static_cast<int>(result);
        EXPECT_EQ(s.naturalSideBetWon(), won);
        EXPECT_EQ(s.sideBetWinnings(), c.shown);
        EXPECT_EQ(s.returnBySpot()[BET_CHOICE_SIDEBET], c.returned);
        // The chips equal the win shown only because these wins stay below the cap, and they are
        // checked only for a won bet.
        if (won) {
            EXPECT_EQ(step->dealerChips, c.shown);
        }
    }
}

// One credit at 1.75 to 1 wins 1 after the fraction is dropped and returns 2; four credits win
// exactly 7 and return 11.
INSTANTIATE_TEST_SUITE_P(
    SettlementTest, NaturalBetCases,
    testing::Values(NaturalCase{"HundredAtTheShippedRatio", true, 100, Decimal(175, 2), 275, 175, 275},
                    NaturalCase{"FourGivesWholeCredits", true, 4, Decimal(175, 2), 11, 7, 11},
                    NaturalCase{"TenDropsHalfACredit", true, 10, Decimal(175, 2), 27, 17, 27},
                    NaturalCase{"OneCreditWinsLessThanOne", true, 1, Decimal(175, 2), 2, 1, 2},
                    NaturalCase{"NoNaturalLosesTheStake", false, 500, Decimal(175, 2), 0, 0, 500},
                    NaturalCase{"TunedToNineToOne", true, 300, 9, 3'000, 2'700, 3'000},
                    NaturalCase{"TunedToEvenMoney", true, 250, 1, 500, 250, 500},
                    NaturalCase{"TunedToNothingReturnsTheStake", true, 250, 0, 250, 0, 250}),
    [](const testing::TestParamInfo<NaturalCase>& info) { return std::string(info.param.name); });

// Checks the default twice, as a value and through a settlement given no payouts, so both must
// change together if the ratio does.
TEST(SettlementTest, TheShippedRatioIsOneSeventyFiveToOne) {
    EXPECT_EQ(TablePayouts{}.naturalToOne, Decimal(175, 2));
    EXPECT_EQ(Settlement::settle(outcome(ResultCode::PLAYER, true), stakesOf({{BET_CHOICE_SIDEBET, 100}}))
                  .totalWinnings(),
              275);
}

TEST(SettlementTest, TotalBetGivenByTheTableDecidesThePush) {
    // The push is the whole part of the table's total less the other stakes.
    const Stakes stakes = stakesOf({{BET_CHOICE_PLAYER, Decimal(2505, 1)}, {BET_CHOICE_DRAW, 100}});
    // The third argument is the table's total here, where other tests pass payouts. 350.5 less the
    // 100 on the tie leaves 250.5, so 250 is pushed.
    const Settlement s = Settlement::settle(outcome(ResultCode::DRAW), stakes, Decimal(3505, 1));
    EXPECT_EQ(s.returnBySpot()[BET_CHOICE_PLAYER], 250);
    // The tie's 100 returns 900 at 8 to 1, and the pushed 250 is added to the same total.
    EXPECT_EQ(s.totalWinnings(), 900 + 250);
}
