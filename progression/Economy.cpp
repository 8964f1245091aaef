#include "progression/Economy.h"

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

std::int32_t Economy::stepForLevel(std::int32_t level) {
    std::int32_t step = 0;
    for (const Band& band : BANDS) {
        if (level >= band.firstLevel) {
            step = band.step;
        }
    }
    return step;
}

std::int32_t Economy::creditBonusForLevel(std::int32_t level) {
    // Past level 34 the cap applies; clamping first keeps 25 × L from overflowing.
    const std::int32_t capped = std::min(level, 35);
    return std::min(25 * capped + 150, 1000);
}

std::int32_t Economy::xpNeededForLevel(std::int32_t level) {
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

void Economy::initEconForBaccarat() {
    currentLevel = 0;
    xpNeeded = 0;
    gainLevelBaccarat();
}

void Economy::initEcon() {
    initialized = true;
    initEconForBaccarat();
}

void Economy::gainLevelBaccarat() {
    if (currentLevel == std::numeric_limits<std::int32_t>::max()) {
        return;
    }
    ++currentLevel;
    // Saturates rather than wrapping: requirements past the 32-bit range stay at its top.
    xpNeeded = static_cast<std::int32_t>(std::min<std::int64_t>(
        static_cast<std::int64_t>(xpNeeded) + stepForLevel(currentLevel), std::numeric_limits<std::int32_t>::max()));
    levelCreditBonus = creditBonusForLevel(currentLevel);
}

void Economy::setLevel(std::int32_t level) {
    if (!initialized || level < currentLevel) {
        initEcon();
    }
    if (currentLevel < level) {
        // The same values as advancing one level at a time, in one step, so a
        // damaged stored level of two billion loads at once instead of hanging.
        currentLevel = level;
        xpNeeded = xpNeededForLevel(level);
        levelCreditBonus = creditBonusForLevel(level);
    }
}
