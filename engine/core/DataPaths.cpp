#include "engine/core/DataPaths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "base/Log.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

std::string& overridePath() {
    static std::string path;
    return path;
}

// Normal form without a trailing separator, so that callers can append
// "/config_files/" and the like without doubling it.
std::string normalised(const fs::path& path) {
    std::string text = path.lexically_normal().string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

std::string homeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    // No HOME (a service or a stripped environment): ask the password database.
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && *found->pw_dir)
        return found->pw_dir;
    return {};
}

}  // namespace

std::string DataPaths::defaultPersistentDataPath() {
    // Only an absolute XDG_DATA_HOME counts: a relative one would follow the
    // working directory, which the base directory rules tell us to ignore.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return normalised(fs::path(xdg) / APP_FOLDER);
    std::string home = homeFolder();
    if (!home.empty()) return normalised(fs::path(home) / ".local" / "share" / APP_FOLDER);
    std::error_code error;
    fs::path temp = fs::temp_directory_path(error);
    if (error) temp = "/tmp";
    base::Log::warning("DataPaths :: no home folder; keeping data under " + temp.string());
    return normalised(temp / (std::string(APP_FOLDER) + "-" + std::to_string(getuid())));
}

void DataPaths::setPersistentDataPath(std::string_view dir) {
    if (dir.empty()) {
        overridePath().clear();
        return;
    }
    std::error_code error;
    fs::path absolute = fs::absolute(fs::path(dir), error);
    overridePath() = normalised(error ? fs::path(dir) : absolute);
}

std::string DataPaths::persistentDataPathOverride() { return overridePath(); }

std::string DataPaths::persistentDataPath() {
    std::string path = overridePath().empty() ? defaultPersistentDataPath() : overridePath();
    std::error_code error;
    if (!fs::is_directory(path, error)) {
        fs::create_directories(path, error);
        if (error || !fs::is_directory(path))
            base::Log::error("DataPaths :: cannot create the persistent data folder " + path +
                             ": " + (error ? error.message() : std::string("not a folder")));
    }
    return path;
}

}  // namespace engine
