/*
 * Turns a shoe's history into JSON whose marks come out in a fixed order. Apart from the bead
 * plate, each road is flattened into NamedCell values, which sortedCells() orders and writes, so
 * the order in which a road stores its marks does not show. The bead plate keeps its own sequence
 * and works out each cell from the bead's index. The history is only read.
 */
#include "rules/RoadsJson.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

namespace {

// DEFAULT gives an empty string, so an empty cell still has a result to write.
std::string_view resultLetter(RoadResult result) {
    switch (result) {
        case RoadResult::PLAYER: return "P";
        case RoadResult::BANKER: return "B";
        case RoadResult::DRAW: return "T";
        case RoadResult::DEFAULT: break;
    }
    return "";
}

std::string_view colourName(bool red) { return red ? "red" : "blue"; }

struct NamedCell {
    int col;
    int row;
    // A view, not a copy: the text must outlive the cell. The names used here are string literals.
    std::string_view name;
    // Compares column, then row, then name, so (2, 0, "tie") comes before (2, 1, "banker"). The
    // tuple refers to this cell's own fields and must not outlive it.
    auto key() const { return std::tie(col, row, name); }
};

// Takes the cells by value because it sorts them. A null nameKey leaves the name out of each
// object.
nlohmann::json sortedCells(std::vector<NamedCell> cells, const char* nameKey) {
    std::sort(cells.begin(), cells.end(),
              [](const NamedCell& a, const NamedCell& b) { return a.key() < b.key(); });
    // Starting from an array makes a road without marks come out as [] and not as null.
    nlohmann::json out = nlohmann::json::array();
    for (const NamedCell& cell : cells) {
        nlohmann::json item = {{"col", cell.col}, {"row", cell.row}};
        if (nameKey != nullptr) item[nameKey] = cell.name;
        out.push_back(std::move(item));
    }
    return out;
}

nlohmann::json derivedRoadJson(const DerivedRoad& road) {
    std::vector<NamedCell> cells;
    for (const DerivedRoad::Cell& cell : road.marks()) cells.push_back({cell.col, cell.row, colourName(cell.red)});
    return sortedCells(std::move(cells), "colour");
}

nlohmann::json predictionJson(const std::optional<GameHistory::Prediction>& prediction) {
    // A missing prediction becomes JSON null, so its key stays in the result.
    if (!prediction) return nullptr;
    return {{"banker", colourName(prediction->bankerRed)}, {"player", colourName(prediction->playerRed())}};
}

}  // namespace

std::string_view bigRoadMarkName(BigRoad::Mark mark) {
    switch (mark) {
        case BigRoad::Mark::PLAYER: return "player";
        case BigRoad::Mark::BANKER: return "banker";
        case BigRoad::Mark::TIE: return "tie";
        case BigRoad::Mark::PLAYER_PAIR: return "player_pair";
        case BigRoad::Mark::BANKER_PAIR: return "banker_pair";
        case BigRoad::Mark::NATURAL: return "natural";
    }
    return "";
}

nlohmann::json roadsToJson(const GameHistory& history) {
    const GameHistory::Counters& counters = history.counters();
    // Starts as null and becomes an object at the first key assigned.
    nlohmann::json out;
    out["counters"] = {{"banker", counters.bWins},
                       {"player", counters.pWins},
                       {"tie", counters.draws},
                       {"natural", counters.nWins}};

    nlohmann::json beads = nlohmann::json::array();
    const auto& plate = history.beadPlate().beads();
    for (std::size_t i = 0; i < plate.size(); ++i) {
        beads.push_back({{"col", BeadPlate::columnOf(i)},
                         {"row", BeadPlate::rowOf(i)},
                         {"result", resultLetter(plate[i].result)}});
    }
    out["bead_plate"] = std::move(beads);

    // These markers carry a position only, so the name is left empty and the null key keeps it out
    // of the JSON.
    std::vector<NamedCell> naturals;
    for (const BeadPlate::NaturalMarker& marker : history.beadPlate().naturalMarkers())
        naturals.push_back({marker.col, marker.row, ""});
    out["bead_naturals"] = sortedCells(std::move(naturals), nullptr);

    std::vector<NamedCell> bigRoad;
    for (const BigRoad::Cell& cell : history.bigRoad().marks())
        bigRoad.push_back({cell.col, cell.row, bigRoadMarkName(cell.mark)});
    // Where marks share a cell, the name settles their order, which keeps the output the same from
    // run to run.
    out["big_road"] = sortedCells(std::move(bigRoad), "mark");

    out["big_eye_boy"] = derivedRoadJson(history.bigEyeBoy());
    out["small_road"] = derivedRoadJson(history.smallRoad());
    out["cockroach"] = derivedRoadJson(history.cockroach());

    out["prediction"] = {{"big_eye_boy", predictionJson(history.prediction(GameHistory::BIG_EYE_BOY))},
                         {"small_road", predictionJson(history.prediction(GameHistory::SMALL_ROAD))},
                         {"cockroach", predictionJson(history.prediction(GameHistory::COCKROACH))}};
    return out;
}
