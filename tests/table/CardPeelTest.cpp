// Peeling a squeezed card: which edge a press takes it by (a corner counts for
// the nearer edge) and how far the finger's travel has opened it.
#include "table/CardPeel.h"

#include <gtest/gtest.h>

namespace {

constexpr engine::Vec2 CARD = {100, 140};

TEST(CardPeelTest, APressTakesTheCardByItsNearestEdge) {
    struct Case {
        engine::Vec2 press;
        PeelEdge edge;
    };
    const Case cases[] = {
        {{0, -65}, PeelEdge::Bottom}, {{0, 65}, PeelEdge::Top},     {{-45, 0}, PeelEdge::Left},
        {{45, 0}, PeelEdge::Right},   {{-40, -62}, PeelEdge::Bottom},  // a corner, nearer the bottom
        {{44, 50}, PeelEdge::Right},  // a corner, nearer the side
    };
    for (const Case& c : cases)
        EXPECT_EQ(CardPeel::edgeNearest(c.press, CARD), c.edge) << c.press.x << "," << c.press.y;
}

TEST(CardPeelTest, TheTravelTowardsTheOppositeEdgeOpensTheCard) {
    struct Case {
        PeelEdge edge;
        engine::Vec2 press, now;
        float fraction;
    };
    const Case cases[] = {
        {PeelEdge::Bottom, {0, -70}, {0, 0}, 0.5f},   {PeelEdge::Bottom, {0, -70}, {0, -90}, 0.0f},
        {PeelEdge::Bottom, {0, -70}, {5, 140}, 1.0f},  {PeelEdge::Top, {0, 70}, {0, 35}, 0.25f},
        {PeelEdge::Left, {-50, 0}, {0, 30}, 0.5f},     {PeelEdge::Right, {50, 0}, {-30, 0}, 0.8f},
        {PeelEdge::Right, {50, 0}, {60, 0}, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(CardPeel::fraction(c.edge, c.press, c.now, CARD), c.fraction, 1e-6f)
            << static_cast<int>(c.edge) << " to " << c.now.x << "," << c.now.y;
}

}  // namespace
