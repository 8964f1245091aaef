// What the kill tests share: the ledger a child player writes before each change
// of what it owns becomes durable (one value a line, a line cut short by the kill
// ignored), and the table such a child plays at, opened on the record in a folder.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/Decimal.h"
#include "engine/core/DataPaths.h"
#include "tests/table/TableFixture.h"

namespace kill_test {

// In a child process: a failed write ends it, since the test could not judge the run.
inline void writeLedger(int fd, const base::Decimal& value) {
    const std::string line = value.toString() + "\n";
    if (write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size())) _exit(5);
}

inline std::vector<base::Decimal> readLedger(const std::filesystem::path& file) {
    std::vector<base::Decimal> values;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line))
        if (!in.eof())  // a line cut short by the kill has no newline yet
            if (auto value = base::Decimal::parse(line)) values.push_back(*value);
    return values;
}

// The record in `dir` opened, the tutorial passed and the shared generator seeded,
// before the engine that reads them is made.
struct ChildRecord {
    ChildRecord(const std::filesystem::path& dir, std::uint64_t seed) {
        engine::DataPaths::setPersistentDataPath(dir.string());
        engine::Prefs::open(dir / engine::Preferences::FILE_NAME);
        engine::Prefs::setInt(Baccarat::TUTORIAL_PREF, 1);
        base::Random::seedShared(seed);
    }
    base::LogCapture quiet;
};

// A child's table, open for bets: the scene built on the record and every lock
// of its start (the shuffle, a refund) waited out. A table that fails to build
// ends the child.
struct ChildTable {
    ChildTable(const std::filesystem::path& dir, std::uint64_t seed) : record(dir, seed) {
        engine.sceneManager().registerScene(0, "Game", [this](engine::Scene& scene) {
            table_test::buildTableScene(scene, &player, &config, refs);
        });
        engine.sceneManager().loadScene(0);
        engine.frame();
        if (!refs.table) _exit(6);
        while (refs.table->isGameLocked()) engine.frame();
    }
    Baccarat& table() { return *refs.table; }

    ChildRecord record;
    engine::Engine engine;
    halvorn::storage::Player player;
    ApplicationConfig config{"Baccarat", "Baccarat", ""};
    table_test::SceneRefs refs;
};

}  // namespace kill_test
