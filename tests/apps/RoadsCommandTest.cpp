// The roads command run as a program: rounds on standard input, JSON out.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "base/Log.h"
#include "tests/apps/SimRun.h"
#include "rules/GameHistory.h"
#include "rules/RoadsJson.h"

namespace {

CommandRun runRoads(const std::string& input, const std::string& args = "") { return runSim("roads " + args, input); }

// The expected JSON is built in this process from the same rounds, so the tests compare the
// command with the rules code instead of a stored text.
nlohmann::json played(const std::vector<RoadRound>& rounds) {
    base::LogCapture quiet;
    GameHistory history;
    for (const RoadRound& round : rounds) history.entry(round);
    return roadsToJson(history);
}

TEST(RoadsCommandTest, PrintsTheRoadsOfTheRoundsReadAfterTheLastLine) {
    // Seven lines make six rounds: the empty line adds none, and the carriage return after P is
    // dropped. Bpn sets the first two flags of its round, Pb the third.
    const CommandRun run = runRoads("B\nBpn\nP\r\n\nPb\nT\nB\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(nlohmann::json::parse(run.out),
              played({{RoadResult::BANKER},
                      {RoadResult::BANKER, true, true, false},
                      {RoadResult::PLAYER},
                      {RoadResult::PLAYER, false, false, true},
                      {RoadResult::DRAW},
                      {RoadResult::BANKER}}));
    EXPECT_EQ(run.err, "");
}

TEST(RoadsCommandTest, EveryPrintsOneObjectPerLineAndResetStartsANewShoe) {
    const CommandRun run = runRoads("B\nB\nRESET\nP\n", "--every");
    ASSERT_EQ(run.status, 0) << run.err;
    std::istringstream lines(run.out);
    std::vector<nlohmann::json> objects;
    for (std::string line; std::getline(lines, line);) objects.push_back(nlohmann::json::parse(line));
    // RESET prints an object too, so four lines give four: two banker wins at index 1, empty roads
    // at index 2, then the new shoe's single player win.
    ASSERT_EQ(objects.size(), 4u);
    EXPECT_EQ(objects[1]["counters"]["banker"], 2);
    EXPECT_EQ(objects[2], played({}));
    EXPECT_EQ(objects[3], played({{RoadResult::PLAYER}}));
}

TEST(RoadsCommandTest, EmptyInputPrintsTheEmptyRoads) {
    const CommandRun run = runRoads("");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(nlohmann::json::parse(run.out), played({}));
}

TEST(RoadsCommandTest, MalformedLineIsNamedAndExitsWithStatus2) {
    for (const std::string bad : {"X", "Bx", "Bpp", "b", "PB", "RESETX", "reset", "B n"}) {
        // The valid B ahead of it makes the bad line number 2. That round must not be printed
        // either, hence the check for empty output.
        const CommandRun run = runRoads("B\n" + bad + "\nP\n");
        EXPECT_EQ(run.status, 2) << bad;
        EXPECT_NE(run.err.find("line 2"), std::string::npos) << bad << ": " << run.err;
        EXPECT_NE(run.err.find(bad), std::string::npos) << bad << ": " << run.err;
        EXPECT_EQ(run.out, "") << bad;
    }
}

TEST(RoadsCommandTest, ALongMalformedLineIsCutInItsMessage) {
    const std::string bad = "B" + std::string(1'000'000, 'x');
    const CommandRun run = runRoads("P\n" + bad + "\n");
    EXPECT_EQ(run.status, 2);
    // The message may quote only the start of the line, with the full length beside it: one B and
    // 1,000,000 x's make 1000001 bytes.
    EXPECT_LT(run.err.size(), 300u);
    EXPECT_NE(run.err.find("line 2: malformed round 'Bxxxxxxxxx"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("(1000001 bytes)"), std::string::npos) << run.err;
}

TEST(RoadsCommandTest, UnknownArgumentExitsWithStatus2) {
    for (const char* args : {"--all", "--every --every"}) {
        const CommandRun run = runRoads("B\n", args);
        EXPECT_EQ(run.status, 2) << args;
        // Seven characters keep --all whole and cut the repeated flag to a single --every, the
        // argument the message has to name.
        EXPECT_NE(run.err.find(std::string(args).substr(0, 7)), std::string::npos) << args;
    }
}

}  // namespace
