// Where the game keeps what it writes on this device: the persistent data
// folder (preferences, first-run files). One process-wide answer, overridable.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class DataPaths {
public:
    // Folder name under the platform's per-user data folder.
    static constexpr std::string_view APP_FOLDER = "baccarat";

    // The persistent data folder, without a trailing separator, created if it is
    // missing (a failure to create it is logged; the path is returned anyway so
    // callers fail on their own writes and log what they were doing).
    static std::string persistentDataPath();

    // Replaces the folder for the rest of the process (the game's --data-dir).
    // A relative path is made absolute now, so a later change of the working
    // directory does not move the player's data. An empty path restores the default.
    static void setPersistentDataPath(std::string_view dir);
    // The folder set by setPersistentDataPath, empty while the default applies.
    static std::string persistentDataPathOverride();

    // $XDG_DATA_HOME/baccarat when that variable holds an absolute path,
    // otherwise ~/.local/share/baccarat. Not created.
    static std::string defaultPersistentDataPath();
};

}  // namespace engine
