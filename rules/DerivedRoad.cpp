#include "rules/DerivedRoad.h"

#include <algorithm>

void DerivedRoad::entry(bool red) {
    const std::string text = red ? "RED" : "BLUE";
    if (prevResult_.empty()) {
        // The first mark goes to the first cell.
    } else if (text == prevResult_) {
        if (row_ != ROWS - 1 - closedRows_) {
            ++row_;
        } else {
            ++dragonX_;
            highestDragonX_ = std::max(highestDragonX_, col_ + dragonX_);
        }
    } else {
        if (dragonX_ != 0) {
            dragonX_ = 0;
            ++closedRows_;
        }
        // After a tail longer than the shown road the anchor column has scrolled
        // out of sight; the next column starts at the first shown one.
        int i = std::max(col_ + 1, 0);
        while (closedRows_ == ROWS && highestDragonX_ >= i) ++i;
        col_ = i;
        if (i > lastShownColumn_) --highestDragonX_;
        if (highestDragonX_ < i) closedRows_ = 0;
        row_ = 0;
    }

    // Scrolls until the new mark is inside the shown columns (skipped columns can
    // put it further right than one scroll brings back).
    while (col_ + dragonX_ > lastShownColumn_) removeLine();
    marks_.push_back(Cell{nextId_++, col_ + dragonX_, row_, red});
    prevResult_ = text;
}

void DerivedRoad::removeLine() {
    --col_;
    std::erase_if(marks_, [](const Cell& cell) { return cell.col == 0; });
    for (Cell& cell : marks_) --cell.col;
}

void DerivedRoad::clear() {
    marks_.clear();
    col_ = 0;
    row_ = 0;
    dragonX_ = 0;
    closedRows_ = 0;
    highestDragonX_ = 0;
    prevResult_.clear();
}
