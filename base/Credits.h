// The ceiling on what a player holds. Credits and experience never go past
// MAX_CREDITS and MAX_EXPERIENCE (999,999,999,999,999,999 each): far inside
// the decimal's range (about 7.9 × 10^28), so a round's returns (at most twelve
// times its stakes) and any sum the table makes of them stay exact, and inside
// a 64-bit integer, so every counter and bar can show them whole. What would
// go past a ceiling stops at it.
#pragma once

#include <cstdint>

#include "base/Decimal.h"

namespace base {

inline constexpr Decimal MAX_CREDITS = Decimal(std::int64_t{999'999'999'999'999'999});
inline constexpr Decimal MAX_EXPERIENCE = MAX_CREDITS;

}  // namespace base
