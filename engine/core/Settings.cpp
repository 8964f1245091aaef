/*
 * Answers a setting from the environment first, then from a JSON document that is read on the
 * first lookup that needs it. The parsed texts are shared by the whole process and guarded by one
 * mutex; reload() only marks them outdated, and the next such lookup reads the document again.
 */
#include "engine/core/Settings.h"

#include <cctype>
#include <cstdlib>
#include <map>
#include <mutex>

#include <nlohmann/json.hpp>

#include "base/Log.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Resources.h"

namespace engine {

namespace {

struct Loaded {
    bool done = false;
    std::map<std::string, std::string, std::less<>> values;
};

Loaded& loaded() {
    static Loaded state;
    return state;
}

std::mutex& settingsMutex() {
    static std::mutex mutex;
    return mutex;
}

void load(Loaded& state) {
    // Set before reading, so a missing or malformed document is not tried again at each lookup.
    state.done = true;
    state.values.clear();
    const auto text = Resources::loadText("data/settings");
    if (!text) return;
    const nlohmann::json document = JsonReader::read(*text).value;
    if (!document.is_object()) {
        base::Log::error("Settings :: data/settings is not a JSON object; using no settings");
        return;
    }
    // Values that are not strings are skipped, so a number in the document reads as a missing
    // setting.
    for (const auto& [key, value] : document.items())
        if (value.is_string()) state.values[key] = value.get<std::string>();
}

std::string environmentName(std::string_view name) {
    std::string env = "BACCARAT_SETTING_";
    // The cast matters because toupper is undefined for negative char values.
    for (char c : name) env += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return env;
}

}  // namespace

std::optional<std::string> Settings::get(std::string_view name) {
    // A variable that is set but empty still wins over the document.
    if (const char* env = std::getenv(environmentName(name).c_str())) return std::string(env);
    std::lock_guard lock(settingsMutex());
    Loaded& state = loaded();
    if (!state.done) load(state);
    auto it = state.values.find(name);
    if (it == state.values.end()) return std::nullopt;
    return it->second;
}

std::string Settings::get(std::string_view name, std::string_view fallback) {
    return get(name).value_or(std::string(fallback));
}

void Settings::reload() {
    std::lock_guard lock(settingsMutex());
    loaded().done = false;
}

}  // namespace engine
