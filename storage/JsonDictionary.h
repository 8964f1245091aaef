// A never-failing typed view over one parsed JSON object: every getter falls
// back to its default (and logs when a value is there but cannot be converted)
// instead of raising an error. Views share the parsed document; none copies it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/DateTime.h"

namespace halvorn::storage {

// Objects keep the order of the document, so getKeys() answers in that order.
using Json = nlohmann::ordered_json;

class JsonDictionary {
public:
    // 1970-01-01 00:00:00 UTC, the origin of the documents' second counts.
    static const base::DateTime UnixTimeZero;

    // A view over a new empty object.
    JsonDictionary();
    // A view over `parsed`; a new empty object when `parsed` is null.
    explicit JsonDictionary(std::shared_ptr<Json> parsed);
    // A view over a document of its own (moved in).
    explicit JsonDictionary(Json parsed);

    // The value's text form parsed as a 32-bit integer.
    int getInt(std::string_view key, int defaultValue) const;
    // The value's text form parsed as a single-precision number ("." as the decimal point).
    float getFloat(std::string_view key, float defaultValue) const;
    // The value's text form: strings as they are, numbers and booleans as written,
    // objects and arrays as compact JSON.
    std::string getString(std::string_view key, std::string_view defaultValue) const;
    // A boolean as is, "true"/"false" in any case, a number as non-zero; false when absent.
    bool getBool(std::string_view key) const;
    // The value when it is an array / an object; none otherwise.
    std::optional<Json> getList(std::string_view key) const;
    std::optional<Json> getDictionary(std::string_view key) const;
    // A view (sharing this document) over the value when it is an object,
    // otherwise a view over a new empty object.
    JsonDictionary getJsonDictionary(std::string_view key) const;

    // UnixTimeZero plus getInt(key, 0) seconds.
    base::DateTime getEpochInUTC(std::string_view key) const;

    bool hasKey(std::string_view key) const;
    // Adds a new entry. An existing key is a mistake of the caller: it is logged
    // and the entry already there is kept.
    void Add(std::string_view key, Json data);

    // The object this view reads (an empty object when the view's place in the
    // shared document is gone).
    const Json& getData() const;
    void setData(Json data);
    // The keys, in the object's order.
    std::vector<std::string> getKeys() const;

private:
    JsonDictionary(std::shared_ptr<Json> root, std::vector<std::string> path);

    // The node this view reads, resolved through the shared document on each
    // call: a child view stays valid (and sees changes) however the document
    // is later edited, instead of pointing into storage that may have moved.
    const Json* node() const;
    Json* mutableNode();
    const Json* find(std::string_view key) const;

    std::shared_ptr<Json> root_;
    std::vector<std::string> path_;  // keys from the root to this view's object
};

}  // namespace halvorn::storage
