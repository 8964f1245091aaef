// The history panel as the player sees it: opened from its button it covers a
// good part of the screen in every arrangement, and closed it leaves the table
// as it was. The driver's report alone cannot tell: an object can be active
// while nothing of it is drawn.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/apps/HeadlessGame.h"
#include "tests/apps/PngImage.h"

namespace {

using nlohmann::json;

class HistoryPanelHeadlessTest : public ::testing::TestWithParam<const char*> {
protected:
    HistoryPanelHeadlessTest()
        : dir(std::filesystem::temp_directory_path() /
              ("baccarat-history-" + std::to_string(::getpid()) + "-" + GetParam())) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    ~HistoryPanelHeadlessTest() override { std::filesystem::remove_all(dir); }

    PngImage shot(Game& game, const std::string& name) {
        const std::string path = (dir / (name + ".png")).string();
        EXPECT_EQ(game.send("screenshot " + path)["ok"], true);
        return PngImage::read(path);
    }

    std::filesystem::path dir;
};

TEST_P(HistoryPanelHeadlessTest, OpensOverTheTableAndClosesAgain) {
    Game game({"--headless", "--data-dir", (dir / "data").string(), "--seed", "3", "--utc",
               "2024-03-01T12:00:00Z", "--size", GetParam()});
    ASSERT_TRUE(game.started());
    game.passLaunchScreens();
    game.advanceUntil([](const json& s) { return s["window"].is_null() && s["locked"] == false; }, 10);
    game.send("advance 1");

    const PngImage closed = shot(game, "closed");
    ASSERT_FALSE(closed.empty());
    EXPECT_EQ(game.send("tap HistoryButton")["object"], "HistoryButton");
    game.send("advance 1");
    const PngImage open = shot(game, "open");
    EXPECT_GE(changedShare(closed, open), 0.2) << "the panel is not drawn at " << GetParam();

    EXPECT_EQ(game.send("tap HistoryClose")["object"], "HistoryClose");
    game.send("advance 1");
    const PngImage closedAgain = shot(game, "closed-again");
    EXPECT_LE(changedShare(closed, closedAgain), 0.02) << "the panel stays drawn at " << GetParam();
}

// The legend: a page of the panel that says what the marks mean, opened from its
// "?" and closed back to the roads, and never left open for the next opening.
TEST_P(HistoryPanelHeadlessTest, TheLegendExplainsTheMarksAndGivesTheRoadsBack) {
    Game game({"--headless", "--data-dir", (dir / "data").string(), "--seed", "3", "--utc",
               "2024-03-01T12:00:00Z", "--size", GetParam()});
    ASSERT_TRUE(game.started());
    game.passLaunchScreens();
    game.advanceUntil([](const json& s) { return s["window"].is_null() && s["locked"] == false; }, 10);
    EXPECT_EQ(game.send("tap HistoryButton")["object"], "HistoryButton");
    game.send("advance 1");
    EXPECT_FALSE(game.send("find HistoryLegend")["active"]);
    const PngImage roads = shot(game, "roads");

    EXPECT_EQ(game.send("tap HistoryHelpButton")["object"], "HistoryHelpButton");
    game.send("advance 0.3");
    const json legend = game.send("find HistoryLegend");
    EXPECT_TRUE(legend["active"]);
    const json labels = legend["labels"];
    EXPECT_NE(std::find(labels.begin(), labels.end(), "HOW TO READ THE ROADS"), labels.end()) << labels.dump();
    EXPECT_GE(labels.size(), 10u) << "a line for each kind of mark";
    EXPECT_GE(changedShare(roads, shot(game, "legend")), 0.05);

    EXPECT_EQ(game.send("tap HistoryLegendClose")["object"], "HistoryLegendClose");
    game.send("advance 0.3");
    EXPECT_FALSE(game.send("find HistoryLegend")["active"]);

    EXPECT_EQ(game.send("tap HistoryHelpButton")["object"], "HistoryHelpButton");
    EXPECT_EQ(game.send("tap HistoryClose")["object"], "HistoryClose");
    game.send("advance 1");
    EXPECT_EQ(game.send("tap HistoryButton")["object"], "HistoryButton");
    game.send("advance 1");
    EXPECT_FALSE(game.send("find HistoryLegend")["active"]) << "opened again, the panel shows its roads";
}

INSTANTIATE_TEST_SUITE_P(Arrangements, HistoryPanelHeadlessTest,
                         ::testing::Values("1280x720", "1366x768", "844x390", "720x1280", "390x844"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
