// Strict invariant parsing of the number texts found in documents and
// preferences: optional surrounding whitespace, an optional sign, and nothing
// else around the number.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "storage/ErrorKind.h"

namespace halvorn::storage {

template <typename T>
using Parsed = std::variant<T, ErrorKind>;

Parsed<std::int32_t> parseInt32(std::string_view text);
Parsed<std::int64_t> parseInt64(std::string_view text);
// Finite single-precision numbers only; "." is the decimal point.
Parsed<float> parseFloat(std::string_view text);

// The shortest text that reads back as the same float ("4.99", "0.5", "3").
std::string floatText(float value);

}  // namespace halvorn::storage
