/*
 * Reads shipped JSON through the resource layer and writes local copies to disk, reporting a
 * failed load or save as a log line and a null or false result. Local paths are built on
 * mainDirectory, so saving and the directory checks agree on one folder. SaveData does not create
 * that folder: it must exist, through CreateBaseDirectory if need be, before the first save.
 */
#include "storage/DataStoring.h"

#include <filesystem>
#include <fstream>
#include <optional>

#include "base/Log.h"
#include "engine/core/DataPaths.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Resources.h"
#include "storage/ErrorKind.h"

namespace halvorn::storage {

std::string DataStoring::mainDirectory() {
    return engine::DataPaths::persistentDataPath() + std::string(localDataPath);
}

std::string DataStoring::localFilePath(std::string_view file) {
    return mainDirectory() + std::string(file) + std::string(dataExtension);
}

std::shared_ptr<Json> DataStoring::LoadFromResources(std::string_view file) const {
    const std::string path = "data/" + std::string(file);
    const auto warnWith = [&](ErrorKind kind) {
        base::Log::warning("Data Storing.LoadFromResourcers(\"" + std::string(file) +
                           "\"). Error: " + std::string(errorKindName(kind)));
    };
    try {
        const std::optional<std::string> text = engine::Resources::loadText(path);
        if (!text) {
            base::Log::warning("Data Storing. Couldn't find file " + path);
            return nullptr;
        }
        auto read = engine::JsonReader::readOrdered(*text);
        if (!read.ok()) {
            // A broken shipped document would otherwise leave every knob at its
            // default with nothing in the log to say why.
            if (read.failure == engine::JsonReader::Failure::TooDeep)
                base::Log::warning("Data Storing. " + path + " is " + engine::JsonReader::describe(read.failure));
            warnWith(ErrorKind::JsonParseError);
            return nullptr;
        }
        auto parsed = std::make_shared<Json>(std::move(read.value));
        // Valid JSON can still be an array or a bare number, which has no members to look up.
        if (!parsed->is_object()) {
            warnWith(ErrorKind::InvalidCastError);
            return nullptr;
        }
        return parsed;
    } catch (const std::bad_alloc&) {
        warnWith(ErrorKind::IOError);
        return nullptr;
    }
}

bool DataStoring::SaveData(const Json* data, std::string_view file) const {
    if (data == nullptr) {
        return false;
    }
    const auto fail = [](ErrorKind kind) {
        base::Log::warning("Data Storing.writeDataToFile(). Error: " + std::string(errorKindName(kind)));
        return false;
    };
    std::string text;
    try {
        // The text is built before the file is opened, since opening truncates it: a value that
        // cannot be encoded, such as a string of invalid UTF-8, leaves the old copy intact.
        text = data->dump();
    } catch (const Json::exception&) {
        return fail(ErrorKind::JsonEncodingError);
    }
    std::ofstream out(localFilePath(file), std::ios::binary | std::ios::trunc);
    if (!out) {
        return fail(ErrorKind::IOError);
    }
    out << text << '\n';
    out.close();
    // Closing flushes the buffer, so a full disk may show up only here; without this second check
    // such a save would be reported as written.
    if (!out) {
        return fail(ErrorKind::IOError);
    }
    return true;
}

bool DataStoring::CreateBaseFile(std::string_view fileName) const {
    const Json base = {{"version", 0}};
    return SaveData(&base, fileName);
}

bool DataStoring::MainDirectoryExists() const {
    // The error_code overload does not throw; a folder that cannot be examined counts as absent.
    std::error_code error;
    return std::filesystem::is_directory(mainDirectory(), error);
}

void DataStoring::CreateBaseDirectory() const {
    if (!MainDirectoryExists()) {
        std::filesystem::create_directories(mainDirectory());
    }
}

}  // namespace halvorn::storage
