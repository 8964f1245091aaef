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
[[noreturn]] void writeGenerationsForever(const std::filesystem::path& file) {
    Preferences p(file);
    int generation = p.getInt("generation");
    for (;;) {
        ++generation;
        for (int i = 0; i < KEY_GROUPS; ++i) {
            const std::string n = std::to_string(i);
            p.setInt("int_" + n, generation);
            p.setString("text_" + n, "generation " + std::to_string(generation));
            p.setFloat("float_" + n, static_cast<float>(generation));
        }
        p.setInt("generation", generation);
        if (!p.save()) _exit(3);
    }
}

TEST(PreferencesKillTest, StoreHoldsOneWholeSaveAfterAKillAtAnyInstant) {
    prefs_test::TempDir dir;
    const auto file = dir.path() / "preferences.sqlite";
    constexpr int ROUNDS = 200;
    std::mt19937 random(std::random_device{}());
    int lastGeneration = 0;
    int roundsThatAdvanced = 0;

    for (int round = 0; round < ROUNDS; ++round) {
        // No connection is open here: the child opens its own, as a new process would.
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) writeGenerationsForever(file);  // never returns; no test code in the child

        // Mostly within the first saves, sometimes later, sometimes before the first.
        std::uniform_int_distribution<int> delayMicros(0, round % 4 == 0 ? 30000 : 8000);
        usleep(static_cast<useconds_t>(delayMicros(random)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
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
    // The kills must have landed among saves, not only before the first one.
    EXPECT_GT(roundsThatAdvanced, ROUNDS / 4);
    RecordProperty("generations", lastGeneration);
}

}  // namespace
