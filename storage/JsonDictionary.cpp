/*
 * Reads and edits one JSON document through views, each made of a shared root and a path of keys.
 * Each access walks the path again with node(), and find() then looks up one key in the object
 * reached. The numeric getters turn the value into text and parse that, so 12 and "12" take the
 * same route. An absent key is answered silently, while a present value that cannot be used is
 * logged first. Add() and setData() edit in place, so other views over the same root see the
 * change.
 */
#include "storage/JsonDictionary.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "base/Log.h"
#include "storage/ErrorKind.h"
#include "storage/TextNumbers.h"

namespace halvorn::storage {

namespace {

// A static object, because getData() hands out a reference that must outlive the call.
const Json& emptyObject() {
    static const Json EMPTY = Json::object();
    return EMPTY;
}

void logFailure(std::string_view key, ErrorKind kind) {
    base::Log::warning("Error trying to get property " + std::string(key));
    base::Log::warning(errorKindName(kind));
}

// The text a value is written as; null has none.
Parsed<std::string> textForm(const Json& value) {
    switch (value.type()) {
        case Json::value_t::string: return value.get_ref<const std::string&>();
        case Json::value_t::null: return ErrorKind::NullValueError;
        case Json::value_t::discarded: return ErrorKind::InvalidCastError;
        default: break;
    }
    try {
        return value.dump();
    } catch (const Json::exception&) {
        return ErrorKind::JsonEncodingError;  // a string inside that is not UTF-8
    }
}

// The text form of a scalar; objects and arrays are no number.
Parsed<std::string> scalarText(const Json& value) {
    if (value.is_structured()) {
        return ErrorKind::InvalidCastError;
    }
    return textForm(value);
}

// Conversion can fail at two points, in the text form or in the parse: the array [1] stops at the
// first, the string "abc" at the second. Either way the kind is logged under the key and the
// default is returned.
template <typename T>
T convertOrDefault(std::string_view key, const Json* value, T defaultValue, Parsed<T> (*parse)(std::string_view)) {
    if (value == nullptr) {
        return defaultValue;
    }
    const auto text = scalarText(*value);
    if (const auto* kind = std::get_if<ErrorKind>(&text)) {
        logFailure(key, *kind);
        return defaultValue;
    }
    const auto parsed = parse(std::get<std::string>(text));
    if (const auto* kind = std::get_if<ErrorKind>(&parsed)) {
        logFailure(key, *kind);
        return defaultValue;
    }
    return std::get<T>(parsed);
}

// The sizes are compared first because std::equal takes b to be at least as long as a. The casts
// keep std::tolower defined for bytes above 127, which are negative where char is signed.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

const base::DateTime JsonDictionary::UnixTimeZero(base::DateTime::UNIX_EPOCH_TICKS, base::DateTimeKind::Utc);

JsonDictionary::JsonDictionary() : root_(std::make_shared<Json>(Json::object())) {}

// Replacing a null pointer here keeps root_ non-null, which node() relies on when it dereferences
// it.
JsonDictionary::JsonDictionary(std::shared_ptr<Json> parsed)
    : root_(parsed ? std::move(parsed) : std::make_shared<Json>(Json::object())) {}

JsonDictionary::JsonDictionary(Json parsed) : root_(std::make_shared<Json>(std::move(parsed))) {}

JsonDictionary::JsonDictionary(std::shared_ptr<Json> root, std::vector<std::string> path)
    : root_(std::move(root)), path_(std::move(path)) {}

// An empty path gives the root itself. The result is null when a key is missing or a step before
// the last is not an object. The final node's type is not checked, so callers test is_object()
// themselves: in {"a":{"b":5}} the path a, b yields the number 5.
const Json* JsonDictionary::node() const {
    const Json* current = root_.get();
    for (const std::string& key : path_) {
        if (!current->is_object()) {
            return nullptr;
        }
        const auto it = current->find(key);
        if (it == current->end()) {
            return nullptr;
        }
        current = &*it;
    }
    return current;
}

Json* JsonDictionary::mutableNode() { return const_cast<Json*>(node()); }

// The pointer leads into the shared document, so use it before the next edit: adding an entry can
// move the object's storage.
const Json* JsonDictionary::find(std::string_view key) const {
    const Json* object = node();
    if (object == nullptr || !object->is_object()) {
        return nullptr;
    }
    const auto it = object->find(key);
    return it == object->end() ? nullptr : &*it;
}

int JsonDictionary::getInt(std::string_view key, int defaultValue) const {
    return convertOrDefault<std::int32_t>(key, find(key), defaultValue, &parseInt32);
}

float JsonDictionary::getFloat(std::string_view key, float defaultValue) const {
    return convertOrDefault<float>(key, find(key), defaultValue, &parseFloat);
}

// Uses textForm() rather than scalarText(), so objects and arrays are answered as JSON text where
// getInt() and getFloat() refuse them.
std::string JsonDictionary::getString(std::string_view key, std::string_view defaultValue) const {
    const Json* value = find(key);
    if (value == nullptr) {
        return std::string(defaultValue);
    }
    auto text = textForm(*value);
    if (const auto* kind = std::get_if<ErrorKind>(&text)) {
        logFailure(key, *kind);
        return std::string(defaultValue);
    }
    return std::get<std::string>(std::move(text));
}

// Does not go through convertOrDefault(), since each JSON type has its own rule: 2 is true, 0.0 is
// false, "TRUE" is true, and the string "1" is logged as a FormatError and reads as false.
bool JsonDictionary::getBool(std::string_view key) const {
    const Json* value = find(key);
    if (value == nullptr) {
        return false;
    }
    switch (value->type()) {
        case Json::value_t::boolean: return value->get<bool>();
        case Json::value_t::number_integer: return value->get<std::int64_t>() != 0;
        case Json::value_t::number_unsigned: return value->get<std::uint64_t>() != 0;
        case Json::value_t::number_float: return value->get<double>() != 0.0;
        case Json::value_t::string: {
            const auto& text = value->get_ref<const std::string&>();
            if (equalsIgnoringCase(text, "true")) {
                return true;
            }
            if (equalsIgnoringCase(text, "false")) {
                return false;
            }
            logFailure(key, ErrorKind::FormatError);
            return false;
        }
        case Json::value_t::null: logFailure(key, ErrorKind::NullValueError); return false;
        default: logFailure(key, ErrorKind::InvalidCastError); return false;
    }
}

std::optional<Json> JsonDictionary::getList(std::string_view key) const {
    const Json* value = find(key);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (!value->is_array()) {
        logFailure(key, value->is_null() ? ErrorKind::NullValueError : ErrorKind::InvalidCastError);
        return std::nullopt;
    }
    return *value;
}

std::optional<Json> JsonDictionary::getDictionary(std::string_view key) const {
    const Json* value = find(key);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (!value->is_object()) {
        logFailure(key, value->is_null() ? ErrorKind::NullValueError : ErrorKind::InvalidCastError);
        return std::nullopt;
    }
    return *value;
}

// The child shares root_ and adds one key to the path, so edits through it reach this document.
// The empty view given for an absent or non-object value has a root of its own, and entries added
// to it do not appear here.
JsonDictionary JsonDictionary::getJsonDictionary(std::string_view key) const {
    const Json* value = find(key);
    if (value == nullptr) {
        return JsonDictionary();
    }
    if (!value->is_object()) {
        logFailure(key, value->is_null() ? ErrorKind::NullValueError : ErrorKind::InvalidCastError);
        return JsonDictionary();
    }
    std::vector<std::string> path = path_;
    path.emplace_back(key);
    return JsonDictionary(root_, std::move(path));
}

// An absent or unreadable value counts as 0 and gives the epoch itself; 86400 gives 1970-01-02.
// The widening comes before the multiplication so that the tick count is not computed in 32 bits.
base::DateTime JsonDictionary::getEpochInUTC(std::string_view key) const {
    // Any 32-bit second count lies between 1901 and 2038, well inside the calendar.
    return UnixTimeZero.addTicks(static_cast<std::int64_t>(getInt(key, 0)) * base::TimeSpan::TICKS_PER_SECOND);
}

// A key holding null counts as present.
bool JsonDictionary::hasKey(std::string_view key) const { return find(key) != nullptr; }

void JsonDictionary::Add(std::string_view key, Json data) {
    Json* object = mutableNode();
    if (object == nullptr || !object->is_object()) {
        base::Log::error("JsonDictionary :: cannot add " + std::string(key) + " to a value that is not an object");
        return;
    }
    if (object->contains(key)) {
        base::Log::error("JsonDictionary :: key " + std::string(key) + " is already present; the entry is kept");
        return;
    }
    // A new key goes to the end of the ordered object, so getKeys() lists it last.
    object->emplace(std::string(key), std::move(data));
}

const Json& JsonDictionary::getData() const {
    const Json* object = node();
    return object != nullptr ? *object : emptyObject();
}

void JsonDictionary::setData(Json data) {
    if (Json* object = mutableNode()) {
        *object = std::move(data);
        return;
    }
    // This view's place in the shared document is gone: it becomes a view over
    // a document of its own rather than silently dropping the data.
    root_ = std::make_shared<Json>(std::move(data));
    // The old keys led through the former document; left here, they would make node() search for
    // them inside the new root.
    path_.clear();
}

std::vector<std::string> JsonDictionary::getKeys() const {
    std::vector<std::string> keys;
    const Json* object = node();
    if (object == nullptr || !object->is_object()) {
        return keys;
    }
    keys.reserve(object->size());
    for (const auto& item : object->items()) {
        keys.push_back(item.key());
    }
    return keys;
}

}  // namespace halvorn::storage
