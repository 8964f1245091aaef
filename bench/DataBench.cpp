// The data start-up: loading (or saving) a full player record, building the
// models from the shipped documents, and the same from documents of very many
// keys (the start must stay linear in the document's size).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/Log.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Preferences.h"
#include "engine/core/Resources.h"
#include "rules/Economy.h"
#include "storage/BaccaratDataHandler.h"
#include "storage/KnobsModel.h"
#include "storage/Player.h"
#include "storage/SpecialsModel.h"
#include "storage/StorageManager.h"

namespace {

using namespace halvorn::storage;

// A record with every table filled as a long-time player's would be.
void storeFullRecord() {
    Player player;
    player.Initialize();
    player.SetCredits(base::Decimal(123456789012, 2));
    player.setExperience(base::Decimal(98765, 1));
    player.level = 42;
    for (int i = 0; i < 12; ++i) {
        player.purchase_log[0.99f + static_cast<float>(i) * 5.f] = i + 1;
    }
    for (const char* board : {"hourly", "daily", "weekly", "all_time"}) {
        player.playerStats[std::string(board) + "_leaderboard_index"] = base::Decimal(20000 + board[0]);
        player.playerStats[std::string(board) + "_leaderboard_amount"] = base::Decimal(1234567891, 3);
    }
    for (int i = 0; i < 8; ++i) {
        player.Properties()->powerups["powerup_" + std::to_string(i)] = i;
    }
    player.SaveState();
}

DataPathMap staticKeys() { return {{"knobs", ModelType::of<KnobsModel>()}}; }
DataPathMap dynamicKeys() { return {{"specials", ModelType::of<SpecialsModel>()}}; }

void BM_PlayerInitializeAndSaveState(benchmark::State& state) {
    engine::ScopedPrefs prefs;
    storeFullRecord();
    for (auto _ : state) {
        Player player;
        player.Initialize();  // loads the full record and saves it once
        player.SaveState();
        benchmark::DoNotOptimize(player.credits());
    }
}
BENCHMARK(BM_PlayerInitializeAndSaveState)->Unit(benchmark::kMicrosecond);

void BM_BuildModelsFromShippedDocuments(benchmark::State& state) {
    engine::ScopedPrefs prefs;
    for (auto _ : state) {
        StorageManager manager;
        manager.initialize(staticKeys(), dynamicKeys());
        benchmark::DoNotOptimize(manager.getKnobs().getMaximumCoupons());
    }
}
BENCHMARK(BM_BuildModelsFromShippedDocuments)->Unit(benchmark::kMicrosecond);

// Everything the host does for the data at start, as on a later start of the
// game: open the preferences file, load the player and save it (one commit,
// synced to disk), build the models, create the handler.
void BM_WholeDataStartUp(benchmark::State& state) {
    engine::ScopedPrefs prefs;
    storeFullRecord();
    for (auto _ : state) {
        state.PauseTiming();  // the previous run's shutdown is not part of this start
        engine::Prefs::close();
        state.ResumeTiming();
        engine::Prefs::open(prefs.file());
        Player player;
        player.Initialize();
        StorageManager manager;
        manager.initialize(staticKeys(), dynamicKeys(), &player);
        const BaccaratData::BaccaratDataHandler handler(manager, player);
        benchmark::DoNotOptimize(handler.getCardLevel());
    }
}
BENCHMARK(BM_WholeDataStartUp)->Unit(benchmark::kMicrosecond);

// A knobs document of `keys` knobs, each an object of one setting.
std::string knobsOfManyKeys(std::int64_t keys) {
    std::string text = R"({"version": 1)";
    for (std::int64_t i = 0; i < keys; ++i)
        text += ",\"knob_" + std::to_string(i) + R"(": {"enabled": true, "max": )" + std::to_string(i) + "}";
    return text + "}";
}

// Ships `document` with range(0) keys and the other document empty.
void shipManyKeys(benchmark::State& state, const engine::ScopedPrefs& prefs, const char* document) {
    const std::filesystem::path shipped = prefs.directory() / "shipped";
    std::filesystem::create_directories(shipped);
    const std::string text = knobsOfManyKeys(state.range(0));
    for (const char* name : {"knobs", "specials"})
        std::ofstream(shipped / (std::string(name) + ".json"), std::ios::binary)
            << (name == std::string(document) ? text : std::string("{}"));
    engine::Resources::setDataRoot(shipped);
    state.SetComplexityN(state.range(0));
}

// A later start: the models built from a knobs document of range(0) keys,
// from reading the file to the model.
void BM_StartUpWithAKnobsDocumentOfManyKeys(benchmark::State& state) {
    engine::ScopedPrefs prefs;
    shipManyKeys(state, prefs, "knobs");
    for (auto _ : state) {
        StorageManager manager;
        manager.initialize(staticKeys(), dynamicKeys());
        benchmark::DoNotOptimize(manager.getKnobs().isFeatureEnabled("knob_1"));
    }
    engine::Resources::setDataRoot({});
}
BENCHMARK(BM_StartUpWithAKnobsDocumentOfManyKeys)
    ->RangeMultiplier(10)
    ->Range(1'000, 100'000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

// The first start on a device with a specials document of range(0) keys: it
// is read for the first-run copy, written there, and read again for its model.
void BM_FirstStartWithASpecialsDocumentOfManyKeys(benchmark::State& state) {
    engine::ScopedPrefs prefs;
    shipManyKeys(state, prefs, "specials");
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(prefs.directory() / "config_files");
        state.ResumeTiming();
        StorageManager manager;
        manager.initialize(staticKeys(), dynamicKeys());
        benchmark::DoNotOptimize(manager.getData("specials"));
    }
    engine::Resources::setDataRoot({});
}
BENCHMARK(BM_FirstStartWithASpecialsDocumentOfManyKeys)
    ->RangeMultiplier(10)
    ->Range(1'000, 100'000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

// The game's reader against nlohmann's own reader of ordered objects, which
// finds each new key by walking the keys before it.
void BM_ReadOrderedDocument(benchmark::State& state) {
    const std::string text = knobsOfManyKeys(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(engine::JsonReader::readOrdered(text).value.size());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReadOrderedDocument)->RangeMultiplier(4)->Range(1'000, 64'000)->Complexity()->Unit(benchmark::kMillisecond);

void BM_NlohmannReadOrderedDocument(benchmark::State& state) {
    const std::string text = knobsOfManyKeys(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(Json::parse(text).size());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_NlohmannReadOrderedDocument)
    ->RangeMultiplier(4)
    ->Range(1'000, 16'000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

}  // namespace
