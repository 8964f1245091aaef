#include "rules/BeadPlate.h"

#include <algorithm>

void BeadPlate::entry(RoadResult result, bool isNaturalWin) {
    if (beads_.size() > MAX_BEADS - 1) {
        beads_.erase(beads_.begin(), beads_.begin() + ROWS);
        rearrangeBeadPlate();
    }
    const std::size_t index = beads_.size();
    beads_.push_back(Bead{nextId_++, result});
    if (isNaturalWin) markers_.push_back(NaturalMarker{nextId_++, columnOf(index), rowOf(index)});
}

void BeadPlate::rearrangeBeadPlate() {
    // Beads take their cell from their index, so only the markers move: the
    // first column's markers go with its beads, the rest shift one column left.
    std::erase_if(markers_, [](const NaturalMarker& marker) { return marker.col == 0; });
    for (NaturalMarker& marker : markers_) --marker.col;
}

void BeadPlate::clear() {
    beads_.clear();
    markers_.clear();
}
