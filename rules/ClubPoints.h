// The club points that the player's actions earn: a bonus collect, a level-up, a big
// win, and the points per dollar of a purchase. The clubs and the data bindings that
// print them read the same values.
#pragma once

#include <cstdint>

struct ClubPoints {
    static constexpr std::int32_t COLLECT_BONUS = 10;
    static constexpr std::int32_t LEVEL_UP = 50;
    static constexpr std::int32_t BIG_WIN = 100;
    static constexpr std::int32_t PURCHASE_MULTIPLIER = 50;
};
