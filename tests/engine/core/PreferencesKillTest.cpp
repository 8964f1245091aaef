// A writer process is killed at random instants while it saves; the store it
// leaves must always hold one whole save.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>

#include "base/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/PrefsTestSupport.h"

using engine::Preferences;

namespace {

constexpr int KEY_GROUPS = 13;  // three keys each, plus "generation": 40 keys

// Every save writes the same generation into every key, in all three types.
// After the first save it writes one byte to `ready` so the parent can aim its
// kill among the saves whatever the machine's load.
[[noreturn]] void writeGenerationsForever(const std::filesystem::path& file, int ready) {
    Preferences p(file);
    int generation = p.getInt("generation");
    for (bool first = true;; first = false) {
        ++generation;
        for (int i = 0; i < KEY_GROUPS; ++i) {
            const std::string n = std::to_string(i);
            p.setInt("int_" + n, generation);
            p.setString("text_" + n, "generation " + std::to_string(generation));
            p.setFloat("float_" + n, static_cast<float>(generation));
        }
        p.setInt("generation", generation);
        if (!p.save()) _exit(3);
        if (first && write(ready, "s", 1) != 1) _exit(4);
    }
}

TEST(PreferencesKillTest, StoreHoldsOneWholeSaveAfterAKillAtAnyInstant) {
    prefs_test::TempDir dir;
    const auto file = dir.path() / "preferences.sqlite";
    constexpr int ROUNDS = 200;
    std::mt19937 random(std::random_device{}());
    int lastGeneration = 0;
    int roundsThatAdvanced = 0;
    int roundsAimedAtSaves = 0;

    for (int round = 0; round < ROUNDS; ++round) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        // No connection is open here: the child opens its own, as a new process would.
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            writeGenerationsForever(file, ready[1]);  // never returns; no test code in the child
        }
        close(ready[1]);

        // One round in four kills at once, possibly while the store opens or
        // before the first save; the others kill a few milliseconds into the saves.
        const bool aimAtSaves = round % 4 != 0;
        if (aimAtSaves) {
            char byte = 0;
            ASSERT_EQ(read(ready[0], &byte, 1), 1) << "writer failed before its first save";
            ++roundsAimedAtSaves;
        }
        std::uniform_int_distribution<int> delayMicros(0, aimAtSaves ? 6000 : 2000);
        usleep(static_cast<useconds_t>(delayMicros(random)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        close(ready[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer stopped by itself, status " << status;

        base::LogCapture log;
        Preferences p(file);
        ASSERT_TRUE(p.isBackedByFile()) << "round " << round;
        ASSERT_TRUE(log.lines().empty()) << "round " << round << ": " << log.lines().front().text;
        const int generation = p.getInt("generation");
        ASSERT_GE(generation, lastGeneration) << "a committed save was lost in round " << round;
        if (generation > lastGeneration) ++roundsThatAdvanced;
        lastGeneration = generation;
        ASSERT_EQ(p.size(), generation == 0 ? 0u : 3u * KEY_GROUPS + 1) << "round " << round;
        for (int i = 0; generation > 0 && i < KEY_GROUPS; ++i) {
            const std::string n = std::to_string(i);
            ASSERT_EQ(p.getInt("int_" + n, -1), generation) << "round " << round;
            ASSERT_EQ(p.getString("text_" + n), "generation " + std::to_string(generation)) << "round " << round;
            ASSERT_EQ(p.getFloat("float_" + n, -1.f), static_cast<float>(generation)) << "round " << round;
        }
    }
    EXPECT_TRUE(prefs_test::namesContaining(dir.path(), ".damaged-").empty());
    EXPECT_GE(roundsThatAdvanced, roundsAimedAtSaves);
    RecordProperty("generations", lastGeneration);
}

}  // namespace
