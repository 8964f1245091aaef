#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "rules/BaccaratOdds.h"
#include "rules/Shoe.h"
#include "table/OddsWindow.h"
#include "table/ShoeOdds.h"

TEST(ShoeOddsTest, FollowTheCardsLeftAsTheShoeIsDealt) {
    engine::Engine engine;  // a fresh session: nothing computed yet
    base::Random random(31);
    Shoe shoe(random);
    shoe.fill();
    const auto& full = ShoeOdds::fullShoe();
    ASSERT_TRUE(ShoeOdds::ofShoe(shoe));
    EXPECT_DOUBLE_EQ((*ShoeOdds::ofShoe(shoe))[BET_CHOICE_BANKER].probability, full[BET_CHOICE_BANKER].probability);

    // Every card dealt changes what is left, and the figures are those of exactly those cards.
    for (int dealt = 0; dealt < 60; ++dealt) shoe.draw();
    const BaccaratOdds::Composition left = shoe.cardsLeftByRank();
    std::int64_t cards = 0;
    for (const std::int64_t count : left) cards += count;
    EXPECT_EQ(cards, shoe.deck().count());
    const ShoeOdds::Spots expected = ShoeOdds::spotsOf(*BaccaratOdds::compute(left), TablePayouts{});
    const auto& got = ShoeOdds::ofShoe(shoe);
    ASSERT_TRUE(got);
    for (int spot = 0; spot < BET_CHOICES_NUMBER; ++spot) {
        EXPECT_DOUBLE_EQ((*got)[spot].probability, expected[spot].probability) << spot;
        EXPECT_DOUBLE_EQ((*got)[spot].returned, expected[spot].returned) << spot;
    }
    EXPECT_NE((*got)[BET_CHOICE_DRAW].probability, full[BET_CHOICE_DRAW].probability);

    // Too few cards to deal a round: no figures, and no crash.
    while (shoe.deck().count() > 5) shoe.draw();
    EXPECT_FALSE(ShoeOdds::ofShoe(shoe));
}

TEST(ShoeOddsTest, PercentagesShowTwoDecimalsAsTheyAre) {
    const struct {
        double share;
        const char* text;
    } cases[] = {{0.458597, "45.86%"}, {3.430491, "343.05%"}, {0, "0.00%"}, {0.98942, "98.94%"}, {-0.0125, "-1.25%"}};
    // 0.458597 is 45.8597 percent and rounds to 45.86%; shares above one or below zero are not
    // clamped.
    for (const auto& c : cases) EXPECT_EQ(OddsWindow::percent(c.share), c.text) << c.share;
}
