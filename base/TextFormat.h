// Fills the numbered placeholders {0}, {1}, ... of a text with values: the one
// routine every text with amounts, counts or names in it goes through, so a
// translation with a slip in it shows its words instead of taking the game down.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace base {

// The text with each {n} replaced by values[n]; "{{" and "}}" write a brace.
// None when a brace is left open or stands alone, when what is between the
// braces is not a whole number, or when it names a value that is not given.
// Values that no placeholder names are ignored.
std::optional<std::string> tryFormatPlaceholders(std::string_view text,
                                                 const std::vector<std::string>& values);

// The same, but a text that cannot be filled is returned as it is, with one
// warning naming it.
std::string formatPlaceholders(std::string_view text, const std::vector<std::string>& values);

}  // namespace base
