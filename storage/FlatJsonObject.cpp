/*
 * Flattens a JSON object into key and text pairs without building a document tree.
 * parseFlatJsonObject runs FlatReader over the text as a stream of events, and
 * loadFlatJsonPreference wraps it for stored preferences, setting unreadable text aside. A
 * callback that returns false stops the parse, and the caller then gets no entries rather than a
 * partial list.
 */
#include "storage/FlatJsonObject.h"

#include <nlohmann/json.hpp>

#include "base/Log.h"
#include "engine/core/Preferences.h"

namespace halvorn::storage {

namespace {

using Sax = nlohmann::json_sax<nlohmann::json>;

// Collects the members of a top-level object; nested values are recorded
// without text and their insides skipped.
class FlatReader final : public Sax {
public:
    std::vector<FlatJsonEntry> entries;

    bool null() override { return scalar(std::nullopt); }
    bool boolean(bool value) override { return scalar(std::string(value ? "true" : "false")); }
    bool number_integer(number_integer_t value) override { return scalar(std::to_string(value)); }
    bool number_unsigned(number_unsigned_t value) override { return scalar(std::to_string(value)); }
    // The source text is kept, so 1.50 stays "1.50" instead of going through a double.
    bool number_float(number_float_t, const string_t& text) override { return scalar(text); }
    bool string(string_t& value) override { return scalar(value); }
    bool binary(binary_t&) override { return scalar(std::nullopt); }

    bool start_object(std::size_t) override { return open(); }
    bool key(string_t& name) override {
        if (depth_ == 1) {
            key_ = name;
        }
        return true;
    }
    bool end_object() override {
        --depth_;
        return true;
    }
    bool start_array(std::size_t) override { return depth_ > 0 && open(); }  // a top-level array is no object
    bool end_array() override {
        --depth_;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception&) override { return false; }

private:
    bool scalar(std::optional<std::string> text) {
        if (depth_ == 0) {
            return false;  // a top-level scalar is no object
        }
        if (depth_ == 1) {
            entries.push_back({key_, std::move(text)});
        }
        return true;
    }
    // The member is recorded before the depth rises, which hides its contents from scalar and key.
    // {"a":1,"b":{"c":2}} yields a with "1" and b without text; c is read at depth 2 and left out.
    bool open() {
        if (depth_ == 1) {
            entries.push_back({key_, std::nullopt});
        }
        ++depth_;
        return true;
    }

    int depth_ = 0;
    std::string key_;
};

}  // namespace

std::optional<std::vector<FlatJsonEntry>> parseFlatJsonObject(std::string_view text) {
    FlatReader reader;
    if (!nlohmann::json::sax_parse(text, &reader)) {
        return std::nullopt;
    }
    return std::move(reader.entries);
}

std::vector<FlatJsonEntry> loadFlatJsonPreference(std::string_view key, std::string_view owner) {
    // An unset preference reads as an empty object, so it gives no entries and no warning.
    const std::string text = engine::Prefs::getString(key, "{}");
    auto entries = parseFlatJsonObject(text);
    if (entries) {
        return std::move(*entries);
    }
    const std::string aside = std::string(key) + "_unreadable";
    base::Log::warning(std::string(owner) + " :: " + std::string(key) +
                       " holds no readable JSON object; it reads as empty and the text is kept under " + aside);
    // Only the copy is written here; the original key keeps its text until something saves over
    // it.
    engine::Prefs::setString(aside, text);
    return {};
}

std::string jsonQuoted(std::string_view text) {
    // The replace handler swaps invalid UTF-8 for U+FFFD, where the default would throw; valid
    // non-ASCII characters stay unescaped.
    return nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace halvorn::storage
