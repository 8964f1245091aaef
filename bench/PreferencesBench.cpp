// Costs of the preference store: one save of a player-record-sized change set,
// and reads that hit.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Preferences.h"

namespace {

// Runs the preference store on a file in a fresh temporary directory, so that every benchmark
// starts empty and leaves nothing behind. Each one generates a list of key names, then either
// times rounds of changes followed by a save, or fills the store first and times reads alone. The
// last read goes through the process-wide facade instead of a local store, which gives the cost of
// that extra layer by comparison.
struct TempStoreDir {
    TempStoreDir() {
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer and not a
        // literal.
        std::string pattern = (std::filesystem::temp_directory_path() / "prefs-bench-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~TempStoreDir() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

std::vector<std::string> keys(int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back("player_field_" + std::to_string(i));
    return names;
}

// The player record writes about 40 keys and then flushes; every value changes.
void BM_SaveFortyChangedKeys(benchmark::State& state) {
    // Declared before the store, so it is destroyed after it: the store is gone by the time its
    // directory is deleted.
    TempStoreDir dir;
    engine::Preferences prefs(dir.path / "preferences.sqlite");
    const auto names = keys(40);
    int round = 0;
    for (auto _ : state) {
        // Feeds every value below, so no save repeats the last one. Round 3 writes 3, 1.5 and a
        // credits text of 3.25.
        ++round;
        for (std::size_t i = 0; i < names.size(); ++i) {
            // Splits the forty keys into 14 ints, 13 floats and 13 strings. A key keeps its type
            // in every round.
            switch (i % 3) {
                case 0: prefs.setInt(names[i], round); break;
                case 1: prefs.setFloat(names[i], static_cast<float>(round) * 0.5f); break;
                default: prefs.setString(names[i], "{\"credits\":\"" + std::to_string(round) + ".25\"}"); break;
            }
        }
        // A failed save marks the benchmark as failed, so its time can't pass for a real one.
        if (!prefs.save()) state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveFortyChangedKeys)->Unit(benchmark::kMicrosecond);

void BM_GetIntHit(benchmark::State& state) {
    TempStoreDir dir;
    engine::Preferences prefs(dir.path / "preferences.sqlite");
    const auto names = keys(200);
    for (std::size_t i = 0; i < names.size(); ++i) prefs.setInt(names[i], static_cast<int>(i));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(prefs.getInt(names[i]));
        // 37 shares no factor with 200, so the steps 0, 37, 74, 111, 148, 185, 22 and so on reach
        // every key before one repeats.
        i = (i + 37) % names.size();
    }
}
BENCHMARK(BM_GetIntHit);

void BM_GetStringHit(benchmark::State& state) {
    TempStoreDir dir;
    engine::Preferences prefs(dir.path / "preferences.sqlite");
    const auto names = keys(200);
    for (const auto& name : names) prefs.setString(name, "2026-12-23T11:45:00.0000000Z");
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(prefs.getString(names[i]));
        i = (i + 37) % names.size();
    }
}
BENCHMARK(BM_GetStringHit);

// The same read through the process-wide facade that game code uses.
void BM_PrefsGetIntHit(benchmark::State& state) {
    TempStoreDir dir;
    // The facade's store is shared by the process, so it is pointed at the temporary file here.
    engine::Prefs::open(dir.path / "preferences.sqlite");
    const auto names = keys(200);
    for (std::size_t i = 0; i < names.size(); ++i) engine::Prefs::setInt(names[i], static_cast<int>(i));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::Prefs::getInt(names[i]));
        i = (i + 37) % names.size();
    }
    // No scope closes the shared store, so this must happen before dir removes the file at the end
    // of the function.
    engine::Prefs::close();
}
BENCHMARK(BM_PrefsGetIntHit);

}  // namespace
