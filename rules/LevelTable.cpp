#include "rules/LevelTable.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace {

// Experience added at each level, by band: {first level of the band, step}.
struct Band {
    std::int32_t firstLevel;
    std::int32_t step;
};

constexpr Band BANDS[] = {
    {1, 750}, {3, 200}, {7, 300}, {11, 1000}, {21, 2500}, {36, 5000}, {51, 7500}, {76, 10000},
};

}  // namespace

namespace LevelTable {

std::int32_t stepForLevel(std::int32_t level) {
    std::int32_t step = 0;
    for (const Band& band : BANDS) {
        if (level >= band.firstLevel) {
            step = band.step;
        }
    }
    return step;
}

std::int32_t creditBonusForLevel(std::int32_t level) {
    // Past level 34 the cap applies; clamping first keeps 25 × L from overflowing.
    const std::int32_t capped = std::min(level, 35);
    return std::min(25 * capped + 150, 1000);
}

std::int32_t xpNeededForLevel(std::int32_t level) {
    std::int64_t total = 0;
    constexpr std::size_t COUNT = std::size(BANDS);
    for (std::size_t i = 0; i < COUNT; ++i) {
        const std::int64_t first = BANDS[i].firstLevel;
        const std::int64_t last = i + 1 < COUNT ? BANDS[i + 1].firstLevel - 1 : std::numeric_limits<std::int32_t>::max();
        if (level < first) {
            break;
        }
        total += (std::min<std::int64_t>(level, last) - first + 1) * BANDS[i].step;
    }
    return static_cast<std::int32_t>(std::min<std::int64_t>(total, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace LevelTable
