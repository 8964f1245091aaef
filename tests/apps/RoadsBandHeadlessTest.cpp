// The roads band of the portrait table through the driver: after every round it
// holds exactly the big road and the bead plate the history panel holds, it sits
// between the top bar and the dealer's side without covering either, it goes
// away in landscape and comes back with the rounds played meanwhile, and a
// restarted game (a new shoe) starts it empty with the panel.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/apps/HeadlessGame.h"

namespace {

using nlohmann::json;

class RoadsBandHeadlessTest : public ::testing::Test {
protected:
    RoadsBandHeadlessTest()
        : dir(std::filesystem::temp_directory_path() / ("baccarat-roads-band-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(dir);
    }
    ~RoadsBandHeadlessTest() override { std::filesystem::remove_all(dir); }

    std::vector<std::string> args(const std::string& size) const {
        return {"--headless", "--data-dir", dir.string(), "--seed", "11", "--utc", "2024-03-01T12:00:00Z", "--size",
                size};
    }

    static void closeAnAd(Game& game) {
        if (!game.state()["ad"].is_null()) game.send("tap AdClose");
    }

    // One chip on Banker and the deal (after the interstitial that may come first).
    static void deal(Game& game) {
        closeAnAd(game);
        game.send("tap RackChip0");
        game.send("tap SpotBanker");
        ASSERT_EQ(game.send("tap DealButton")["object"], "DealButton");
        game.send("advance 0.2");
        closeAnAd(game);
    }

    // A round dealt and settled, back to betting.
    static void playRound(Game& game) {
        deal(game);
        settle(game);
    }

    // The round dealt runs to its end; its popups are closed.
    static void settle(Game& game) {
        json s = game.advanceUntil([](const json& st) { return st["deal_button"]["enabled"] == true; }, 20);
        for (int popup = 0; popup < 3 && !s["window"].is_null(); ++popup) {
            const std::string window = s["window"];
            game.send("tap " + window + "Close");
            game.send("tap " + window + "Collect");
            game.send("advance 0.5");
            s = game.state();
        }
    }

    // The band's marks are the panel's, cell by cell.
    static void expectBandIsThePanel(const json& state, const std::string& when) {
        const json& band = state["roads_band"];
        const json& roads = state["roads"];
        ASSERT_TRUE(band.is_object()) << when;
        EXPECT_EQ(band["beads"], roads["bead_plate"]) << when;
        EXPECT_EQ(band["bead_naturals"], roads["bead_naturals"]) << when;
        EXPECT_EQ(band["big_road"], roads["big_road"]) << when;
        EXPECT_EQ(band["bead_count"], roads["bead_plate"].size()) << when;
    }

    static json rectOf(Game& game, const std::string& name) { return game.send("find " + name)["rect"]; }

    // `lower` lies wholly below `upper` on the screen (y grows downwards).
    static void expectBelow(Game& game, const std::string& upper, const std::string& lower, const std::string& when) {
        const json a = rectOf(game, upper);
        const json b = rectOf(game, lower);
        ASSERT_TRUE(a.is_object() && b.is_object()) << upper << ", " << lower;
        EXPECT_LE(a["y"].get<double>() + a["height"].get<double>(), b["y"].get<double>() + 0.5)
            << lower << " reaches over " << upper << " " << when;
    }

    std::filesystem::path dir;
};

TEST_F(RoadsBandHeadlessTest, HoldsThePanelsRoadsRoundAfterRoundAndFollowsATurn) {
    Game game(args("390x844"));
    ASSERT_TRUE(game.started());
    game.passLaunchScreens();
    game.advanceUntil([](const json& s) { return s["betting_disabled"] == false && s["locked"] == false; }, 15);

    for (int round = 1; round <= 6; ++round) {
        playRound(game);
        const json s = game.state();
        ASSERT_EQ(s["roads"]["bead_plate"].size(), static_cast<std::size_t>(round));
        expectBandIsThePanel(s, "after round " + std::to_string(round));
        EXPECT_EQ(s["roads_band"]["shown"], true);
    }
    EXPECT_GE(game.state()["roads_band"]["columns"].get<int>(), 1);

    // Between the top bar and the dealer's side, covering neither.
    // The band's top and bottom edges: the big road's first row line, the plate's last.
    const std::string top = "BigRoadFrame/Row0";
    const std::string bottom = "BeadPlateFrame/Row6";
    expectBelow(game, "FeatureTimeLine", top, "at 390x844");
    expectBelow(game, bottom, "BonusButton", "at 390x844");
    expectBelow(game, bottom, "ShoeCard0", "at 390x844");
    expectBelow(game, "BigRoadFrame/Row6", "BeadPlateFrame/Row0", "at 390x844");
    // The cards dealt, with their score bubbles over them, stay below it.
    deal(game);
    game.advanceUntil([](const json& st) { return !st["hands"]["banker"].empty(); }, 10);
    game.send("advance 1");
    for (const char* score : {"PlayerHandScore", "BankerHandScore"}) expectBelow(game, bottom, score, "dealt");
    settle(game);

    // Turned: the landscape table has no band; a round played meanwhile is in it once turned back.
    game.send("resize 844x390");
    game.send("advance 0.5");
    EXPECT_EQ(game.state()["roads_band"]["shown"], false);
    playRound(game);
    game.send("resize 390x844");
    game.send("advance 0.5");
    json s = game.state();
    EXPECT_EQ(s["roads_band"]["shown"], true);
    EXPECT_EQ(s["roads_band"]["bead_count"], 8);
    expectBandIsThePanel(s, "turned back");

    // A larger phone upright: the same marks, still clear of the top bar and the dealer's side.
    game.send("resize 1080x2400");
    game.send("advance 0.5");
    s = game.state();
    EXPECT_EQ(s["roads_band"]["shown"], true);
    expectBandIsThePanel(s, "at 1080x2400");
    expectBelow(game, "FeatureTimeLine", top, "at 1080x2400");
    expectBelow(game, bottom, "BonusButton", "at 1080x2400");
    game.send("quit");
    EXPECT_EQ(game.exitCode(), 0);

    // Started again, the game shuffles a new shoe: the band starts empty with the panel.
    Game again(args("390x844"));
    ASSERT_TRUE(again.started());
    again.passLaunchScreens();
    again.advanceUntil([](const json& st) { return st["betting_disabled"] == false && st["locked"] == false; }, 15);
    s = again.state();
    EXPECT_EQ(s["roads_band"]["bead_count"], 0);
    expectBandIsThePanel(s, "after a restart");
    playRound(again);
    s = again.state();
    EXPECT_EQ(s["roads_band"]["bead_count"], 1);
    expectBandIsThePanel(s, "after the restart's first round");
    again.send("quit");
    EXPECT_EQ(again.exitCode(), 0);
}

}  // namespace
