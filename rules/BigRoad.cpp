#include "rules/BigRoad.h"

#include <algorithm>

#include "base/Log.h"

namespace {

int dragonCode(int col, int row) { return col * 10 + row; }

}  // namespace

BigRoad::BigRoad() { clear(); }

void BigRoad::clear() {
    marks_.clear();
    for (auto& column : bigRoadResults_) column.fill(RoadResult::DEFAULT);
    dragonPosList_.clear();
    bigRoadCol_ = 0;
    bigRoadRow_ = 0;
    dragonX_ = 0;
    closedRows_ = 0;
    bigRoadHighestDragonX_ = 0;
    bigRoadPrevResult_ = RoadResult::DEFAULT;
}

BigRoad::EntryOutcome BigRoad::entry(const RoadRound& round) {
    const RoadResult result = round.result;
    EntryOutcome outcome;
    outcome.isResult = result == RoadResult::PLAYER || result == RoadResult::BANKER;

    // Until the shoe's first Player or Banker result the cursor stays on the first
    // cell, so early ties mark it and the first result fills it.
    if (bigRoadPrevResult_ != RoadResult::DEFAULT && outcome.isResult) {
        if (result == bigRoadPrevResult_) {
            if (bigRoadRow_ != ROWS - 1 - closedRows_) {
                ++bigRoadRow_;
            } else {
                ++dragonX_;
                dragonPosList_.push_back(dragonCode(bigRoadCol_ + dragonX_, bigRoadRow_));
                bigRoadHighestDragonX_ = std::max(bigRoadHighestDragonX_, bigRoadCol_ + dragonX_);
            }
        } else {
            if (dragonX_ != 0) {
                dragonX_ = 0;
                ++closedRows_;
            }
            // A tail longer than the shown road scrolls its own column out of sight;
            // the next column then starts at the first shown one, never left of it.
            int i = std::max(bigRoadCol_ + 1, 0);
            // A column whose every row is closed by tails is skipped.
            while (closedRows_ == ROWS && bigRoadHighestDragonX_ >= i) ++i;
            bigRoadCol_ = i;
            if (i > LAST_SHOWN_COLUMN) --bigRoadHighestDragonX_;  // the scroll below moves the tails
            if (bigRoadHighestDragonX_ < i) {
                base::Log::info("RESET DRAGON X");
                closedRows_ = 0;
            }
            bigRoadRow_ = 0;
            outcome.isNewColumn = true;
        }
    }

    // The road scrolls before the mark is drawn, and as often as needed: skipping
    // a column full of tails can put the cell two columns past the shown ones.
    while (bigRoadCol_ + dragonX_ > LAST_SHOWN_COLUMN) removeLine();

    const int col = bigRoadCol_ + dragonX_;
    const int row = bigRoadRow_;
    if (result == RoadResult::DRAW) {
        addMark(col, row, Mark::TIE);
    } else if (outcome.isResult) {
        addMark(col, row, result == RoadResult::PLAYER ? Mark::PLAYER : Mark::BANKER);
        bigRoadPrevResult_ = result;
        bigRoadResults_[col][row] = result;
    }
    if (round.isPlayerPair) addMark(col, row, Mark::PLAYER_PAIR);
    if (round.isBankerPair) addMark(col, row, Mark::BANKER_PAIR);
    if (round.isNaturalWin) addMark(col, row, Mark::NATURAL);
    return outcome;
}

void BigRoad::removeLine() {
    base::Log::info("REMOVE LINE");
    --bigRoadCol_;
    std::erase_if(marks_, [](const Cell& cell) { return cell.col == 0; });
    for (Cell& cell : marks_) --cell.col;
    for (int i = 1; i < COLUMNS; ++i) bigRoadResults_[i - 1] = bigRoadResults_[i];
    std::erase_if(dragonPosList_, [](int code) { return code < 10; });
    for (int& code : dragonPosList_) code -= 10;
}

bool BigRoad::isDragonCell(int col, int row) const {
    return std::find(dragonPosList_.begin(), dragonPosList_.end(), dragonCode(col, row)) !=
           dragonPosList_.end();
}

int BigRoad::getColumnLength(int columnNum) const {
    if (columnNum < 0 || columnNum >= COLUMNS) return 0;
    int length = 0;
    for (int row = 0; row < ROWS; ++row) {
        const RoadResult cell = bigRoadResults_[columnNum][row];
        if (cell != RoadResult::DEFAULT && !isDragonCell(columnNum, row)) ++length;
    }
    // The column's own tail runs along its floor, the row of its last cell.
    const int floorRow = length - 1;
    for (int k = 1; floorRow >= 0 && isDragonCell(columnNum + k, floorRow); ++k) ++length;
    return length;
}
