#include "rules/Economy.h"

#include <algorithm>
#include <limits>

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
        static_cast<std::int64_t>(xpNeeded) + LevelTable::stepForLevel(currentLevel), std::numeric_limits<std::int32_t>::max()));
    levelCreditBonus = LevelTable::creditBonusForLevel(currentLevel);
}

void Economy::setLevel(std::int32_t level) {
    if (!initialized || level < currentLevel) {
        initEcon();
    }
    if (currentLevel < level) {
        // The same values as advancing one level at a time, in one step, so a
        // damaged stored level of two billion loads at once instead of hanging.
        currentLevel = level;
        xpNeeded = LevelTable::xpNeededForLevel(level);
        levelCreditBonus = LevelTable::creditBonusForLevel(level);
    }
}
