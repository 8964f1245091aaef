// Where and how the history panel draws each mark of the roads: the layout
// constants of the panel (its local units, x right, y up) and, for every mark,
// the atlas sprite, position, scale, depth and colour. Plain code, so the panel
// only mirrors these into sprites.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "rules/GameHistory.h"

struct RoadPoint {
    float x;
    float y;
    float z;
};

// Cell width and height of the bead plate and the big road; the derived roads use half of each.
inline constexpr RoadPoint GRIDOFFSET = {16.78f, 16.82f, 0.0f};
// Centre of each road's first cell.
inline constexpr RoadPoint BEADPLATEOFFSET = {-256.5f, 176.5f, 0.0f};
inline constexpr RoadPoint BIGROADOFFSET = {-256.5f, 64.0f, 0.0f};
inline constexpr RoadPoint BEBOFFSET = {-260.5f, -44.0f, 0.0f};
inline constexpr RoadPoint SMALLROADOFFSET = {-261.25f, -106.0f, 0.0f};
inline constexpr RoadPoint COCKROACHOFFSET = {-7.25f, -106.0f, 0.0f};

struct RoadColour {
    float r;
    float g;
    float b;
    float a;
    constexpr bool operator==(const RoadColour&) const = default;
};

inline constexpr RoadColour ROAD_WHITE = {1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr RoadColour NATURAL_MARKER_COLOUR = {0.6862745f, 0.5294118f, 0.0f, 1.0f};

struct RoadSprite {
    std::uint64_t key;  // the mark's id within its road: the same mark keeps the same key
    std::string_view sprite;
    RoadPoint position;
    float scale;
    int depth;
    RoadColour colour = ROAD_WHITE;
};

class RoadSpriteLayout {
public:
    // Centre of a cell of the bead plate or the big road.
    static RoadPoint fullCell(const RoadPoint& offset, int col, int row);
    // Centre of a half cell of a derived road.
    static RoadPoint halfCell(const RoadPoint& offset, int col, int row);

    // The beads, oldest first.
    static std::vector<RoadSprite> beads(const BeadPlate& plate);
    static std::vector<RoadSprite> beadNaturalMarkers(const BeadPlate& plate);
    // The circles of the big road, in the order they were added.
    static std::vector<RoadSprite> bigRoadCircles(const BigRoad& road);
    // Tie slashes and the pair and natural dots.
    static std::vector<RoadSprite> bigRoadDrawPairNatural(const BigRoad& road);
    // index: GameHistory::BIG_EYE_BOY, SMALL_ROAD or COCKROACH.
    static std::vector<RoadSprite> derivedRoad(const DerivedRoad& road, int index);
    static const RoadPoint& derivedRoadOffset(int index);

    // The prediction icon of a derived road for the colour given.
    static std::string_view predictionSprite(int index, bool red);
};
