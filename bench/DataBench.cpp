// The data start-up: loading (or saving) a full player record and building the
// models from the shipped documents.
#include <benchmark/benchmark.h>

#include "base/Log.h"
#include "engine/core/Preferences.h"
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
        Economy::initialized = false;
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

}  // namespace
