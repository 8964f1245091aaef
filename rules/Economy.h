// The level economy: the values of the one level loaded now, over the plain
// functions of LevelTable, plus the starting values of a new player and of the
// periodic bonus. The game's session holds the one the player plays.
#pragma once

#include <cstdint>

#include "rules/LevelTable.h"

class Economy {
public:
    bool initialized = false;
    std::int32_t currentLevel = 0;
    std::int32_t xpNeeded = 0;          // experience that completes currentLevel
    std::int32_t levelCreditBonus = 0;  // credits paid on reaching currentLevel

    static constexpr std::int32_t periodicCreditBonus = LevelTable::PERIODIC_CREDIT_BONUS;
    static constexpr std::int32_t periodicIntervalSeconds = LevelTable::PERIODIC_INTERVAL_SECONDS;
    static constexpr std::int32_t initialCredits = LevelTable::INITIAL_CREDITS;
    static constexpr std::int32_t initialCoins = LevelTable::INITIAL_COINS;
    static constexpr std::int32_t initialKeys = LevelTable::INITIAL_KEYS;

    // Loads `level` (anything below 1 loads level 1). Walks up from the level
    // already loaded; a lower level, or a table never built, starts again at 1.
    void setLevel(std::int32_t level);
    // Marks the table built and resets it to level 1.
    void initEcon();
    // Advances the loaded level by one.
    void gainLevelBaccarat();

private:
    void initEconForBaccarat();
};
