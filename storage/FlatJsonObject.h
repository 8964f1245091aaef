// Reads the one-level JSON objects the player record keeps in its preferences
// (purchase log, stats, powerups) keeping each value's exact text: numbers are
// not squeezed through a double, so a stored 0.1000000000000000000000000001 reads
// back as written.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace halvorn::storage {

struct FlatJsonEntry {
    std::string key;
    // The value's text form: a string as it is, a number as written, "true" or
    // "false"; none for null, objects and arrays.
    std::optional<std::string> text;
};

// The members of the object in `text`, in order; none when `text` is not JSON
// or not an object.
std::optional<std::vector<FlatJsonEntry>> parseFlatJsonObject(std::string_view text);

// Reads the JSON object stored as text under the preference `key` ("{}" when
// absent). Text that is no JSON object reads as no members: `owner` logs a
// warning and the text is kept under `key` + "_unreadable", since the next save
// writes the key afresh and would otherwise lose what was there.
std::vector<FlatJsonEntry> loadFlatJsonPreference(std::string_view key, std::string_view owner);

// A JSON string literal for `text` (invalid UTF-8 replaced, never throwing).
std::string jsonQuoted(std::string_view text);

}  // namespace halvorn::storage
