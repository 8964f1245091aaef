/*
 * Converts the road models into flat lists of sprites, each with an id, sprite name, position,
 * scale and depth. Nothing is drawn or stored here: each builder walks its model's marks in order,
 * turns column and row into a point through fullCell or halfCell, and picks the look from the
 * constants. The Big Road is split over two builders that together cover its marks. The derived
 * roads share one builder, steered by an index that selects both look and offset.
 */
#include "table/RoadSpriteLayout.h"

namespace {

constexpr float BEAD_SCALE = 13.5f;
constexpr float NATURAL_MARKER_SCALE = 18.0f;
constexpr float CIRCLE_SCALE = 13.5f;
constexpr float TIE_SCALE = 16.0f;
constexpr float PAIR_SCALE = 6.0f;
constexpr float NATURAL_DOT_SCALE = 7.0f;
constexpr float TIE_DROP = 0.5f;  // the slash sits this far below the cell centre

// Depths order sprites that share a cell: 19 lies under 20, and 21 over it.
constexpr int MARK_DEPTH = 20;
constexpr int NATURAL_MARKER_DEPTH = 19;  // under its bead
constexpr int DOT_DEPTH = 21;             // over the circle

struct DerivedLook {
    std::string_view red;
    std::string_view blue;
    float scale;
};

// Indexed like the offsets in derivedRoadOffset, so the rows of both tables must stay in the same
// order.
constexpr DerivedLook DERIVED_LOOKS[GameHistory::DERIVED_ROADS] = {
    {"red_circle2", "blue_circle2", 6.5f},
    {"red_dot_small", "blue_dot_small", 6.0f},
    {"red_slash", "blue_slash", 6.5f},
};

// Same index order as DERIVED_LOOKS, but the first two roads use different sprites here than for
// their marks; only the slashes are shared.
constexpr std::string_view PREDICTION_RED[GameHistory::DERIVED_ROADS] = {"red_circle", "red_dot", "red_slash"};
constexpr std::string_view PREDICTION_BLUE[GameHistory::DERIVED_ROADS] = {"blue_circle", "blue_dot", "blue_slash"};

// Any result other than a player or banker win gets the green bead.
std::string_view beadSprite(RoadResult result) {
    switch (result) {
        case RoadResult::PLAYER: return "blue_dot";
        case RoadResult::BANKER: return "red_dot";
        default: return "green_dot";
    }
}

bool isCircle(BigRoad::Mark mark) { return mark == BigRoad::Mark::PLAYER || mark == BigRoad::Mark::BANKER; }

}  // namespace

// Rows grow downward while y grows upward, hence the subtraction: column 2, row 3 lies two cell
// widths right of the offset and three cell heights below it.
RoadPoint RoadSpriteLayout::fullCell(const RoadPoint& offset, int col, int row) {
    return {offset.x + static_cast<float>(col) * GRIDOFFSET.x, offset.y - static_cast<float>(row) * GRIDOFFSET.y,
            offset.z};
}

// Cells are half as wide and half as high, so four derived marks fill one full cell and column 2
// lies one full cell width from the offset.
RoadPoint RoadSpriteLayout::halfCell(const RoadPoint& offset, int col, int row) {
    return {offset.x + static_cast<float>(col) * GRIDOFFSET.x * 0.5f,
            offset.y - static_cast<float>(row) * GRIDOFFSET.y * 0.5f, offset.z};
}

std::vector<RoadSprite> RoadSpriteLayout::beads(const BeadPlate& plate) {
    std::vector<RoadSprite> out;
    const auto& beads = plate.beads();
    for (std::size_t i = 0; i < beads.size(); ++i) {
        // The bead's index in the plate alone decides its cell, so the order of the plate's list
        // matters.
        const RoadPoint at = fullCell(BEADPLATEOFFSET, BeadPlate::columnOf(i), BeadPlate::rowOf(i));
        out.push_back({beads[i].id, beadSprite(beads[i].result), at, BEAD_SCALE, MARK_DEPTH});
    }
    return out;
}

std::vector<RoadSprite> RoadSpriteLayout::beadNaturalMarkers(const BeadPlate& plate) {
    std::vector<RoadSprite> out;
    for (const BeadPlate::NaturalMarker& marker : plate.naturalMarkers()) {
        // Placed on the same cell grid as the beads, but larger (18 against 13.5) and one depth
        // lower, so the marker shows as a rim around its bead.
        out.push_back({marker.id, "natural_icon", fullCell(BEADPLATEOFFSET, marker.col, marker.row),
                       NATURAL_MARKER_SCALE, NATURAL_MARKER_DEPTH, NATURAL_MARKER_COLOUR});
    }
    return out;
}

std::vector<RoadSprite> RoadSpriteLayout::bigRoadCircles(const BigRoad& road) {
    std::vector<RoadSprite> out;
    for (const BigRoad::Cell& cell : road.marks()) {
        // Other marks in the same list are left to bigRoadDrawPairNatural.
        if (!isCircle(cell.mark)) continue;
        out.push_back({cell.id, cell.mark == BigRoad::Mark::PLAYER ? "blue_circle" : "red_circle",
                       fullCell(BIGROADOFFSET, cell.col, cell.row), CIRCLE_SCALE, MARK_DEPTH});
    }
    return out;
}

std::vector<RoadSprite> RoadSpriteLayout::bigRoadDrawPairNatural(const BigRoad& road) {
    std::vector<RoadSprite> out;
    // A quarter cell each way puts the pair dots in opposite corners, so both can show on one
    // circle along with a centred natural dot.
    const float quarterX = GRIDOFFSET.x * 0.25f;
    const float quarterY = GRIDOFFSET.y * 0.25f;
    for (const BigRoad::Cell& cell : road.marks()) {
        const RoadPoint centre = fullCell(BIGROADOFFSET, cell.col, cell.row);
        switch (cell.mark) {
            case BigRoad::Mark::TIE:
                out.push_back({cell.id, "green_slash", {centre.x, centre.y - TIE_DROP, centre.z}, TIE_SCALE,
                               MARK_DEPTH});
                break;
            case BigRoad::Mark::PLAYER_PAIR:  // lower right of the cell
                out.push_back({cell.id, "blue_dot_small", {centre.x + quarterX, centre.y - quarterY, centre.z},
                               PAIR_SCALE, DOT_DEPTH});
                break;
            case BigRoad::Mark::BANKER_PAIR:  // upper left of the cell
                out.push_back({cell.id, "red_dot_small", {centre.x - quarterX, centre.y + quarterY, centre.z},
                               PAIR_SCALE, DOT_DEPTH});
                break;
            case BigRoad::Mark::NATURAL:
                out.push_back({cell.id, "yellow_dot", centre, NATURAL_DOT_SCALE, DOT_DEPTH});
                break;
            // Listed without output because bigRoadCircles draws them.
            case BigRoad::Mark::PLAYER:
            case BigRoad::Mark::BANKER: break;
        }
    }
    return out;
}

// Returns a reference, so the table has to be static to outlive the call. The index is not
// checked: it must be from 0 to DERIVED_ROADS - 1.
const RoadPoint& RoadSpriteLayout::derivedRoadOffset(int index) {
    static constexpr RoadPoint OFFSETS[GameHistory::DERIVED_ROADS] = {BEBOFFSET, SMALLROADOFFSET, COCKROACHOFFSET};
    return OFFSETS[index];
}

// The index must belong to the road passed in, since nothing in the road itself tells which look
// and offset apply. The same range rule holds as for derivedRoadOffset.
std::vector<RoadSprite> RoadSpriteLayout::derivedRoad(const DerivedRoad& road, int index) {
    const DerivedLook& look = DERIVED_LOOKS[index];
    const RoadPoint& offset = derivedRoadOffset(index);
    std::vector<RoadSprite> out;
    for (const DerivedRoad::Cell& cell : road.marks()) {
        out.push_back({cell.id, cell.red ? look.red : look.blue, halfCell(offset, cell.col, cell.row), look.scale,
                       MARK_DEPTH});
    }
    return out;
}

// Takes the same unchecked road index. For road 0, red gives "red_circle", whereas its red marks
// use "red_circle2".
std::string_view RoadSpriteLayout::predictionSprite(int index, bool red) {
    return red ? PREDICTION_RED[index] : PREDICTION_BLUE[index];
}
