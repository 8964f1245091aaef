// The process-wide level table: the values of the one level loaded now, over the
// plain functions of LevelTable, plus the starting values of a new player and of
// the periodic bonus.
#pragma once

#include <cstdint>

#include "rules/LevelTable.h"

class Economy {
public:
    static inline bool initialized = false;
    static inline std::int32_t currentLevel = 0;
    static inline std::int32_t xpNeeded = 0;          // experience that completes currentLevel
    static inline std::int32_t levelCreditBonus = 0;  // credits paid on reaching currentLevel

    static constexpr std::int32_t periodicCreditBonus = LevelTable::PERIODIC_CREDIT_BONUS;
    static constexpr std::int32_t periodicIntervalSeconds = LevelTable::PERIODIC_INTERVAL_SECONDS;
    static constexpr std::int32_t initialCredits = LevelTable::INITIAL_CREDITS;
    static constexpr std::int32_t initialCoins = LevelTable::INITIAL_COINS;
    static constexpr std::int32_t initialKeys = LevelTable::INITIAL_KEYS;

    // Loads `level` (anything below 1 loads level 1). Walks up from the level
    // already loaded; a lower level, or a table never built, starts again at 1.
    static void setLevel(std::int32_t level);
    // Marks the table built and resets it to level 1.
    static void initEcon();
    // Advances the loaded level by one.
    static void gainLevelBaccarat();

private:
    static void initEconForBaccarat();
};
