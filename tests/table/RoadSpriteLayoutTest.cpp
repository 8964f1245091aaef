/*
 * Turns marks in a GameHistory into sprite descriptions and checks their names, positions, sizes
 * and depths against written values. No engine is needed: a sequence is played into the history,
 * and RoadSpriteLayout computes a list for each road from it. Positions follow a grid of 16.78 by
 * 16.82 from each road's own origin, with y falling row by row, and the derived roads use half of
 * those steps.
 */
#include "table/RoadSpriteLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Log.h"
#include "rules/RoadSequence.h"

namespace {

// Leaves out colour and key, which the tests check on their own where they matter.
struct Expected {
    std::string sprite;
    float x;
    float y;
    float scale;
    int depth;
};

void expectSprites(const std::vector<RoadSprite>& actual, const std::vector<Expected>& expected,
                   const char* what) {
    // Stops here on a wrong count, as the loop indexes both lists.
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actual[i].sprite, expected[i].sprite) << what << " " << i;
        // Positions are sums of float steps and get a small tolerance, while scales and depths are
        // set values and must match exactly.
        EXPECT_NEAR(actual[i].position.x, expected[i].x, 1e-3) << what << " " << i;
        EXPECT_NEAR(actual[i].position.y, expected[i].y, 1e-3) << what << " " << i;
        EXPECT_EQ(actual[i].scale, expected[i].scale) << what << " " << i;
        EXPECT_EQ(actual[i].depth, expected[i].depth) << what << " " << i;
    }
}

TEST(RoadSpriteLayoutTest, EveryMarkGetsItsSpriteScaleDepthAndCell) {
    base::LogCapture quiet;
    GameHistory history;
    // Five rounds: a Banker natural with both pairs, a tie, a Player natural, a plain Player and a
    // Banker.
    roadtest::play(history, "Bpbn T Pn P B");

    expectSprites(RoadSpriteLayout::beads(history.beadPlate()),
                  {{"red_dot", -256.5f, 176.5f, 13.5f, 20},
                   {"green_dot", -256.5f, 176.5f - 16.82f, 13.5f, 20},
                   {"blue_dot", -256.5f, 176.5f - 2 * 16.82f, 13.5f, 20},
                   {"blue_dot", -256.5f, 176.5f - 3 * 16.82f, 13.5f, 20},
                   {"red_dot", -256.5f, 176.5f - 4 * 16.82f, 13.5f, 20}},
                  "beads");
    // Only the first and third rounds are naturals, so the markers sit at rows 0 and 2. Their
    // depth of 19 puts them behind the dots, and at 18 wide they show around a dot of 13.5.
    const auto markers = RoadSpriteLayout::beadNaturalMarkers(history.beadPlate());
    expectSprites(markers,
                  {{"natural_icon", -256.5f, 176.5f, 18.0f, 19},
                   {"natural_icon", -256.5f, 176.5f - 2 * 16.82f, 18.0f, 19}},
                  "natural markers");
    EXPECT_EQ(markers[0].colour, (RoadColour{0.6862745f, 0.5294118f, 0.0f, 1.0f}));

    // The tie gets no circle, so five rounds give four. The two Players share the second column,
    // one row apart.
    expectSprites(RoadSpriteLayout::bigRoadCircles(history.bigRoad()),
                  {{"red_circle", -256.5f, 64.0f, 13.5f, 20},
                   {"blue_circle", -256.5f + 16.78f, 64.0f, 13.5f, 20},
                   {"blue_circle", -256.5f + 16.78f, 64.0f - 16.82f, 13.5f, 20},
                   {"red_circle", -256.5f + 2 * 16.78f, 64.0f, 13.5f, 20}},
                  "circles");
    // Marks are listed cell by cell. The first cell holds both pair dots, a quarter cell from the
    // centre on opposite corners, then the natural's dot and the slash for the tie that followed
    // it. The third circle onward has nothing to add.
    expectSprites(RoadSpriteLayout::bigRoadDrawPairNatural(history.bigRoad()),
                  {{"blue_dot_small", -256.5f + 16.78f / 4, 64.0f - 16.82f / 4, 6.0f, 21},
                   {"red_dot_small", -256.5f - 16.78f / 4, 64.0f + 16.82f / 4, 6.0f, 21},
                   {"yellow_dot", -256.5f, 64.0f, 7.0f, 21},
                   {"green_slash", -256.5f, 63.5f, 16.0f, 20},
                   {"yellow_dot", -256.5f + 16.78f, 64.0f, 7.0f, 21}},
                  "ties, pairs and naturals");

    // The big eye boy has two marks by now, on half cells.
    expectSprites(RoadSpriteLayout::derivedRoad(history.bigEyeBoy(), GameHistory::BIG_EYE_BOY),
                  {{"blue_circle2", -260.5f, -44.0f, 6.5f, 20},
                   {"blue_circle2", -260.5f, -44.0f - 16.82f / 2, 6.5f, 20}},
                  "big eye boy");
}

TEST(RoadSpriteLayoutTest, DerivedRoadsUseTheirOwnOffsetsAndLooks) {
    base::LogCapture quiet;
    GameHistory history;
    roadtest::play(history, "BBPPBBBPPBB");
    const auto small = RoadSpriteLayout::derivedRoad(history.smallRoad(), GameHistory::SMALL_ROAD);
    ASSERT_FALSE(small.empty());
    // Small road and cockroach marks share the starting height of -106, but their columns begin at
    // -261.25 and -7.25, side by side.
    EXPECT_EQ(small[0].sprite, "red_dot_small");
    EXPECT_NEAR(small[0].position.x, -261.25f, 1e-3);
    EXPECT_NEAR(small[0].position.y, -106.0f, 1e-3);
    EXPECT_EQ(small[0].scale, 6.0f);
    const auto cockroach = RoadSpriteLayout::derivedRoad(history.cockroach(), GameHistory::COCKROACH);
    ASSERT_FALSE(cockroach.empty());
    EXPECT_EQ(cockroach[0].sprite, "red_slash");
    EXPECT_NEAR(cockroach[0].position.x, -7.25f, 1e-3);
    EXPECT_EQ(cockroach[0].scale, 6.5f);
    // Each sprite's key is the id of the mark it stands for, so the cell is looked up by id and
    // not by list position. A mark at column 2, row 1 would lie at x -7.25 + 16.78 = 9.53 and y
    // -106 - 8.41 = -114.41.
    for (const RoadSprite& sprite : cockroach) {
        const DerivedRoad::Cell* cell = nullptr;
        for (const auto& c : history.cockroach().marks())
            if (c.id == sprite.key) cell = &c;
        ASSERT_NE(cell, nullptr);
        EXPECT_NEAR(sprite.position.x, -7.25f + cell->col * 16.78f / 2, 1e-3);
        EXPECT_NEAR(sprite.position.y, -106.0f - cell->row * 16.82f / 2, 1e-3);
    }
    // The first argument picks the road's shape, circle, dot or slash; the second gives red for
    // true and blue for false.
    EXPECT_EQ(RoadSpriteLayout::predictionSprite(0, true), "red_circle");
    EXPECT_EQ(RoadSpriteLayout::predictionSprite(1, false), "blue_dot");
    EXPECT_EQ(RoadSpriteLayout::predictionSprite(2, true), "red_slash");
}

}  // namespace
