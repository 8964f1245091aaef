#include <gtest/gtest.h>

#include "rules/BaccaratOdds.h"

TEST(BaccaratOddsTest, EightDecksGiveThePublishedCounts) {
    const std::optional<BaccaratOdds> odds = BaccaratOdds::compute(8);
    ASSERT_TRUE(odds);
    EXPECT_EQ(odds->resultCount(ResultCode::BANKER), 2'292'252'566'437'888);
    EXPECT_EQ(odds->resultCount(ResultCode::PLAYER), 2'230'518'282'592'256);
    EXPECT_EQ(odds->resultCount(ResultCode::DRAW), 475'627'426'473'216);
    EXPECT_EQ(odds->total(), 4'998'398'275'503'360);
}

TEST(BaccaratOddsTest, CountsAddUpToEverySixCardSequence) {
    for (const std::int32_t decks : {1, 2, 6, 24}) {
        const std::optional<BaccaratOdds> odds = BaccaratOdds::compute(decks);
        ASSERT_TRUE(odds) << decks;
        EXPECT_EQ(odds->resultCount(ResultCode::BANKER) + odds->resultCount(ResultCode::PLAYER) +
                      odds->resultCount(ResultCode::DRAW),
                  odds->total())
            << decks;
        // A pair of the first two cards of one hand: (4D - 1) / (52D - 1).
        EXPECT_NEAR(odds->probability(odds->playerPairCount()), (4.0 * decks - 1) / (52.0 * decks - 1), 1e-12);
        EXPECT_EQ(odds->playerPairCount(), odds->bankerPairCount());
    }
}

TEST(BaccaratOddsTest, DeckCountOutsideTheRangeGivesNothing) {
    EXPECT_FALSE(BaccaratOdds::compute(0));
    EXPECT_FALSE(BaccaratOdds::compute(BaccaratOdds::MAX_DECKS + 1));
}

TEST(BaccaratOddsTest, ReturnsMatchTheKnownHouseEdges) {
    const std::optional<BaccaratOdds> odds = BaccaratOdds::compute(8);
    ASSERT_TRUE(odds);
    Stakes stakes{};
    stakes.fill(100);
    const auto returned = odds->expectedReturn(stakes);
    // Eight decks: Banker 1.0579 %, Player 1.2351 %, Tie at 8 to 1 14.3596 %,
    // a pair at 10 to 1 returns 11 × 31/415.
    EXPECT_NEAR(returned[BET_CHOICE_BANKER].toDouble(), 1 - 0.010579, 1e-6);
    EXPECT_NEAR(returned[BET_CHOICE_PLAYER].toDouble(), 1 - 0.012351, 1e-6);
    EXPECT_NEAR(returned[BET_CHOICE_DRAW].toDouble(), 1 - 0.143596, 1e-6);
    EXPECT_NEAR(returned[BET_CHOICE_PLAYER_PAIR].toDouble(), 11.0 * 31 / 415, 1e-15);
    EXPECT_EQ(returned[BET_CHOICE_PLAYER_PAIR], returned[BET_CHOICE_BANKER_PAIR]);
    EXPECT_NEAR(returned[BET_CHOICE_SIDEBET].toDouble(), 10 * odds->probability(odds->naturalCount()), 1e-15);

    // A spot without a stake has no return to speak of.
    stakes[BET_CHOICE_DRAW] = 0;
    EXPECT_EQ(odds->expectedReturn(stakes)[BET_CHOICE_DRAW], 0);
}
