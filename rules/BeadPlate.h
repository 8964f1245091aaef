// The bead plate: one bead per round in reading order (down a column of six,
// then the next column), trimmed by a whole column once it holds 14 columns.
#pragma once

#include <cstdint>
#include <vector>

#include "rules/RoadResult.h"

class BeadPlate {
public:
    static constexpr int ROWS = 6;
    static constexpr int MAX_BEADS = 84;  // 14 full columns

    struct Bead {
        std::uint64_t id;  // stable while the bead lives, so a view can follow it
        RoadResult result;
    };
    struct NaturalMarker {
        std::uint64_t id;
        int col;
        int row;
    };

    // Adds the round's bead (and its natural marker), first dropping the oldest
    // column when the plate is full.
    void entry(RoadResult result, bool isNaturalWin);
    void clear();

    const std::vector<Bead>& beads() const { return beads_; }
    const std::vector<NaturalMarker>& naturalMarkers() const { return markers_; }

    static int columnOf(std::size_t index) { return static_cast<int>(index) / ROWS; }
    static int rowOf(std::size_t index) { return static_cast<int>(index) % ROWS; }

private:
    void rearrangeBeadPlate();

    std::vector<Bead> beads_;  // oldest first; a bead's cell follows from its index
    std::vector<NaturalMarker> markers_;
    std::uint64_t nextId_ = 1;
};
