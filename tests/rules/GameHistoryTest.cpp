/*
 * Plays written rounds into a GameHistory and checks the bead plate, the big road, its three
 * derived roads, the counters and the predictions. A sequence string becomes rounds, which are
 * entered one after another, and the roads are read back as pictures or cell lists. The first
 * tests compare short sequences with fixed results. The stress test replays long shoes and, after
 * each round, checks rules that hold for any sequence and compares the predictions with what a
 * copied history really does.
 */
#include "rules/GameHistory.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "base/Log.h"
#include "rules/RoadSequence.h"

namespace {

using roadtest::play;
using Picture = std::vector<std::string>;

// A road left at nullopt is not checked, while EMPTY demands that it holds no marks. Pictures have
// one string per row, top first, and one character per column.
struct RoadCase {
    const char* name;
    std::string sequence;
    std::optional<Picture> bigRoad = std::nullopt;
    std::optional<Picture> bigEyeBoy = std::nullopt;
    std::optional<Picture> smallRoad = std::nullopt;
    std::optional<Picture> cockroach = std::nullopt;
};

// The test's name says the case; its parameter, what the case plays.
void PrintTo(const RoadCase& c, std::ostream* out) { *out << '"' << c.sequence << '"'; }

const Picture EMPTY = {"", "", "", "", "", ""};

class RoadPlacementTest : public testing::TestWithParam<RoadCase> {};

TEST_P(RoadPlacementTest, MarksLandOnTheExpectedCells) {
    const RoadCase& c = GetParam();
    GameHistory history;
    play(history, c.sequence);
    if (c.bigRoad) {
        EXPECT_EQ(roadtest::bigRoadPicture(history), *c.bigRoad) << "big road";
    }
    if (c.bigEyeBoy) {
        EXPECT_EQ(roadtest::derivedPicture(history.bigEyeBoy()), *c.bigEyeBoy) << "big eye boy";
    }
    if (c.smallRoad) {
        EXPECT_EQ(roadtest::derivedPicture(history.smallRoad()), *c.smallRoad) << "small road";
    }
    if (c.cockroach) {
        EXPECT_EQ(roadtest::derivedPicture(history.cockroach()), *c.cockroach) << "cockroach";
    }
}

// In BBPPBBB the big eye boy starts at the second Player: column 0 also has a row 1, so red. The
// third column opens after two columns of equal length, red; its second Banker finds row 1 in
// column 1, red; its third finds that column ended one row earlier, blue. That gives three reds
// downwards and a blue beside them.
INSTANTIATE_TEST_SUITE_P(
    Sequences, RoadPlacementTest,
    testing::Values(
        RoadCase{"SixBankersFillTheFirstColumn", "BBBBBB", Picture{"B", "B", "B", "B", "B", "B"}, EMPTY},
        RoadCase{"SeventhBankerRunsTheTailAndPlayerStartsAboveItsFloor", "BBBBBBB PPPPPP",
                 Picture{"BP", "BP", "BP", "BP", "BPP", "BB"}},
        RoadCase{"TailsStackOneRowHigherEachTime", "BBBBBBB PPPPPP BBBBB",
                 Picture{"BPB", "BPB", "BPB", "BPBB", "BPP", "BB"}},
        RoadCase{"AColumnPastEveryTailHasItsFullHeightAgain", "BBBBBBB PPPPPP BBBBB P BBBBBB",
                 Picture{"BPBPB", "BPB.B", "BPB.B", "BPBBB", "BPP.B", "BB..B"}},
        RoadCase{"TiesBeforeTheFirstResultMarkTheFirstCell", "TT", Picture{"t", "", "", "", "", ""}, EMPTY},
        RoadCase{"TheFirstResultFillsTheTiedCell", "TTB", Picture{"B", "", "", "", "", ""}},
        RoadCase{"ATieNeverMovesTheCursor", "BTPTTPT B", Picture{"BPB", ".P", "", "", "", ""},
                 Picture{"b", "b", "", "", "", ""}},
        RoadCase{"BankerBankerPlayerPlayerBankerIsRedRed", "BBPPB", Picture{"BPB", "BP", "", "", "", ""},
                 Picture{"r", "r", "", "", "", ""}, EMPTY, EMPTY},
        RoadCase{"GoingDownPastTheComparedColumnsEndIsBlueOnce", "BBPPBBB", std::nullopt,
                 Picture{"rb", "r", "r", "", "", ""}, Picture{"rb", "", "", "", "", ""}, EMPTY},
        RoadCase{"AllThreeDerivedRoadsRunTogether", "BBPPBBBPP", std::nullopt,
                 Picture{"rbr", "rb", "r", "", "", ""}, Picture{"rbr", ".b", "", "", "", ""},
                 Picture{"r", "", "", "", "", ""}},
        // Column 0 is 6 + 1 tail cell long; column 1 is 5 + 2 tail cells long,
        // so the Banker opening column 2 finds them equal (red).
        RoadCase{"TailsCountAsPartOfTheirColumn", "BBBBBBB PPPPPPP B",
                 Picture{"BPB", "BP", "BP", "BP", "BPPP", "BB"}, Picture{"r", "r", "r", "r", "r", "rr"}, EMPTY},
        RoadCase{"AnEarlierTailInAColumnIsNotPartOfIt", "BBBBBBB PP B", std::nullopt,
                 Picture{"rb", "", "", "", "", ""}}),
    [](const testing::TestParamInfo<RoadCase>& info) { return std::string(info.param.name); });

// Road i makes its first mark at row 1 of big road column i + 1, or at the top of column i + 2 if
// that row was never reached. In BPBPP the big eye boy marks column 2 row 0 and both cells of
// column 3 (3), the small road both cells of column 3 (2) and the cockroach only the lower one
// (1). Ties add no marks.
TEST(GameHistoryTest, EachDerivedRoadStartsOneColumnAfterTheLast) {
    // sequence, then how many marks the big eye boy, small road and cockroach hold
    const std::vector<std::tuple<std::string, std::size_t, std::size_t, std::size_t>> cases = {
        {"BP", 0, 0, 0},      {"BPP", 1, 0, 0},     {"BPB", 1, 0, 0},     {"BPBB", 2, 1, 0},
        {"BPBP", 2, 1, 0},    {"BPBPP", 3, 2, 1},   {"BPBPB", 3, 2, 1},   {"BPTB", 1, 0, 0},
        {"BPPT", 1, 0, 0},    {"BBBBBBBP", 0, 0, 0}, {"BBBBBBBPP", 1, 0, 0}, {"TTTTBP", 0, 0, 0},
    };
    for (const auto& [sequence, beb, small, cockroach] : cases) {
        GameHistory history;
        play(history, sequence);
        EXPECT_EQ(history.bigEyeBoy().marks().size(), beb) << sequence;
        EXPECT_EQ(history.smallRoad().marks().size(), small) << sequence;
        EXPECT_EQ(history.cockroach().marks().size(), cockroach) << sequence;
    }
}

// "rb-": big eye boy shows Banker red, small road Banker blue, cockroach hidden.
std::string predictionCode(const GameHistory& history) {
    std::string code;
    for (int i = 0; i < GameHistory::DERIVED_ROADS; ++i) {
        const auto& prediction = history.prediction(i);
        code += !prediction ? '-' : prediction->bankerRed ? 'r' : 'b';
    }
    return code;
}

// Each letter answers for a Banker as the next result. After BBPPBBBPP that Banker would open
// column 4, so column 3 (2 long) is compared with column 2 (3 long) for the big eye boy, blue, and
// with columns 1 and 0 (2 long each) for the other roads, red: "brr". A tie leaves the code as it
// was.
TEST(GameHistoryTest, PredictionsShowOncePerRoadFromItsStart) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "---"},          {"B", "---"},          {"BP", "---"},       {"BPP", "b--"},
        {"BBPPB", "r--"},     {"BBPPBBB", "rr-"},    {"BBPPBBBP", "bb-"}, {"BBPPBBBPP", "brr"},
        {"BBPPBBBPPT", "brr"},
    };
    for (const auto& [sequence, expected] : cases) {
        GameHistory history;
        play(history, sequence);
        EXPECT_EQ(predictionCode(history), expected) << sequence;
    }
}

// A small letter belongs to the round before it, so this is six rounds: Bn, P, T, Tpb, Bbn, Ppn.
// Naturals are counted beside the result and pairs are not counted.
TEST(GameHistoryTest, CountersCountEveryRoundOfTheShoe) {
    GameHistory history;
    play(history, "BnPTTpbBbnPpn");
    EXPECT_EQ(history.counters().bWins, 2);
    EXPECT_EQ(history.counters().pWins, 2);
    EXPECT_EQ(history.counters().draws, 2);
    EXPECT_EQ(history.counters().nWins, 3);
}

TEST(GameHistoryTest, BeadPlateDropsItsOldestColumnAfter84Beads) {
    GameHistory history;
    // Naturals on the first bead (first column), the seventh (second column) and the 84th.
    std::string sequence = "Bn PPPPP Pn " + roadtest::repeat("BPT", 25) + " B Tn";
    play(history, sequence);
    ASSERT_EQ(history.beadPlate().beads().size(), 84u);
    ASSERT_EQ(history.beadPlate().naturalMarkers().size(), 3u);

    // The 85th bead drops the six oldest: 84 - 6 + 1 = 79, so the newest has index 78, column 13,
    // row 0. The marker on bead 0 goes with its column, the one on bead 6 moves to (0, 0) and the
    // one on bead 83 to index 77, which is (12, 5). The counters keep the dropped rounds.
    play(history, "Pn");
    const auto& beads = history.beadPlate().beads();
    ASSERT_EQ(beads.size(), 79u);
    EXPECT_EQ(BeadPlate::columnOf(78), 13);
    EXPECT_EQ(BeadPlate::rowOf(78), 0);
    EXPECT_EQ(beads.front().result, RoadResult::PLAYER);  // the seventh round now heads the plate
    EXPECT_EQ(beads.back().result, RoadResult::PLAYER);
    std::vector<std::pair<int, int>> markers;
    for (const auto& marker : history.beadPlate().naturalMarkers()) markers.emplace_back(marker.col, marker.row);
    EXPECT_EQ(markers, (std::vector<std::pair<int, int>>{{0, 0}, {12, 5}, {13, 0}}));

    const GameHistory::Counters& counters = history.counters();
    EXPECT_EQ(counters.bWins + counters.pWins + counters.draws, 85);
    EXPECT_EQ(counters.nWins, 4);

    // Five more fill the plate again; the sixth trims it once more.
    play(history, "BBBBB");
    EXPECT_EQ(history.beadPlate().beads().size(), 84u);
    play(history, "B");
    EXPECT_EQ(history.beadPlate().beads().size(), 79u);
    // The second trim takes away the column headed by the old seventh bead, and its marker with
    // it.
    EXPECT_EQ(history.beadPlate().naturalMarkers().size(), 2u);
}

TEST(GameHistoryTest, ResetClearsEveryRoadAndPlaysLikeANewShoe) {
    GameHistory history;
    play(history, roadtest::repeat("BBPpTPBnBBBBBBBBPPPT", 6));
    history.resetBoard();
    EXPECT_EQ(history.counters().bWins + history.counters().pWins + history.counters().draws +
                  history.counters().nWins,
              0);
    EXPECT_TRUE(history.beadPlate().beads().empty());
    EXPECT_TRUE(history.beadPlate().naturalMarkers().empty());
    EXPECT_TRUE(history.bigRoad().marks().empty());
    EXPECT_TRUE(history.bigRoad().dragonPosList().empty());
    EXPECT_EQ(history.bigRoad().prevResult(), RoadResult::DEFAULT);
    for (int i = 0; i < GameHistory::DERIVED_ROADS; ++i) {
        EXPECT_TRUE(history.derivedRoad(i).marks().empty());
        EXPECT_EQ(history.derivedRoad(i).prevResult(), "");
    }
    EXPECT_EQ(predictionCode(history), "---");

    // Starts with a tie, so the special case of a tie before the first result must work again
    // after a reset.
    const std::string shoe = "TBBPPBBBPPTBPBB";
    play(history, shoe);
    GameHistory fresh;
    play(fresh, shoe);
    EXPECT_EQ(roadtest::bigRoadPicture(history), roadtest::bigRoadPicture(fresh));
    EXPECT_EQ(roadtest::beadPlatePicture(history), roadtest::beadPlatePicture(fresh));
    for (int i = 0; i < GameHistory::DERIVED_ROADS; ++i)
        EXPECT_EQ(roadtest::derivedPicture(history.derivedRoad(i)),
                  roadtest::derivedPicture(fresh.derivedRoad(i)));
    EXPECT_EQ(predictionCode(history), predictionCode(fresh));
}

TEST(GameHistoryTest, RoundWithoutAResultIsIgnored) {
    GameHistory history;
    // All flags are set, so a natural counted before the result is checked would show up below.
    history.entry(RoadRound{RoadResult::DEFAULT, true, true, true});
    EXPECT_TRUE(history.beadPlate().beads().empty());
    EXPECT_TRUE(history.bigRoad().marks().empty());
    EXPECT_EQ(history.counters().nWins, 0);
}

// Long and adversarial shoes: every mark stays inside its road's grid, no two
// circles (or derived marks) share a cell, the big road's grid agrees with its
// circles, and a shown prediction is what the next result really gives.
void checkInvariants(const GameHistory& history, const std::string& where) {
    const auto& beads = history.beadPlate().beads();
    ASSERT_LE(beads.size(), 84u) << where;
    for (const auto& marker : history.beadPlate().naturalMarkers()) {
        ASSERT_GE(marker.col, 0) << where;
        // Column and row give back the bead's index, so a marker must point at a bead that exists:
        // (13, 0) is index 78 and needs 79 beads.
        ASSERT_LT(marker.col * 6 + marker.row, static_cast<int>(beads.size())) << where;
    }
    std::set<std::pair<int, int>> circles;
    for (const BigRoad::Cell& cell : history.bigRoad().marks()) {
        ASSERT_GE(cell.col, 0) << where;
        ASSERT_LE(cell.col, BigRoad::LAST_SHOWN_COLUMN) << where;
        ASSERT_GE(cell.row, 0) << where;
        ASSERT_LT(cell.row, 6) << where;
        // Tie, pair and natural marks may share a cell with a circle, so only circles must be
        // unique.
        if (cell.mark != BigRoad::Mark::PLAYER && cell.mark != BigRoad::Mark::BANKER) continue;
        ASSERT_TRUE(circles.insert({cell.col, cell.row}).second) << where << " two circles at " << cell.col;
        const RoadResult expected = cell.mark == BigRoad::Mark::PLAYER ? RoadResult::PLAYER : RoadResult::BANKER;
        ASSERT_EQ(history.bigRoad().resultAt(cell.col, cell.row), expected) << where;
    }
    // The other direction: a result left in the grid after its circle was scrolled away would fail
    // here.
    for (int col = 0; col < BigRoad::COLUMNS; ++col) {
        for (int row = 0; row < 6; ++row) {
            if (history.bigRoad().resultAt(col, row) != RoadResult::DEFAULT) {
                ASSERT_TRUE(circles.count({col, row})) << where << " grid cell without circle " << col;
            }
        }
    }
    for (int i = 0; i < GameHistory::DERIVED_ROADS; ++i) {
        const DerivedRoad& road = history.derivedRoad(i);
        std::set<std::pair<int, int>> cells;
        for (const DerivedRoad::Cell& cell : road.marks()) {
            ASSERT_GE(cell.col, 0) << where;
            ASSERT_LE(cell.col, road.lastShownColumn()) << where;
            ASSERT_GE(cell.row, 0) << where;
            ASSERT_LT(cell.row, 6) << where;
            ASSERT_TRUE(cells.insert({cell.col, cell.row}).second) << where << " road " << i;
        }
    }
}

void checkPredictionsCome(const GameHistory& before, const std::string& where) {
    for (const RoadResult next : {RoadResult::BANKER, RoadResult::PLAYER}) {
        // Each possible result is tried on its own copy, so the shoe being played is not changed.
        GameHistory after = before;
        after.entry(RoadRound{next});
        // Two cases where the icons are not what comes: a new column after the
        // sixth closed row skips the column full of tails, which the prediction
        // does not foresee; and a dragon longer than the road scrolls its anchor
        // column left, past where the derived roads start (the icons then keep
        // what they showed before).
        const BigRoad& road = before.bigRoad();
        // A running tail closes one more row when its column ends, so five closed rows become six
        // and the top cell is taken too.
        const bool skipsAColumn = road.closedRows() == 5 && road.dragonX() > 0;
        // An ordinary new column at the right edge scrolls while col() stays 29, so a smaller
        // value means that a dragon scrolled its own column.
        const bool anchorScrolled = after.bigRoad().col() < road.col();
        if (skipsAColumn || anchorScrolled) continue;
        for (int i = 0; i < GameHistory::DERIVED_ROADS; ++i) {
            const auto& prediction = before.prediction(i);
            const int offset = i + 1;
            // The same start as for the marks: column i + 1 from row 1 on, or a later column.
            // Before that point an icon may still be an old one.
            const bool refreshed = road.col() > offset || (road.col() == offset && road.row() > 0);
            if (!prediction || !refreshed) continue;
            const auto& marks = after.derivedRoad(i).marks();
            const auto& earlier = before.derivedRoad(i).marks();
            ASSERT_FALSE(marks.empty()) << where << " road " << i;
            // The id tells a new mark from the old last one; the colour alone could match by
            // chance.
            ASSERT_TRUE(earlier.empty() || marks.back().id != earlier.back().id) << where << " road " << i;
            const bool expectedRed = next == RoadResult::BANKER ? prediction->bankerRed : prediction->playerRed();
            ASSERT_EQ(marks.back().red, expectedRed) << where << " road " << i;
        }
    }
}

void playChecked(const std::string& name, const std::string& sequence) {
    base::LogCapture quiet;  // the roads log every scroll and tail reset
    GameHistory history;
    const auto rounds = roadtest::rounds(sequence);
    for (std::size_t i = 0; i < rounds.size(); ++i) {
        history.entry(rounds[i]);
        const std::string where = name + " after round " + std::to_string(i + 1);
        // Checking after each round stops a sequence at its first bad round, which the message
        // names.
        ASSERT_NO_FATAL_FAILURE(checkInvariants(history, where));
        ASSERT_NO_FATAL_FAILURE(checkPredictionsCome(history, where));
    }
}

TEST(GameHistoryStressTest, StreaksAlternationsAndLongShoesStayInsideTheGrids) {
    playChecked("streak of 40", roadtest::repeat("B", 40) + roadtest::repeat("P", 40) + "BPBPPBB");
    playChecked("streak after columns", "BPBPBPBPBP" + roadtest::repeat("B", 40) + "PPBBT" + roadtest::repeat("P", 40));
    playChecked("alternation", roadtest::repeat("BP", 100) + "BBPPBBB");
    playChecked("pair alternation", roadtest::repeat("BBPP", 50));
    // Each run is one longer than the height left, so each tail closes one more row: 7 fills 6
    // rows, 6 fills 5, and so on down to PP, which fills 1. The tail of PP then takes the top cell
    // of the next column, which the following Banker has to skip.
    playChecked("staircase", roadtest::repeat("BBBBBBB PPPPPP BBBBB PPPP BBB PP B", 6));
    playChecked("ties", roadtest::repeat("T", 30) + roadtest::repeat("BTPT", 50));
    // The fixed seed makes a failing shoe repeatable with the same standard library; the standard
    // does not fix how discrete_distribution uses the generator.
    std::mt19937 generator(20240611);
    for (int shoe = 0; shoe < 20; ++shoe) {
        std::string sequence;
        // The weights are in the order of "PTB" below: index 0 is Player, 1 a tie and 2 Banker.
        std::discrete_distribution<int> result({44.6, 9.5, 45.9});
        for (int i = 0; i < 200; ++i) {
            sequence += "PTB"[result(generator)];
            if (generator() % 13 == 0) sequence += 'n';
            if (generator() % 11 == 0) sequence += 'p';
        }
        playChecked("random shoe " + std::to_string(shoe), sequence);
    }
}

}  // namespace
