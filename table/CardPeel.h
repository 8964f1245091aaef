// How far a squeezed card is peeled open by a finger: the edge it was taken by
// (the one nearest the press; a corner counts for the nearer of its two edges)
// and the share of the card's length the finger has since travelled towards
// the opposite edge. Plain geometry in the card's own units, centre at 0.
#pragma once

#include "engine/core/Vec.h"

enum class PeelEdge { Bottom = 0, Top = 1, Left = 2, Right = 3 };

struct CardPeel {
    // Let go beyond this share and the card turns over; short of it, it falls back.
    static constexpr float TURN_AT = 0.6f;

    static PeelEdge edgeNearest(engine::Vec2 press, engine::Vec2 cardSize);
    // 0 (closed) to 1 (open): the travel from the press towards the opposite edge.
    static float fraction(PeelEdge edge, engine::Vec2 press, engine::Vec2 now, engine::Vec2 cardSize);
    // Whether the peel runs along the card's length (from the top or bottom edge).
    static bool alongLength(PeelEdge edge) { return edge == PeelEdge::Bottom || edge == PeelEdge::Top; }
};
