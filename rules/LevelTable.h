// The level table as plain functions of a level: the experience each level adds and
// requires, the credits reaching it pays, and the starting values of a new player.
#pragma once

#include <cstdint>

namespace LevelTable {

inline constexpr std::int32_t PERIODIC_CREDIT_BONUS = 500;
inline constexpr std::int32_t PERIODIC_INTERVAL_SECONDS = 14400;
inline constexpr std::int32_t INITIAL_CREDITS = 2200;
inline constexpr std::int32_t INITIAL_COINS = 0;
inline constexpr std::int32_t INITIAL_KEYS = 10;

// Experience added on reaching `level` (0 for levels below 1).
std::int32_t stepForLevel(std::int32_t level);
// Experience that completes `level`: the sum of the steps up to it, saturated at the
// 32-bit maximum.
std::int32_t xpNeededForLevel(std::int32_t level);
// Credits paid on reaching `level`: 25 per level plus 150, at most 1000.
std::int32_t creditBonusForLevel(std::int32_t level);

}  // namespace LevelTable
