// The betting state's limits, without a table: the credit limit with the side
// stake left out, Player and Banker excluding each other, the bet-all amount,
// and a new betting phase keeping the stakes for rebet.
#include "table/TableBets.h"

#include <gtest/gtest.h>

using base::Decimal;

namespace {

TEST(TableBetsTest, TheCreditLimitLeavesTheSideStakeOut) {
    struct Case {
        std::int64_t credits, player, side, tap;
        bool exceeds;
    };
    const Case cases[] = {
        {1'000, 0, 0, 1'000, false},    // exactly the credits
        {1'000, 0, 0, 1'100, true},
        {1'000, 900, 0, 100, false},
        {1'000, 900, 0, 500, true},
        {1'000, 900, 600, 100, false},  // the side stake shrinks to fit, so it does not count
        {99, 0, 0, 100, true},
    };
    for (const Case& c : cases) {
        TableBets bets;
        bets.playerBetAmount[BET_CHOICE_PLAYER] = c.player;
        bets.playerBetAmount[BET_CHOICE_SIDEBET] = c.side;
        bets.totalBet = Decimal(c.player) + Decimal(c.side);
        EXPECT_EQ(bets.exceeds(c.credits, c.tap), c.exceeds) << c.credits << " " << c.player << " " << c.tap;
        EXPECT_EQ(bets.sideBetRoom(c.credits), Decimal(c.credits) - Decimal(c.player));
    }
}

TEST(TableBetsTest, PlayerAndBankerExcludeEachOtherAndNothingElse) {
    TableBets bets;
    for (int spot = 0; spot < BET_CHOICES_NUMBER; ++spot) EXPECT_FALSE(bets.isExcluded(spot)) << spot;
    bets.playerBetAmount[BET_CHOICE_PLAYER] = 100;
    EXPECT_TRUE(bets.isExcluded(BET_CHOICE_BANKER));
    EXPECT_FALSE(bets.isExcluded(BET_CHOICE_PLAYER));
    EXPECT_FALSE(bets.isExcluded(BET_CHOICE_DRAW));
    bets.playerBetAmount[BET_CHOICE_PLAYER] = 0;
    bets.playerBetAmount[BET_CHOICE_BANKER] = 100;
    EXPECT_TRUE(bets.isExcluded(BET_CHOICE_PLAYER));
    EXPECT_FALSE(bets.isExcluded(BET_CHOICE_BANKER_PAIR));
}

TEST(TableBetsTest, BetAllStakesTheCreditsRoundedDownToTensAndAtLeastTen) {
    struct Case {
        std::int64_t credits, bet;
    };
    for (const Case c : {Case{1'234, 1'230}, Case{10, 10}, Case{9, 10}, Case{0, 10}, Case{100'005, 100'000}})
        EXPECT_EQ(TableBets::maxBet(c.credits), c.bet) << c.credits;
}

TEST(TableBetsTest, ANewBettingPhaseKeepsTheStakesForRebetAndTheDoubleFollowsTheCredits) {
    TableBets bets;
    bets.playerBetAmount[BET_CHOICE_BANKER] = 1'000;
    bets.playerBetAmount[BET_CHOICE_DRAW] = 100;
    bets.totalBet = 1'100;
    EXPECT_TRUE(bets.doubleGreyed(2'199));
    EXPECT_FALSE(bets.doubleGreyed(2'200));
    bets.keepForRebet();
    EXPECT_EQ(bets.totalBet, 0);
    EXPECT_EQ(bets.prevTotalBet, 1'100);
    EXPECT_EQ(bets.rebetTotal(), 1'100);
    EXPECT_EQ(bets.playerRebetAmount[BET_CHOICE_BANKER], 1'000);
    for (const Decimal& stake : bets.playerBetAmount) EXPECT_EQ(stake, 0);
    // Nothing staked: the double is greyed whatever the credits.
    EXPECT_TRUE(bets.doubleGreyed(1'000'000));
}

}  // namespace
