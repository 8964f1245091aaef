/*
 * Picks a run of neighbouring table positions around the package that nearestPackage finds for a
 * price target. pullNearest lays the window out from that position, records the raw bounds, slides
 * the window inside the table and then lists its positions.
 */
#include "rules/PackageSelection.h"

#include <algorithm>
#include <cmath>

int PackageSelection::nearestPackage(const std::vector<float>& salePrices, float target) {
    // Table order decides here, not distance: prices 5, 10, 20 with target 12 give position 2,
    // although 10 is closer.
    for (std::size_t i = 0; i < salePrices.size(); ++i)
        if (salePrices[i] >= target) return static_cast<int>(i);
    int closest = -1;
    float best = 0;
    for (std::size_t i = 0; i < salePrices.size(); ++i) {
        const float distance = std::fabs(salePrices[i] - target);
        if (closest < 0 || distance <= best) {
            closest = static_cast<int>(i);
            best = distance;
        }
    }
    return closest;
}

PackageWindow PackageSelection::pullNearest(const std::vector<float>& salePrices, float target, int count,
                                            bool preferredIsCheapestPackage) {
    PackageWindow window;
    const int size = static_cast<int>(salePrices.size());
    window.nearest = nearestPackage(salePrices, target);
    if (window.nearest < 0 || count <= 0) return window;
    const int a = window.nearest;
    if (preferredIsCheapestPackage) {
        window.lower = a;
        window.upper = a + count - 1;
    } else {
        window.lower = a - count / 2;
        window.upper = a + count / 2;
    }
    window.lowerBefore = window.lower;
    window.upperBefore = window.upper;
    // The whole table keeps its own order: the nearest is not moved to the end, and the bounds
    // stay as first laid out.
    if (count >= size) {
        window.wholeTable = true;
        for (int i = 0; i < size; ++i) window.positions.push_back(i);
        return window;
    }
    // Sliding keeps the width: count 3 centred on position 0 spans -1 to 1, which becomes 0 to 2.
    const int span = window.upper - window.lower;
    if (window.lower < 0) {
        window.lower = 0;
        window.upper = span;
    }
    while (window.upper >= size) {
        --window.upper;
        --window.lower;
    }
    for (int i = window.lower; i < window.lower + count && i < size; ++i)
        if (i >= 0) window.positions.push_back(i);
    const auto at = std::find(window.positions.begin(), window.positions.end(), a);
    if (at != window.positions.end()) {
        window.positions.erase(at);
        window.positions.push_back(a);
    }
    return window;
}
