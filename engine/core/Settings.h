// Settings of the implementation (service keys, product and ad unit
// identifiers): texts by name from the shipped document "data/settings",
// each of which an environment variable BACCARAT_SETTING_<NAME> (the name in
// upper case) replaces, so a build or a test can set its own values.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Settings {
public:
    // Null when neither the environment nor the document has the setting.
    static std::optional<std::string> get(std::string_view name);
    static std::string get(std::string_view name, std::string_view fallback);
    // Forgets the loaded document (tests that change the data folder).
    static void reload();
};

}  // namespace engine
