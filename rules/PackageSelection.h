// Which few packages of a table a store tab or an upsell shows: a window of
// `count` packages around the one nearest a price target, in table order,
// with the nearest moved to the end. Plain arithmetic over the sale prices,
// so every case can be checked without a store.
#pragma once

#include <cstdint>
#include <vector>

struct PackageWindow {
    int nearest = -1;  // position of the nearest package; -1 for an empty table
    // The window's bounds before and after it was moved inside the table
    // (the store's debug lines report both).
    int lowerBefore = 0;
    int upperBefore = 0;
    int lower = 0;
    int upper = 0;
    bool wholeTable = false;  // count reached the table's size
    std::vector<int> positions;  // the packages shown, in the order shown
};

class PackageSelection {
public:
    // Position of the first package whose price reaches `target`; when none
    // does, of the one closest to it (the later of two equally close).
    static int nearestPackage(const std::vector<float>& salePrices, float target);

    // The window selection. A centred window spans count/2 each side of the
    // nearest package; from the nearest (preferredIsCheapestPackage) it starts
    // there. The window is clamped into the table by sliding, `count` packages
    // are taken from its lower bound, and the nearest, when among them, goes last.
    static PackageWindow pullNearest(const std::vector<float>& salePrices, float target, int count,
                                     bool preferredIsCheapestPackage);
};
