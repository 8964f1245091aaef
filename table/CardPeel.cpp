#include "table/CardPeel.h"

#include <algorithm>
#include <cmath>

PeelEdge CardPeel::edgeNearest(engine::Vec2 press, engine::Vec2 cardSize) {
    // Distances to the edges as shares of the card's half sizes, so that a
    // press in a corner goes to the edge it is relatively nearer.
    const float halfW = std::max(cardSize.x * 0.5f, 1e-3f);
    const float halfH = std::max(cardSize.y * 0.5f, 1e-3f);
    const float toSide = 1.0f - std::abs(press.x) / halfW;
    const float toEnd = 1.0f - std::abs(press.y) / halfH;
    if (toEnd <= toSide) return press.y < 0 ? PeelEdge::Bottom : PeelEdge::Top;
    return press.x < 0 ? PeelEdge::Left : PeelEdge::Right;
}

float CardPeel::fraction(PeelEdge edge, engine::Vec2 press, engine::Vec2 now, engine::Vec2 cardSize) {
    float travel = 0;
    float length = 1;
    switch (edge) {
        case PeelEdge::Bottom: travel = now.y - press.y; length = cardSize.y; break;
        case PeelEdge::Top: travel = press.y - now.y; length = cardSize.y; break;
        case PeelEdge::Left: travel = now.x - press.x; length = cardSize.x; break;
        case PeelEdge::Right: travel = press.x - now.x; length = cardSize.x; break;
    }
    return std::clamp(travel / std::max(length, 1e-3f), 0.0f, 1.0f);
}
