// One of the roads derived from the big road (big eye boy, small road,
// cockroach): a red or blue mark per big-road result on a grid of half cells,
// placed like the big road's circles (columns of one colour, tails along the
// floor) but with no results grid of its own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class DerivedRoad {
public:
    static constexpr int ROWS = 6;

    struct Cell {
        std::uint64_t id;  // stable while the mark lives, so a view can follow it
        int col;
        int row;
        bool red;
    };

    // offset: how many columns back the road compares (1, 2 or 3);
    // lastShownColumn: the right-most half column before the road scrolls.
    DerivedRoad(int offset, int lastShownColumn) : offset_(offset), lastShownColumn_(lastShownColumn) {}

    void entry(bool red);
    void clear();

    int offset() const { return offset_; }
    int lastShownColumn() const { return lastShownColumn_; }
    const std::vector<Cell>& marks() const { return marks_; }
    int col() const { return col_; }
    int row() const { return row_; }
    int dragonX() const { return dragonX_; }
    const std::string& prevResult() const { return prevResult_; }

private:
    void removeLine();

    int offset_;
    int lastShownColumn_;
    std::vector<Cell> marks_;
    int col_ = 0;
    int row_ = 0;
    int dragonX_ = 0;
    int closedRows_ = 0;
    int highestDragonX_ = 0;
    std::string prevResult_;  // "" before the first mark, then "RED" or "BLUE"
    std::uint64_t nextId_ = 1;
};
