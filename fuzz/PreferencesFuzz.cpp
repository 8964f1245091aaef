// Loads a preferences file of any bytes, as a start finds it, then the
// player's record from it. A damaged file is set aside and a fresh store
// begins; whatever was read, the record loads, saves and loads again the same.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "base/Log.h"
#include "engine/core/DataPaths.h"
#include "engine/core/Preferences.h"
#include "storage/Player.h"

namespace {

namespace fs = std::filesystem;

fs::path folder;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    base::Log::setSink([](base::LogLevel, std::string_view) {});
    std::error_code error;
    folder = fs::temp_directory_path(error) / ("baccarat-prefs-fuzz-" + std::to_string(getpid()));
    fs::create_directories(folder, error);
    engine::DataPaths::setPersistentDataPath(folder.string());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) fs::remove_all(entry.path(), error);
    const fs::path file = folder / engine::Preferences::FILE_NAME;
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    engine::Prefs::exchange(std::make_unique<engine::Preferences>(file)).reset();
    halvorn::storage::Player first;
    first.Initialize();
    const std::string credits = first.credits().toString();
    const std::string experience = first.experience().toString();
    const int level = first.level;
    engine::Prefs::exchange(nullptr).reset();  // saved and closed, as at a quit

    engine::Prefs::exchange(std::make_unique<engine::Preferences>(file)).reset();
    halvorn::storage::Player second;
    second.Initialize();
    if (second.credits().toString() != credits || second.experience().toString() != experience ||
        second.level != level)
        std::abort();
    engine::Prefs::exchange(nullptr).reset();
    return 0;
}
