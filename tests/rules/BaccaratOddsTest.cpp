#include <gtest/gtest.h>

#include <array>
#include <vector>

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
    // The natural side bet at 1.75 to 1: 2.75 × 34.305 %, a house edge of 5.66 %.
    EXPECT_NEAR(returned[BET_CHOICE_SIDEBET].toDouble(), 2.75 * odds->probability(odds->naturalCount()), 1e-15);
    EXPECT_NEAR(returned[BET_CHOICE_SIDEBET].toDouble(), 0.9434, 5e-5);

    // A spot without a stake has no return to speak of.
    stakes[BET_CHOICE_DRAW] = 0;
    EXPECT_EQ(odds->expectedReturn(stakes)[BET_CHOICE_DRAW], 0);
}

TEST(BaccaratOddsTest, WholeDecksGivenAsCardsGiveTheDeckFigures) {
    for (const std::int32_t decks : {1, 8}) {
        const std::optional<BaccaratOdds> byDecks = BaccaratOdds::compute(decks);
        const std::optional<BaccaratOdds> byCards = BaccaratOdds::compute(BaccaratOdds::fullDecks(decks));
        ASSERT_TRUE(byDecks && byCards) << decks;
        EXPECT_EQ(byCards->decks(), decks);
        EXPECT_EQ(byCards->cards(), 52 * decks);
        EXPECT_EQ(byCards->total(), byDecks->total());
        for (std::int32_t i = 0; i < RoundOutcome::COUNT; ++i) {
            EXPECT_EQ(byCards->count(RoundOutcome::fromIndex(i)), byDecks->count(RoundOutcome::fromIndex(i))) << i;
        }
    }
}

// Every ordering of six of a dozen known cards, dealt through the hand rules one by
// one, against the counts the odds give for the same cards.
TEST(BaccaratOddsTest, ASmallShoeMatchesAPlainCountOfEveryOrdering) {
    BaccaratOdds::Composition cards{};
    cards[0] = 2;   // aces
    cards[2] = 1;   // a three
    cards[4] = 2;   // fives
    cards[6] = 1;   // a seven
    cards[7] = 1;   // an eight
    cards[8] = 2;   // nines
    cards[9] = 1;   // a ten
    cards[12] = 2;  // kings
    std::vector<std::int32_t> shoe;  // each card its own index, the copies of a rank in other suits
    for (std::int32_t rank = 0; rank < PlayingCard::NUM_FACE_VALUES; ++rank) {
        for (std::int64_t copy = 0; copy < cards[rank]; ++copy) {
            shoe.push_back(rank + PlayingCard::NUM_FACE_VALUES * static_cast<std::int32_t>(copy));
        }
    }
    ASSERT_EQ(shoe.size(), 12u);

    std::array<std::int64_t, RoundOutcome::COUNT> counted{};
    std::int64_t sequences = 0;
    std::array<std::int32_t, 6> picked{};
    std::array<bool, 12> used{};
    auto walk = [&](auto&& self, std::size_t depth) -> void {
        if (depth == picked.size()) {
            std::size_t next = 0;
            const DealtRound round = HandRules::dealRound([&] { return picked[next++]; });
            ++counted[round.outcome.index()];
            ++sequences;
            return;
        }
        for (std::size_t i = 0; i < shoe.size(); ++i) {
            if (used[i]) continue;
            used[i] = true;
            picked[depth] = shoe[i];
            self(self, depth + 1);
            used[i] = false;
        }
    };
    walk(walk, 0);

    const std::optional<BaccaratOdds> odds = BaccaratOdds::compute(cards);
    ASSERT_TRUE(odds);
    EXPECT_EQ(odds->decks(), 0);
    EXPECT_EQ(odds->total(), sequences);
    for (std::int32_t i = 0; i < RoundOutcome::COUNT; ++i) {
        EXPECT_EQ(odds->count(RoundOutcome::fromIndex(i)), counted[i]) << i;
    }
}

TEST(BaccaratOddsTest, ShoesThatCannotDealARoundGiveNothing) {
    BaccaratOdds::Composition five{};
    five[3] = 5;
    BaccaratOdds::Composition negative = BaccaratOdds::fullDecks(1);
    negative[0] = -1;
    BaccaratOdds::Composition tooMany{};
    tooMany[9] = BaccaratOdds::MAX_CARDS + 1;
    for (const BaccaratOdds::Composition& cards : {five, negative, tooMany}) {
        EXPECT_FALSE(BaccaratOdds::compute(cards));
    }
    // The fewest cards that deal a round: six fours give two natural eights, a tie every time.
    BaccaratOdds::Composition six{};
    six[3] = 6;
    const std::optional<BaccaratOdds> odds = BaccaratOdds::compute(six);
    ASSERT_TRUE(odds);
    EXPECT_EQ(odds->resultCount(ResultCode::DRAW), odds->total());
}
