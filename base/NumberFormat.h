// Number text in the patterns the game writes: grouped integers ("#,##0",
// "n0"), money ("$#,##0.00", "$0.##") and fixed decimals ("F2", "0.00").
#pragma once

#include <string>
#include <string_view>

#include "base/Decimal.h"

namespace base {

// Custom patterns: an optional literal prefix and suffix around '#' and '0'
// placeholders, ',' between integer placeholders for groups of three, and
// after a '.' the '0's (always shown) then '#'s (shown when not zero).
// Standard patterns: "N<d>" (grouped) and "F<d>" (plain) with d decimals,
// two when d is left out; either case. Midpoints round away from zero; a
// negative amount starts with "-" unless it rounds to zero. The empty pattern
// and "G" give the plain text; any other pattern gives the plain text and a
// warning in the log (once per pattern).
std::string formatNumber(const Decimal& value, std::string_view pattern);

// A double is first taken to 15 significant digits, as for Decimal::fromDouble.
std::string formatNumber(double value, std::string_view pattern);

}  // namespace base
