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
#include "table/GameHistory.h"
#include "table/RoadsJson.h"

namespace {

struct CommandRun {
    int status = -1;
    std::string out;
    std::string err;
};

std::string slurp(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

CommandRun runRoads(const std::string& input, const std::string& args = "") {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("roads-command-" + std::to_string(::getpid()) + "-" +
                                       testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "in") << input;
    const std::string command = std::string("'") + BACCARAT_SIM_PATH + "' roads " + args + " < '" +
                                (dir / "in").string() + "' > '" + (dir / "out").string() + "' 2> '" +
                                (dir / "err").string() + "'";
    const int raw = std::system(command.c_str());
    CommandRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = slurp(dir / "out");
    run.err = slurp(dir / "err");
    std::filesystem::remove_all(dir);
    return run;
}

nlohmann::json played(const std::vector<RoadRound>& rounds) {
    base::LogCapture quiet;
    GameHistory history;
    for (const RoadRound& round : rounds) history.entry(round);
    return roadsToJson(history);
}

TEST(RoadsCommandTest, PrintsTheRoadsOfTheRoundsReadAfterTheLastLine) {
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
        const CommandRun run = runRoads("B\n" + bad + "\nP\n");
        EXPECT_EQ(run.status, 2) << bad;
        EXPECT_NE(run.err.find("line 2"), std::string::npos) << bad << ": " << run.err;
        EXPECT_NE(run.err.find(bad), std::string::npos) << bad << ": " << run.err;
        EXPECT_EQ(run.out, "") << bad;
    }
}

TEST(RoadsCommandTest, UnknownArgumentExitsWithStatus2) {
    const CommandRun run = runRoads("B\n", "--all");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("--all"), std::string::npos);
}

}  // namespace
