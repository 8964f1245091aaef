/*
 * Copies a text in one pass from left to right, replacing numbered placeholders and collapsing
 * doubled braces. The strict function gives up at the first malformed or unknown placeholder and
 * returns no partial text; the lenient one wraps it, logs a warning and returns the input
 * unchanged.
 */
#include "base/TextFormat.h"

#include "base/Log.h"

namespace base {

std::optional<std::string> tryFormatPlaceholders(std::string_view text,
                                                 const std::vector<std::string>& values) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '}') {
            if (i + 1 < text.size() && text[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            return std::nullopt;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        // Doubled braces are handled before placeholders, so "{{0}}" comes out as the literal
        // "{0}".
        if (i + 1 < text.size() && text[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        const std::size_t close = text.find('}', i + 1);
        // An unclosed brace and an empty "{}" are both refused.
        if (close == std::string_view::npos || close == i + 1) return std::nullopt;
        std::size_t index = 0;
        for (std::size_t d = i + 1; d < close; ++d) {
            const char digit = text[d];
            // Nine digits at most: no index that large is ever given, and none overflows.
            if (digit < '0' || digit > '9' || d - i > 9) return std::nullopt;
            index = index * 10 + static_cast<std::size_t>(digit - '0');
        }
        if (index >= values.size()) return std::nullopt;
        // Inserted as it is and not scanned again, so braces inside a value stay literal. The same
        // index may be used repeatedly.
        out += values[index];
        i = close;
    }
    return out;
}

std::string formatPlaceholders(std::string_view text, const std::vector<std::string>& values) {
    if (std::optional<std::string> filled = tryFormatPlaceholders(text, values)) return std::move(*filled);
    Log::warning("TextFormat :: cannot fill the placeholders of \"" + std::string(text) + "\" with " +
                 std::to_string(values.size()) + " value(s); shown unfilled");
    return std::string(text);
}

}  // namespace base
