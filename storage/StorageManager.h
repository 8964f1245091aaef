// Turns the documents shipped with the game into data models once, at start,
// and hands them out by data key: the static set (the knobs) and the dynamic
// set that the host supplies (the happy-hour schedule). On a device's first run
// it also writes a local copy of every dynamic document.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "storage/DataStoring.h"
#include "storage/KnobsModel.h"
#include "storage/ModelFactory.h"

namespace halvorn::storage {

class StorageManager {
public:
    // Knobs whose value a JSON text stored in the preferences under the same name replaces.
    static constexpr std::array<std::string_view, 8> RequiredUpdatedKnobs = {
        "ad_display", "happy_hour", "initial", "leaderboard", "push_notifications", "update_prompt", "rnggod", "stairway",
    };

    // `resourcesPath`: a sub-folder of the shipped data; empty means none.
    explicit StorageManager(std::string resourcesPath = "");

    // Registers every key with the model factory (static keys first), writes the
    // first-run copies and builds every model. `player`, when given, is handed to
    // each dynamic model's PostPlayerCreation.
    void initialize(DataPathMap staticDataKeys, DataPathMap dynamicDataTypes, Player* player = nullptr);
    // Does nothing once the models were built, so a second call changes nothing.
    void loadLocalState(Player* player = nullptr);

    // The model under `dataKey` (dynamic models first); null when never registered.
    DefaultModel* getData(std::string_view dataKey) const;
    // The model under "knobs"; an empty knobs model (every knob at its default)
    // when there is none, so callers never hold nothing.
    const KnobsModel& getKnobs() const;

    const std::string& resourcesPath() const { return resourcesPath_; }
    // The resource path of a key's document below "data/".
    std::string documentPath(std::string_view dataKey) const;

private:
    using ModelTable = std::map<std::string, std::unique_ptr<DefaultModel>, std::less<>>;
    // Shipped documents already read at this start, by data key.
    using DocumentTable = std::map<std::string, std::shared_ptr<Json>, std::less<>>;

    // The documents read for the copies are kept in `read`, so a large one is
    // not read a second time for its model.
    void writeFirstRunCopies(DocumentTable& read);
    void buildModels(const DataPathMap& keys, ModelTable& into, const DocumentTable& read);

    std::string resourcesPath_;
    ModelFactory models_;
    DataStoring dataStorer_;
    DataPathMap staticDataPaths_;
    DataPathMap dynamicDataPaths_;
    ModelTable staticModels_;
    ModelTable dynamicModels_;
    bool loaded_ = false;
};

}  // namespace halvorn::storage
