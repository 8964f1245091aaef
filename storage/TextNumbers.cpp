/*
 * Turns text into integers or floats, giving an ErrorKind in place of a value when the text is
 * malformed or out of range, and turns floats back into text. Each parser works on trimmed text
 * without a leading plus and demands that std::from_chars consume all of it. The charconv
 * functions ignore the locale, so the decimal point does not change with the user's settings.
 */
#include "storage/TextNumbers.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace halvorn::storage {

namespace {

std::string_view trimmed(std::string_view text) {
    constexpr std::string_view SPACE = " \t\r\n\f\v";
    const auto first = text.find_first_not_of(SPACE);
    // Text of whitespace alone becomes an empty view, which the parsers report as FormatError.
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(SPACE);
    return text.substr(first, last - first + 1);
}

// from_chars takes a '-' but no '+'; a leading '+' is dropped when a digit or
// point follows, so "+-1" stays malformed.
std::string_view withoutPlus(std::string_view text) {
    // The size test comes first because text[1] is read; a lone "+" is returned whole, and
    // from_chars then rejects it.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') {
        return text.substr(1);
    }
    return text;
}

}  // namespace

Parsed<std::int64_t> parseInt64(std::string_view text) {
    const std::string_view body = withoutPlus(trimmed(text));
    if (body.empty()) {
        return ErrorKind::FormatError;
    }
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), value);
    // Leftover text is tested before the range, so "99999999999999999999x" is a FormatError, while
    // the same digits without the "x" are an OverflowError.
    if (end != body.data() + body.size() || ec == std::errc::invalid_argument) {
        return ErrorKind::FormatError;
    }
    if (ec == std::errc::result_out_of_range) {
        return ErrorKind::OverflowError;
    }
    return value;
}

Parsed<std::int32_t> parseInt32(std::string_view text) {
    const auto wide = parseInt64(text);
    if (const auto* kind = std::get_if<ErrorKind>(&wide)) {
        return *kind;
    }
    const std::int64_t value = std::get<std::int64_t>(wide);
    // "3000000000" fits 64 bits but exceeds 2147483647, so it overflows here; text too large even
    // for 64 bits already returned above with the same kind.
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
        return ErrorKind::OverflowError;
    }
    return static_cast<std::int32_t>(value);
}

Parsed<float> parseFloat(std::string_view text) {
    const std::string_view body = withoutPlus(trimmed(text));
    if (body.empty()) {
        return ErrorKind::FormatError;
    }
    float value = 0.f;
    // The general format takes plain and exponent notation alike: "1.5e3" gives 1500.
    const auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), value, std::chars_format::general);
    if (end != body.data() + body.size() || ec == std::errc::invalid_argument) {
        return ErrorKind::FormatError;
    }
    if (ec == std::errc::result_out_of_range) {
        return ErrorKind::OverflowError;
    }
    if (!std::isfinite(value)) {
        return ErrorKind::FormatError;  // "nan" and "inf" are not numbers a document may hold
    }
    return value;
}

std::string floatText(float value) {
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating zero, so the string is built from the start and end pointers.
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

}  // namespace halvorn::storage
