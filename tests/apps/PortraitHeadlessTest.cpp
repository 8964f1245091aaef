// The portrait table through the driver: a new player's first rounds play the
// same on a tall screen as on a wide one (and on screens of other shapes), and a screen that turns in the middle
// of a round loses nothing of it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/apps/HeadlessGame.h"

namespace {

using nlohmann::json;

struct Played {
    std::vector<std::string> credits;  // after each round settled
    std::vector<std::string> orientations;
};

// Starts a new player at `size`, through the launch ad and the tutorial, then
// plays three rounds: a chip dragged onto Banker, taps on Player pair and Tie,
// DEAL. `turnTo`, when set, is the size the screen turns to while the first
// round's cards are being dealt.
Played playFirstRounds(const std::string& size, const std::string& turnTo = "") {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("baccarat-portrait-" + std::to_string(::getpid()) + "-" + size);
    std::filesystem::remove_all(dir);
    Played run;
    Game game({"--headless", "--data-dir", dir.string(), "--seed", "777", "--utc", "2024-03-01T12:00:00Z", "--size",
               size});
    EXPECT_TRUE(game.started());
    if (!game.started()) return run;
    json s = game.advanceUntil([](const json& st) { return st["scene"] == "Game"; }, 10);
    s = game.advanceUntil([](const json& st) { return !st["ad"].is_null() || st["tutorial"] == true; }, 5);
    if (!s["ad"].is_null()) game.send("tap AdClose");
    s = game.advanceUntil([](const json& st) { return st["tutorial"] == true; }, 10);
    EXPECT_EQ(s["tutorial"], true) << size;
    for (int screen = 0; screen < 4; ++screen) {
        EXPECT_EQ(game.send("tap TutorialNext")["object"], "TutorialNext") << size << " screen " << screen;
        game.send("advance 0.4");
    }
    for (int round = 0; round < 3; ++round) {
        s = game.advanceUntil([](const json& st) { return st["betting_disabled"] == false && st["ad"].is_null(); }, 6);
        run.orientations.push_back(s["orientation"]);
        EXPECT_EQ(game.send("drag RackChip0 SpotBanker")["to"], "SpotBanker") << size;
        game.send("advance 0.3");
        EXPECT_EQ(game.send("tap SpotPlayerPair")["object"], "SpotPlayerPair") << size;
        EXPECT_EQ(game.send("tap SpotTie")["object"], "SpotTie") << size;
        game.send("advance 0.3");
        s = game.state();
        EXPECT_EQ(s["stakes"]["banker"], "100") << size << " round " << round;
        EXPECT_EQ(s["total_bet"], "300") << size << " round " << round;
        EXPECT_EQ(game.send("tap DealButton")["object"], "DealButton") << size;
        game.send("advance 0.1");
        if (game.state()["ad"] == "interstitial") game.send("tap AdClose");
        if (round == 0 && !turnTo.empty()) {
            game.send("advance 0.9");  // two cards out, two to come
            s = game.state();
            EXPECT_TRUE(s["last_round"].is_null()) << "the round ended before the turn";
            EXPECT_EQ(game.send("resize " + turnTo)["ok"], true);
            run.orientations.push_back(game.state()["orientation"]);
        }
        const std::size_t settled = static_cast<std::size_t>(round) + 1;
        s = game.advanceUntil([&](const json& st) { return st["roads"]["bead_plate"].size() == settled; }, 12, 0.1);
        EXPECT_EQ(s["roads"]["bead_plate"].size(), settled) << size << " round " << round << " never settled";
        run.credits.push_back(s["credits"]);
    }
    EXPECT_EQ(game.send("quit")["ok"], true);
    EXPECT_EQ(game.exitCode(), 0);
    std::filesystem::remove_all(dir);
    return run;
}

}  // namespace

TEST(PortraitHeadlessTest, TheFirstRoundsPlayTheSameOnTallAndWideScreens) {
    const Played wide = playFirstRounds("1280x720");
    ASSERT_EQ(wide.credits.size(), 3u);
    EXPECT_EQ(wide.orientations, (std::vector<std::string>{"landscape", "landscape", "landscape"}));
    struct Case {
        const char* size;
        const char* orientation;
    };
    // Phones upright, phones on their side (wider than the felt) and a tablet upright.
    for (const Case& c : {Case{"720x1280", "portrait"}, Case{"1080x1920", "portrait"}, Case{"844x390", "landscape"},
                          Case{"932x430", "landscape"}, Case{"820x1180", "portrait"}}) {
        const Played other = playFirstRounds(c.size);
        EXPECT_EQ(other.orientations, (std::vector<std::string>(3, c.orientation))) << c.size;
        EXPECT_EQ(other.credits, wide.credits) << c.size;
    }
}

TEST(PortraitHeadlessTest, AScreenThatTurnsMidRoundLosesNothing) {
    const Played wide = playFirstRounds("1280x720");
    struct Case {
        const char* from;
        const char* to;
        const char* during;
        const char* after;
    };
    for (const Case& c : {Case{"1080x1920", "1920x1080", "landscape", "landscape"},
                          Case{"1280x720", "720x1280", "portrait", "portrait"}}) {
        const Played turned = playFirstRounds(c.from, c.to);
        ASSERT_EQ(turned.orientations.size(), 4u) << c.from;
        EXPECT_EQ(turned.orientations[1], c.during) << c.from;
        EXPECT_EQ(turned.orientations[2], c.after) << c.from << ": the next rounds are bet in the new arrangement";
        EXPECT_EQ(turned.credits, wide.credits) << c.from << " to " << c.to;
    }
}
