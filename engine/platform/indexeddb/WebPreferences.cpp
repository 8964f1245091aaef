#include <cmath>
#include <ctime>
#include <limits>

#include <nlohmann/json.hpp>

#include "base/Log.h"
#include "engine/core/Preferences.h"
#include "engine/platform/indexeddb/WebDatabase.h"

// The store's rows in the browser: one record of the browser's database per store, named by
// the store's path, holding every key with its type. A save writes the whole record in one
// transaction and returns once the browser committed it, so a reload or a closed tab finds
// the last save or the one before, never a part of one. A record that does not read is kept
// under another name and a fresh store begins.

namespace engine {

namespace {

// Stored type tags, the same numbers the desktop's file uses.
enum class StoredType : int { Int = 0, Float = 1, String = 2 };
constexpr int FORMAT = 1;

// The last problem logged while the database was out of reach.
WebDatabase::Problem toldProblem = WebDatabase::Problem::None;

}  // namespace

bool Preferences::isBackedByFile() const { return WebDatabase::available(); }

Preferences::Problem Preferences::platformProblem(bool saving) const {
    if (saving) return Problem::BrowserSaveFailed;
    return WebDatabase::problem() == WebDatabase::Problem::Unreadable ? Problem::BrowserUnreadable
                                                                      : Problem::BrowserRefused;
}

bool Preferences::openFile(ValueMap& loaded, int /*busyTimeoutMs*/) {
    if (!WebDatabase::reach()) {
        // Tried again every second while it lasts: said once until it changes.
        if (WebDatabase::problem() == toldProblem) return false;
        toldProblem = WebDatabase::problem();
        base::Log::error(WebDatabase::problem() == WebDatabase::Problem::Refused
                             ? "Preferences :: the browser refuses its database to this page; nothing is saved "
                               "until it allows it"
                             : "Preferences :: the browser's database could not be read; nothing is saved until "
                               "it reads");
        return false;
    }
    toldProblem = WebDatabase::Problem::None;
    const std::string key = file_.string();
    const std::optional<std::string> text = WebDatabase::read(key);
    if (!text) return true;  // a new player
    nlohmann::json record = nlohmann::json::parse(*text, nullptr, false);
    if (record.is_discarded() || !record.is_object() || record.value("format", 0) != FORMAT ||
        !record.contains("values") || !record["values"].is_object()) {
        const std::string aside = key + ".damaged-" + damagedStamp();
        WebDatabase::copy(key, aside);
        base::Log::error("Preferences :: the record " + key + " does not read; kept as " + aside +
                         " and started a fresh store");
        return true;
    }
    for (const auto& [name, row] : record["values"].items()) {
        if (!row.is_array() || row.size() != 2 || !row[0].is_number_integer()) {
            base::Log::warning("Preferences :: ignoring key " + name + " of unknown form");
            continue;
        }
        const int type = row[0].get<int>();
        const nlohmann::json& value = row[1];
        if (type == static_cast<int>(StoredType::Int) && value.is_number_integer()) {
            const long long number = value.get<long long>();
            if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
                base::Log::warning("Preferences :: ignoring out-of-range integer under key " + name);
                continue;
            }
            loaded.insert_or_assign(name, Value(static_cast<int>(number)));
        } else if (type == static_cast<int>(StoredType::Float) && (value.is_number() || value.is_null())) {
            loaded.insert_or_assign(name, Value(value.is_null() ? std::numeric_limits<float>::quiet_NaN()
                                                                : value.get<float>()));
        } else if (type == static_cast<int>(StoredType::String) && value.is_string()) {
            loaded.insert_or_assign(name, Value(value.get<std::string>()));
        } else {
            base::Log::warning("Preferences :: ignoring key " + name + " of unknown type " + std::to_string(type));
        }
    }
    return true;
}

bool Preferences::writeChanges() {
    // The record is written whole: what memory holds is the store (reach() merged the record
    // in before any change could be saved).
    nlohmann::json values = nlohmann::json::object();
    for (const auto& [name, value] : values_) {
        if (const int* number = std::get_if<int>(&value)) {
            values[name] = {static_cast<int>(StoredType::Int), *number};
        } else if (const float* real = std::get_if<float>(&value)) {
            // NaN has no JSON form; the type still says float.
            values[name] = {static_cast<int>(StoredType::Float),
                            std::isfinite(*real) ? nlohmann::json(*real) : nlohmann::json(nullptr)};
        } else {
            values[name] = {static_cast<int>(StoredType::String), std::get<std::string>(value)};
        }
    }
    const nlohmann::json record = {{"format", FORMAT}, {"values", std::move(values)}};
    std::string text;
    try {
        text = record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    } catch (const nlohmann::json::exception& failure) {
        base::Log::error(std::string("Preferences :: save failed: ") + failure.what());
        return false;
    }
    if (WebDatabase::write(file_.string(), text)) return true;
    base::Log::error("Preferences :: save failed for " + file_.string() + ": the browser's database refused it; " +
                     std::to_string(dirty_.size()) + " changes kept for the next save");
    return false;
}

void Preferences::closeFile() {}

}  // namespace engine
