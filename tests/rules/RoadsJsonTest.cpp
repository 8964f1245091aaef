/*
 * Checks the JSON made from a shoe's history roads, and uses it to compare a replayed shoe with
 * the one played. Each test writes its rounds as text and plays them into a GameHistory before
 * calling roadsToJson. JSON arrays compare element by element, so the order of cells, and of marks
 * within a cell, is part of what is checked.
 */
#include "rules/RoadsJson.h"

#include <gtest/gtest.h>

#include "rules/RoadSequence.h"
#include "rules/SavedShoe.h"

namespace {

TEST(RoadsJsonTest, ShowsEveryRoadByCellWithMarksSortedInACell) {
    GameHistory history;
    // The opening tie and its player pair come before any Banker or Player; they share cell 0,0
    // with the first Banker, in the order of the mark names.
    roadtest::play(history, "Tp B B Pn P B");
    const nlohmann::json expected = nlohmann::json::parse(R"({
        "counters": {"banker": 3, "player": 2, "tie": 1, "natural": 1},
        "bead_plate": [{"col": 0, "row": 0, "result": "T"}, {"col": 0, "row": 1, "result": "B"},
                       {"col": 0, "row": 2, "result": "B"}, {"col": 0, "row": 3, "result": "P"},
                       {"col": 0, "row": 4, "result": "P"}, {"col": 0, "row": 5, "result": "B"}],
        "bead_naturals": [{"col": 0, "row": 3}],
        "big_road": [{"col": 0, "row": 0, "mark": "banker"}, {"col": 0, "row": 0, "mark": "player_pair"},
                     {"col": 0, "row": 0, "mark": "tie"}, {"col": 0, "row": 1, "mark": "banker"},
                     {"col": 1, "row": 0, "mark": "natural"}, {"col": 1, "row": 0, "mark": "player"},
                     {"col": 1, "row": 1, "mark": "player"}, {"col": 2, "row": 0, "mark": "banker"}],
        "big_eye_boy": [{"col": 0, "row": 0, "colour": "red"}, {"col": 0, "row": 1, "colour": "red"}],
        "small_road": [], "cockroach": [],
        "prediction": {"big_eye_boy": {"banker": "red", "player": "blue"},
                       "small_road": null, "cockroach": null}
    })");
    EXPECT_EQ(roadsToJson(history), expected);
}

TEST(RoadsJsonTest, TwoTiesOnACellGiveTwoEntriesAndDerivedCellsSortByColumnThenRow) {
    GameHistory history;
    roadtest::play(history, "TT BBPPBBBPP");
    const nlohmann::json json = roadsToJson(history);
    EXPECT_EQ(json["big_road"][0], (nlohmann::json{{"col", 0}, {"row", 0}, {"mark", "banker"}}));
    EXPECT_EQ(json["big_road"][1], (nlohmann::json{{"col", 0}, {"row", 0}, {"mark", "tie"}}));
    EXPECT_EQ(json["big_road"][2], (nlohmann::json{{"col", 0}, {"row", 0}, {"mark", "tie"}}));
    std::vector<std::pair<int, int>> cells;
    for (const auto& cell : json["big_eye_boy"]) cells.emplace_back(cell["col"], cell["row"]);
    // The big road's columns hold 2, 2, 3 and 2 results. The big eye boy gets three marks of one
    // colour, two of the other and one of the first, hence columns of 3, 2 and 1.
    EXPECT_EQ(cells, (std::vector<std::pair<int, int>>{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {2, 0}}));
}

TEST(SavedShoeTest, ReplayIntoAFreshHistoryShowsTheSameRoads) {
    SavedShoe saved;
    GameHistory played;
    // Of the 18 characters 15 are rounds and three are flags. The run of seven Bankers is longer
    // than a column of six.
    for (const RoadRound& round : roadtest::rounds(roadtest::repeat("BbPPnTBBBBBBBPpTPB", 7))) {
        saved.append(round);
        played.entry(round);
    }
    GameHistory fresh;
    saved.replayInto(fresh);
    EXPECT_EQ(roadsToJson(fresh), roadsToJson(played));
    EXPECT_EQ(saved.size(), 7u * 15u);
}

}  // namespace
