#include "rules/BigRoad.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/Log.h"
#include "rules/GameHistory.h"
#include "rules/RoadSequence.h"

namespace {

using roadtest::play;
using roadtest::repeat;

std::vector<BigRoad::Mark> marksAt(const BigRoad& road, int col, int row) {
    std::vector<BigRoad::Mark> out;
    for (const BigRoad::Cell& cell : road.marks())
        if (cell.col == col && cell.row == row) out.push_back(cell.mark);
    std::sort(out.begin(), out.end());
    return out;
}

TEST(BigRoadTest, MarkPastColumn29ScrollsTheRoadOneColumnLeft) {
    base::LogCapture log;
    GameHistory history;
    // 30 columns of one circle each; the first carries a tie, both pairs and a natural.
    play(history, "Bpbn T Pb " + repeat("BP", 14));
    const BigRoad& road = history.bigRoad();
    EXPECT_EQ(road.col(), 29);
    EXPECT_EQ(log.count("REMOVE LINE"), 0u);

    play(history, "Bn");
    EXPECT_EQ(log.count("REMOVE LINE"), 1u);
    EXPECT_EQ(road.col(), 29);
    EXPECT_EQ(marksAt(road, 0, 0), (std::vector{BigRoad::Mark::PLAYER, BigRoad::Mark::BANKER_PAIR}));
    EXPECT_EQ(marksAt(road, 29, 0), (std::vector{BigRoad::Mark::BANKER, BigRoad::Mark::NATURAL}));
    EXPECT_EQ(road.marks().size(), 32u);  // 30 circles, one pair dot, one natural dot
    EXPECT_EQ(road.resultAt(0, 0), RoadResult::PLAYER);
    EXPECT_EQ(road.resultAt(29, 0), RoadResult::BANKER);
    EXPECT_EQ(road.resultAt(30, 0), RoadResult::DEFAULT);
    // The roads derived from the scrolled columns go on as before: lengths all 1, all red.
    for (const DerivedRoad::Cell& cell : history.bigEyeBoy().marks()) EXPECT_TRUE(cell.red);
}

TEST(BigRoadTest, TailRunningPastColumn29ScrollsWithItsCells) {
    base::LogCapture log;
    GameHistory history;
    // Column 24 gets six Bankers and a tail of six more, the last one past column 29.
    play(history, repeat("BP", 12) + "B" + repeat("B", 11));
    const BigRoad& road = history.bigRoad();
    EXPECT_EQ(log.count("REMOVE LINE"), 1u);
    EXPECT_EQ(road.col(), 23);
    EXPECT_EQ(road.dragonX(), 6);
    EXPECT_EQ(road.dragonPosList(), (std::vector<int>{245, 255, 265, 275, 285, 295}));
    EXPECT_EQ(road.getColumnLength(23), 12);
    EXPECT_EQ(road.getColumnLength(24), 0);  // holds only the tail of column 23

    play(history, "P");
    EXPECT_EQ(road.col(), 24);
    EXPECT_EQ(road.row(), 0);
    EXPECT_EQ(road.closedRows(), 1);
    EXPECT_EQ(road.getColumnLength(24), 1);
    // Column 23 (12 long with its tail) against column 22 (1 long): blue.
    EXPECT_FALSE(history.bigEyeBoy().marks().back().red);
}

TEST(BigRoadTest, DragonLongerThanTheRoadStartsTheNextColumnAtTheFirstShownOne) {
    base::LogCapture log;
    GameHistory history;
    play(history, repeat("B", 40));
    const BigRoad& road = history.bigRoad();
    EXPECT_EQ(road.marks().size(), 30u);  // the tail along row 5 fills the shown road
    for (const BigRoad::Cell& cell : road.marks()) EXPECT_EQ(cell.row, 5);

    play(history, "PPPPPP");
    EXPECT_EQ(road.col(), 0);
    for (int row = 0; row < 5; ++row) EXPECT_EQ(road.resultAt(0, row), RoadResult::PLAYER) << row;
    EXPECT_EQ(road.resultAt(0, 5), RoadResult::BANKER);
    EXPECT_EQ(road.resultAt(1, 4), RoadResult::PLAYER);  // its own tail, above the old one
    EXPECT_EQ(road.getColumnLength(0), 6);
}

TEST(BigRoadTest, ANewColumnClearOfEveryTailLogsTheReset) {
    base::LogCapture log;
    GameHistory history;
    play(history, "BBBBBBB P");
    EXPECT_EQ(log.count("RESET DRAGON X"), 0u);  // column 1 still lies under the tail
    play(history, "B");
    EXPECT_EQ(log.count("RESET DRAGON X"), 1u);
    EXPECT_EQ(history.bigRoad().closedRows(), 0);
}

}  // namespace
