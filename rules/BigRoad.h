// The big road: a circle per Player or Banker result, going down a column while
// the result repeats and to a new column when it changes; a column that reaches
// its floor runs right as a dragon tail. Ties, pairs and naturals mark the cell
// of the round. The road shows 30 columns and scrolls left past them.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "rules/RoadResult.h"

class BigRoad {
public:
    static constexpr int COLUMNS = 32;       // columns of the results grid
    static constexpr int ROWS = 6;
    static constexpr int LAST_SHOWN_COLUMN = 29;

    enum class Mark { PLAYER, BANKER, TIE, PLAYER_PAIR, BANKER_PAIR, NATURAL };

    struct Cell {
        std::uint64_t id;  // stable while the mark lives, so a view can follow it
        int col;
        int row;
        Mark mark;
    };

    // What one entry did, for the derived roads.
    struct EntryOutcome {
        bool isResult = false;     // a Player or Banker result (not a tie)
        bool isNewColumn = false;  // the result started a new column
    };

    BigRoad();

    EntryOutcome entry(const RoadRound& round);
    void clear();

    // Cells of column c that hold a result of their own (not an earlier column's
    // tail), plus the column's own tail along its floor row.
    int getColumnLength(int columnNum) const;
    bool isDragonCell(int col, int row) const;

    const std::vector<Cell>& marks() const { return marks_; }
    RoadResult resultAt(int col, int row) const { return bigRoadResults_[col][row]; }
    const std::vector<int>& dragonPosList() const { return dragonPosList_; }

    int col() const { return bigRoadCol_; }
    int row() const { return bigRoadRow_; }
    int dragonX() const { return dragonX_; }
    int closedRows() const { return closedRows_; }
    RoadResult prevResult() const { return bigRoadPrevResult_; }

private:
    void addMark(int col, int row, Mark mark) { marks_.push_back(Cell{nextId_++, col, row, mark}); }
    void removeLine();

    std::vector<Cell> marks_;
    std::array<std::array<RoadResult, ROWS>, COLUMNS> bigRoadResults_{};
    std::vector<int> dragonPosList_;  // codes col * 10 + row of every cell filled by a tail
    int bigRoadCol_ = 0;
    int bigRoadRow_ = 0;
    int dragonX_ = 0;     // how far the current tail has run right of the anchor column
    int closedRows_ = 0;  // bottom rows closed by tails running to the right
    int bigRoadHighestDragonX_ = 0;
    RoadResult bigRoadPrevResult_ = RoadResult::DEFAULT;
    std::uint64_t nextId_ = 1;
};
