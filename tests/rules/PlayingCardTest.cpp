/*
 * Checks how a card index becomes a rank, suit, sprite names, colour and baccarat score, and what
 * a negative index does. Every case goes through setCard first, since the other calls read the
 * card it stored.
 */
#include <gtest/gtest.h>

#include "base/Log.h"
#include "rules/PlayingCard.h"

TEST(PlayingCardTest, CardIndexGivesRankSuitAndLook) {
    struct Case {
        std::int32_t index;
        std::string_view label;
        std::string_view suitSprite;
        std::string center;
        CardColor color;
        std::int32_t score;
    };
    const CardColor red{1, 0, 0, 1};
    const CardColor black{0, 0, 0, 1};
    // The rank is the index modulo 13 and the suit is the index divided by 13, modulo 4, in the
    // order diamond, club, heart, spade. For 415 that is 12 and 31 % 4 = 3, the king of spades.
    // Only J, Q and K have a picture in the centre; other ranks repeat the suit sprite.
    const Case cases[] = {
        {0, "A", "diamond", "diamond", red, 1},
        {24, "Q", "club", "queen_club", black, 0},
        {37, "Q", "heart", "queen_heart", red, 0},
        {415, "K", "spade", "king_spade", black, 0},
        {9 + 26, "10", "heart", "heart", red, 0},
        {10 + 39, "J", "spade", "jack_spade", black, 0},
        {52 + 8, "9", "diamond", "diamond", red, 9},  // second deck: the deck number plays no part
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        PlayingCard card;
        card.setCard(c.index);
        EXPECT_EQ(card.faceValueLabel(), c.label);
        EXPECT_EQ(card.suitSpriteName(), c.suitSprite);
        EXPECT_EQ(card.centerSpriteName(), c.center);
        EXPECT_EQ(card.suitColor(), c.color);
        EXPECT_EQ(card.baccaratScore(), c.score);
    }
}

TEST(PlayingCardTest, NegativeIndexIsLoggedAndShowsCardZero) {
    base::LogCapture log;
    PlayingCard card;
    // Card 40 has rank 1 and suit 3, so the zeros below show that the bad index replaced the
    // earlier card rather than leaving it in place.
    card.setCard(40);
    card.setCard(-3);
    EXPECT_EQ(card.faceValue(), 0);
    EXPECT_EQ(card.suit(), 0);
    EXPECT_TRUE(log.containsSubstring("negative"));
}
