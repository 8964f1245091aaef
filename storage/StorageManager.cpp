/*
 * Builds a model for each registered data key from the shipped documents and looks models up by
 * key. Initialization replaces both key maps, empties both model tables, registers the keys with
 * the factory and then runs the load. The load writes the first-run copies before it builds
 * anything, and the documents read for them travel to the model building in a table that lives
 * just for that load. A flag stops the load from running twice.
 */
#include "storage/StorageManager.h"

#include <exception>

#include "base/Log.h"

namespace halvorn::storage {

StorageManager::StorageManager(std::string resourcesPath) : resourcesPath_(std::move(resourcesPath)) {}

void StorageManager::initialize(DataPathMap staticDataKeys, DataPathMap dynamicDataTypes, Player* player) {
    dataStorer_ = DataStoring();
    staticDataPaths_ = std::move(staticDataKeys);
    dynamicDataPaths_ = std::move(dynamicDataTypes);
    staticModels_.clear();
    dynamicModels_.clear();
    // Without this reset a second initialize would stop at the flag in loadLocalState and leave
    // the two tables cleared above empty.
    loaded_ = false;
    for (const auto& [key, type] : staticDataPaths_) {
        models_.AddDataType(key, type);
    }
    for (const auto& [key, type] : dynamicDataPaths_) {
        models_.AddDataType(key, type);
    }
    loadLocalState(player);
}

std::string StorageManager::documentPath(std::string_view dataKey) const {
    // With the folder "cfg", the key "specials" gives "cfg/specials"; with no folder it gives
    // "specials", without a leading slash.
    return resourcesPath_.empty() ? std::string(dataKey) : resourcesPath_ + "/" + std::string(dataKey);
}

void StorageManager::writeFirstRunCopies(DocumentTable& read) {
    try {
        // An existing directory marks a later run: nothing is copied, `read` stays empty, and
        // buildModels fetches each document from the resources itself.
        if (dataStorer_.MainDirectoryExists()) {
            return;
        }
        dataStorer_.CreateBaseDirectory();
        for (const auto& entry : dynamicDataPaths_) {
            const std::string& key = entry.first;
            const std::shared_ptr<Json> document = dataStorer_.LoadFromResources(documentPath(key));
            if (document) {
                read[key] = document;
                dataStorer_.SaveData(document.get(), key);
            } else {
                dataStorer_.CreateBaseFile(key);
            }
        }
    } catch (const std::exception& failure) {
        // The failure ends here because models are built from the shipped documents, not from the
        // copies; whatever `read` already holds stays usable.
        base::Log::error(std::string("NOT AN ERROR --> Couldn't read data from local but everything is fine ") +
                         failure.what());
    }
}

void StorageManager::buildModels(const DataPathMap& keys, ModelTable& into, const DocumentTable& read) {
    for (const auto& entry : keys) {
        const std::string& key = entry.first;
        const auto it = read.find(key);
        into[key] = models_.getNewModel(
            key, it != read.end() ? it->second : dataStorer_.LoadFromResources(documentPath(key)));
    }
}

void StorageManager::loadLocalState(Player* player) {
    if (loaded_) {
        return;
    }
    loaded_ = true;
    DocumentTable read;
    writeFirstRunCopies(read);
    buildModels(staticDataPaths_, staticModels_, read);
    buildModels(dynamicDataPaths_, dynamicModels_, read);
    // Comes after both builds, so the models of both sets exist when the first PostPlayerCreation
    // runs.
    if (player != nullptr) {
        for (auto& entry : dynamicModels_) {
            entry.second->PostPlayerCreation(*player);
        }
    }
}

DefaultModel* StorageManager::getData(std::string_view dataKey) const {
    if (const auto it = dynamicModels_.find(dataKey); it != dynamicModels_.end()) {
        return it->second.get();
    }
    if (const auto it = staticModels_.find(dataKey); it != staticModels_.end()) {
        return it->second.get();
    }
    return nullptr;
}

const KnobsModel& StorageManager::getKnobs() const {
    if (const auto* knobs = dynamic_cast<const KnobsModel*>(getData(KnobsModel::DATA_KEY))) {
        return *knobs;
    }
    // Also reached when the model under the key has another type, since the cast then gives null.
    // Static, so the returned reference stays valid after the call.
    static const KnobsModel EMPTY(nullptr);
    base::Log::warning("StorageManager :: no knobs model; every knob reads its default");
    return EMPTY;
}

}  // namespace halvorn::storage
