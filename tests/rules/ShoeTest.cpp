/*
 * Checks the eight-deck shoe: when it reshuffles, how many cards it burns, and that no card comes
 * out twice. Two counts run through the tests, the cards left in the deck and totalCards; they
 * agree after draws and burns but part when cards are taken before being shown. The random seeds
 * are fixed, so each run sees the same shuffles.
 */
#include <gtest/gtest.h>

#include <set>

#include "rules/HandRules.h"
#include "rules/Shoe.h"

TEST(ShoeTest, ReshufflesAtSixCardsLeftNotAtSeven) {
    base::Random random(1);
    Shoe shoe(random);
    shoe.fill();
    EXPECT_EQ(shoe.totalCards(), 416);
    for (int i = 0; i < 416 - 7; ++i) shoe.draw();
    // Raises the game number to 1, so that the 0 after the reshuffle proves a reset.
    shoe.countRound();
    EXPECT_FALSE(shoe.reshuffleIfLow());
    EXPECT_EQ(shoe.totalCards(), 7);
    EXPECT_EQ(shoe.gameNo(), 1);

    shoe.draw();
    EXPECT_TRUE(shoe.reshuffleIfLow());
    EXPECT_EQ(shoe.totalCards(), 416);
    EXPECT_EQ(shoe.deck().count(), 416);
    EXPECT_EQ(shoe.gameNo(), 0);
}

TEST(ShoeTest, BurnCountFollowsTheFirstCard) {
    struct Case {
        std::int32_t card;
        std::int32_t burn;
    };
    // The burn is card % 13 + 1, capped at 10: card 53 has remainder 1 and burns 2, card 415 has
    // remainder 12 and burns 10.
    const Case cases[] = {{0, 1}, {13, 1}, {6, 7}, {8, 9}, {9, 10}, {12, 10}, {415, 10}, {1 + 52, 2}};
    for (const Case& c : cases) EXPECT_EQ(Shoe::burnCount(c.card), c.burn) << c.card;
}

TEST(ShoeTest, QuickBurnCountsEveryBurnedCardOffTheShoe) {
    base::Random random(21);
    Shoe shoe(random);
    shoe.fill();
    for (int i = 0; i < 20; ++i) {
        const std::int32_t before = shoe.totalCards();
        const Shoe::Burn burn = shoe.burnQuick();
        EXPECT_EQ(burn.count, Shoe::burnCount(burn.firstCard));
        EXPECT_TRUE(shoe.deck().isUsed(burn.firstCard));
        // The first card leaves the shoe on top of the burn count, so a count of 10 costs 11
        // cards.
        EXPECT_EQ(shoe.totalCards(), before - (burn.count + 1));
        EXPECT_EQ(shoe.deck().count(), shoe.totalCards());
        if (shoe.totalCards() < 20) break;
    }
}

TEST(ShoeTest, NoCardIsDealtTwiceWithinAShoe) {
    base::Random random(42);
    Shoe shoe(random);
    shoe.fill();
    const Shoe::Burn burn = shoe.burnQuick();
    std::set<std::int32_t> seen;
    auto draw = [&] {
        const std::int32_t card = shoe.draw();
        EXPECT_TRUE(card >= 0 && card < Shoe::NUM_CARDS);
        EXPECT_TRUE(seen.insert(card).second) << "card " << card << " dealt twice";
        return card;
    };
    int rounds = 0;
    // A round starts with at least seven cards left and needs at most six, so it cannot run dry
    // halfway.
    while (!shoe.needsReshuffle()) {
        HandRules::dealRound(draw);
        ++rounds;
    }
    EXPECT_GT(rounds, 70);
    // Burned cards never pass through the draw lambda, so they are added separately.
    EXPECT_EQ(burn.count + 1 + static_cast<std::int32_t>(seen.size()) + shoe.deck().count(), Shoe::NUM_CARDS);
    EXPECT_LE(shoe.deck().count(), Shoe::RESHUFFLE_AT_OR_BELOW);

    // Every card is back after the reshuffle.
    ASSERT_TRUE(shoe.reshuffleIfLow());
    std::set<std::int32_t> all;
    for (int i = 0; i < Shoe::NUM_CARDS; ++i) all.insert(shoe.draw());
    EXPECT_EQ(all.size(), 416u);
}

TEST(ShoeTest, ATakenCardLeavesTheCountOnlyWhenShown) {
    base::Random random(3);
    Shoe shoe(random);
    shoe.fill();
    // A whole round taken at once: the deck has lost its cards, the count not yet.
    const DealtRound round = HandRules::dealRound([&] { return shoe.take(); });
    // Third cards make this vary from four to six; cardShown must be called once for each card
    // taken before the counts agree again.
    const std::int32_t taken = round.playerCardCount + round.bankerCardCount;
    EXPECT_EQ(shoe.deck().count(), Shoe::NUM_CARDS - taken);
    EXPECT_EQ(shoe.totalCards(), Shoe::NUM_CARDS);
    for (std::int32_t i = 0; i < taken; ++i) shoe.cardShown();
    EXPECT_EQ(shoe.totalCards(), shoe.deck().count());
}
