// The file and resource layer beneath the storage manager: reads the documents
// shipped under data/ and writes the local copies kept in the persistent data folder.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "storage/JsonDictionary.h"

namespace halvorn::storage {

class DataStoring {
public:
    // The game's folder, appended to the persistent data folder.
    static constexpr std::string_view localDataPath = "/config_files/";
    static constexpr std::string_view dataExtension = ".txt";

    // The shipped document "data/" + file parsed into a JSON object; null when
    // it is missing, not JSON or not an object (each logged as a warning).
    std::shared_ptr<Json> LoadFromResources(std::string_view file) const;
    // Writes `data` as compact JSON and one line break to the local file of
    // `file`. False when `data` is null or the write fails (logged).
    bool SaveData(const Json* data, std::string_view file) const;
    // Writes {"version":0} under `fileName`.
    bool CreateBaseFile(std::string_view fileName) const;

    bool MainDirectoryExists() const;
    // Creates the game's folder when absent; throws std::filesystem::filesystem_error on failure.
    void CreateBaseDirectory() const;

    // persistent data folder + "/config_files/"
    static std::string mainDirectory();
    // mainDirectory() + file + ".txt"
    static std::string localFilePath(std::string_view file);
};

}  // namespace halvorn::storage
