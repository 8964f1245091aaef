/*
 * Turns a number and a pattern string into display text. The pattern is parsed into a Pattern, as
 * a standard letter form first and as a custom form otherwise; the value is then rounded to the
 * pattern's decimals and its digit strings are laid out by render. Decimals and doubles share this
 * path, except that doubles too large for Decimal supply their digits through snprintf. A pattern
 * neither parser accepts falls back to the plain text and is logged once.
 */
#include "base/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <optional>
#include <set>

#include "base/Log.h"

namespace base {

namespace {

// Both parsers produce this and render reads it. Fraction digits beyond minFraction, up to
// maxFraction, appear only when trailing zeros don't make them redundant. A minInteger of 0 lets a
// zero integer part vanish: "#.##" writes 0.5 as ".5".
struct Pattern {
    std::string prefix;
    std::string suffix;
    bool grouped = false;
    int minInteger = 1;
    int minFraction = 0;
    int maxFraction = 0;
};

// These characters can't be literals. They end the prefix, and one that is left where no
// placeholder fits makes parseCustom reject the pattern; so "0%" is refused rather than printed
// with a percent sign and an unscaled value.
bool isPatternSymbol(char c) {
    switch (c) {
        case '#': case '0': case '.': case ',': case ';': case '%': case '\'': case '"': case '\\':
            return true;
        default:
            return c >= '1' && c <= '9';
    }
}

std::optional<Pattern> parseStandard(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    const char letter = text.front();
    if (letter != 'N' && letter != 'n' && letter != 'F' && letter != 'f') {
        return std::nullopt;
    }
    int decimals = 2;
    if (text.size() > 1) {
        const auto digits = text.substr(1);
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), decimals);
        // The digits must fill the rest of the text. "F0.00" stops at the '.', is refused here and
        // then parses as a custom pattern with the literal prefix "F".
        if (error != std::errc() || end != digits.data() + digits.size() || decimals < 0 ||
            decimals > Decimal::MAX_SCALE) {
            return std::nullopt;
        }
    }
    Pattern pattern;
    pattern.grouped = letter == 'N' || letter == 'n';
    pattern.minFraction = decimals;
    pattern.maxFraction = decimals;
    return pattern;
}

std::optional<Pattern> parseCustom(std::string_view text) {
    Pattern pattern;
    std::size_t pos = 0;
    while (pos < text.size() && !isPatternSymbol(text[pos])) {
        pattern.prefix.push_back(text[pos++]);
    }
    // Integer placeholders; a ',' counts only between placeholders.
    int zeros = 0;
    int placeholders = 0;
    // Remembers a comma until another placeholder follows. In "#,##0" the second '#' confirms it
    // and turns grouping on; in "0," nothing follows, so the comma has no effect.
    bool pendingComma = false;
    while (pos < text.size() && (text[pos] == '#' || text[pos] == '0' || text[pos] == ',')) {
        const char c = text[pos++];
        if (c == ',') {
            pendingComma = placeholders > 0;
            continue;
        }
        if (pendingComma) {
            pattern.grouped = true;
            pendingComma = false;
        }
        if (c == '0') {
            ++zeros;
        } else if (zeros > 0) {
            return std::nullopt;  // "0#" has no meaning we support
        }
        ++placeholders;
    }
    // Only '0's force digits: "#,##0" has four placeholders but a minimum of one integer digit.
    pattern.minInteger = zeros;
    int fractionPlaceholders = 0;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        // Once a '#' is seen, a later '0' is refused, so required decimals come first: "0.0#"
        // gives a minimum of 1 and a maximum of 2.
        bool optionalStarted = false;
        while (pos < text.size() && (text[pos] == '0' || text[pos] == '#')) {
            if (text[pos] == '0') {
                if (optionalStarted) {
                    return std::nullopt;
                }
                ++pattern.minFraction;
            } else {
                optionalStarted = true;
            }
            ++pattern.maxFraction;
            ++fractionPlaceholders;
            ++pos;
        }
    }
    if (placeholders + fractionPlaceholders == 0 || pattern.maxFraction > Decimal::MAX_SCALE) {
        return std::nullopt;
    }
    while (pos < text.size()) {
        // An 'E' followed by a sign or a zero asks for scientific notation.
        const bool exponent = (text[pos] == 'e' || text[pos] == 'E') && pos + 1 < text.size() &&
                              (text[pos + 1] == '+' || text[pos + 1] == '-' || text[pos + 1] == '0');
        // The suffix keeps ordinary letters, so "0 EUR" is accepted, while "0E+0" and a second
        // number part as in "0 0" are refused.
        if (exponent || isPatternSymbol(text[pos])) {
            return std::nullopt;
        }
        pattern.suffix.push_back(text[pos++]);
    }
    return pattern;
}

// Standard letters first: "F2" is a standard pattern, not the literal "F" before a '2'.
std::optional<Pattern> parsePattern(std::string_view text) {
    if (auto standard = parseStandard(text)) {
        return standard;
    }
    return parseCustom(text);
}

void warnUnknownOnce(std::string_view pattern) {
    static std::mutex mutex;
    // Keeps each distinct unknown pattern for the life of the process; a failed insertion means it
    // was already reported.
    static std::set<std::string, std::less<>> warned;
    {
        // The inner scope releases this lock before the log takes its own, so the function does
        // not hold both at once.
        std::lock_guard lock(mutex);
        if (!warned.emplace(pattern).second) {
            return;
        }
    }
    Log::warning("NumberFormat :: unknown pattern \"" + std::string(pattern) + "\", writing the plain number");
}

// Lays out digits that are already rounded to the pattern's decimals.
std::string render(const Pattern& pattern, bool negative, std::string_view integerDigits,
                   std::string_view fractionDigits) {
    while (integerDigits.size() > 1 && integerDigits.front() == '0') {
        integerDigits.remove_prefix(1);
    }
    // A lone zero is dropped and comes back only through the padding below, which leaves
    // minInteger to decide whether it shows.
    if (integerDigits == "0") {
        integerDigits = {};
    }
    while (static_cast<int>(fractionDigits.size()) > pattern.minFraction && fractionDigits.back() == '0') {
        fractionDigits.remove_suffix(1);
    }
    std::string integer(integerDigits);
    if (static_cast<int>(integer.size()) < pattern.minInteger) {
        integer.insert(0, static_cast<std::size_t>(pattern.minInteger) - integer.size(), '0');
    }
    // Tested on the rounded digits, so -0.004 under "F2" gives "0.00" without a minus sign.
    const bool isZero = integer.find_first_not_of('0') == std::string::npos &&
                        fractionDigits.find_first_not_of('0') == std::string_view::npos;
    std::string out;
    out.reserve(integer.size() * 4 / 3 + fractionDigits.size() + pattern.prefix.size() + pattern.suffix.size() + 4);
    if (negative && !isZero) {
        out.push_back('-');
    }
    out += pattern.prefix;
    for (std::size_t i = 0; i < integer.size(); ++i) {
        // Counts the digits still to be written: for "1234" three remain at i = 1, giving "1,234".
        if (pattern.grouped && i > 0 && (integer.size() - i) % 3 == 0) {
            out.push_back(',');
        }
        out.push_back(integer[i]);
    }
    std::string fraction(fractionDigits);
    if (static_cast<int>(fraction.size()) < pattern.minFraction) {
        fraction.append(static_cast<std::size_t>(pattern.minFraction) - fraction.size(), '0');
    }
    if (!fraction.empty()) {
        out.push_back('.');
        out += fraction;
    }
    out += pattern.suffix;
    return out;
}

// Rounds before splitting, so a carry reaches the integer part: 9.995 under "F2" becomes 10.00.
// The digits come from the absolute value and the sign is passed separately, which lets render put
// it before the prefix: -1234.5 under "$#,##0.00" gives "-$1,234.50".
std::string renderDecimal(const Pattern& pattern, const Decimal& value) {
    const Decimal rounded = value.round(pattern.maxFraction, RoundingMode::AwayFromZero).abs();
    const std::string text = rounded.toString();
    const auto point = text.find('.');
    const std::string_view all(text);
    if (point == std::string::npos) {
        return render(pattern, value.isNegative(), all, {});
    }
    return render(pattern, value.isNegative(), all.substr(0, point), all.substr(point + 1));
}

bool isGeneral(std::string_view pattern) { return pattern.empty() || pattern == "G" || pattern == "g"; }

// Without a precision argument, to_chars writes the shortest text that reads back as the same
// double, which fits easily in the buffer.
std::string plainDouble(double value) {
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

}  // namespace

std::string formatNumber(const Decimal& value, std::string_view pattern) {
    if (isGeneral(pattern)) {
        return value.toString();
    }
    const auto parsed = parsePattern(pattern);
    if (!parsed) {
        warnUnknownOnce(pattern);
        return value.toString();
    }
    return renderDecimal(*parsed, value);
}

std::string formatNumber(double value, std::string_view pattern) {
    // NaN and the infinities have no digits to lay out, so they leave here whatever the pattern
    // is.
    if (!std::isfinite(value)) {
        return std::isnan(value) ? "NaN" : (value < 0 ? "-Infinity" : "Infinity");
    }
    if (isGeneral(pattern)) {
        return plainDouble(value);
    }
    const auto parsed = parsePattern(pattern);
    if (!parsed) {
        warnUnknownOnce(pattern);
        return plainDouble(value);
    }
    // Keeps the argument of fromDouble within the range Decimal can hold.
    if (std::fabs(value) < 7.9e28) {
        return renderDecimal(*parsed, Decimal::fromDouble(value));
    }
    // Beyond the decimal range every double is a whole number.
    char text[400];
    // The largest finite double has 309 integer digits, so the buffer holds any of them. There is
    // no fraction to round, and render still pads the decimals the pattern requires.
    std::snprintf(text, sizeof text, "%.0f", std::fabs(value));
    return render(*parsed, value < 0, text, {});
}

}  // namespace base
