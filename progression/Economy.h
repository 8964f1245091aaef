// The level table: how much experience finishes a level and what reaching it
// pays, plus the starting values of a new player and of the periodic bonus.
// Process-wide; it holds the values of one level at a time.
#pragma once

#include <cstdint>

class Economy {
public:
    static inline bool initialized = false;
    static inline std::int32_t currentLevel = 0;
    static inline std::int32_t xpNeeded = 0;          // experience that completes currentLevel
    static inline std::int32_t levelCreditBonus = 0;  // credits paid on reaching currentLevel

    static constexpr std::int32_t periodicCreditBonus = 500;
    static constexpr std::int32_t periodicIntervalSeconds = 14400;
    static constexpr std::int32_t initialCredits = 2200;
    static constexpr std::int32_t initialCoins = 0;
    static constexpr std::int32_t initialKeys = 10;

    // Loads `level` (anything below 1 loads level 1). Walks up from the level
    // already loaded; a lower level, or a table never built, starts again at 1.
    static void setLevel(std::int32_t level);
    // Marks the table built and resets it to level 1.
    static void initEcon();
    // Advances the loaded level by one.
    static void gainLevelBaccarat();

    // Experience added on reaching `level` (0 for levels below 1).
    static std::int32_t stepForLevel(std::int32_t level);
    // Experience that completes `level`: the sum of the steps up to it,
    // saturated at the 32-bit maximum.
    static std::int32_t xpNeededForLevel(std::int32_t level);
    // Credits paid on reaching `level`: 25 per level plus 150, at most 1000.
    static std::int32_t creditBonusForLevel(std::int32_t level);

private:
    static void initEconForBaccarat();
};
