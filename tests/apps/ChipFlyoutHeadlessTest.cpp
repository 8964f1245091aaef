// The chip value's flyout through the driver: its entries are stacked closer than
// a fingertip, so a tap nearer one entry's middle than its neighbour's must choose
// that entry, in every arrangement of the table.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/apps/HeadlessGame.h"

namespace {

using nlohmann::json;

// The middle of an object's drawn box on the screen, in pixels.
struct Middle {
    double x, y;
};

Middle middleOf(Game& game, const std::string& name) {
    const json rect = game.send("find " + name)["rect"];
    EXPECT_TRUE(rect.is_object()) << name;
    if (!rect.is_object()) return {0, 0};
    return {rect["x"].get<double>() + rect["width"].get<double>() * 0.5,
            rect["y"].get<double>() + rect["height"].get<double>() * 0.5};
}

class ChipFlyoutHeadlessTest : public testing::TestWithParam<const char*> {};

TEST_P(ChipFlyoutHeadlessTest, ATapNearerAnEntrysMiddleThanItsNeighboursChoosesIt) {
    const std::string size = GetParam();
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("baccarat-flyout-" + std::to_string(::getpid()) + "-" + size);
    std::filesystem::remove_all(dir);
    Game game({"--headless", "--data-dir", dir.string(), "--seed", "5", "--utc", "2024-03-01T12:00:00Z", "--size",
               size, "--pointer", "touch"});
    ASSERT_TRUE(game.started());
    game.passLaunchScreens();
    game.advanceUntil([](const json& s) { return s["betting_disabled"] == false && s["window"].is_null(); }, 10);
    // The second entry (500), between 100 above it and 1,000 below it; a little short of
    // half the way to either neighbour's middle, from above and from below.
    for (const double towards : {-0.45, 0.45}) {
        SCOPED_TRACE(towards);
        ASSERT_EQ(game.send("tap BetButton")["ok"], true);
        game.send("advance 0.5");
        const Middle above = middleOf(game, "BetFlyout1");
        const Middle entry = middleOf(game, "BetFlyout2");
        const Middle below = middleOf(game, "BetFlyout3");
        const double neighbour = towards < 0 ? above.y : below.y;
        const double y = entry.y + (neighbour - entry.y) * (towards < 0 ? -towards : towards);
        game.send("tap_at " + std::to_string(entry.x) + " " + std::to_string(y));
        game.send("advance 0.5");
        EXPECT_EQ(game.state()["bet"].get<std::string>(), "500") << size << ": tapped at y " << y << " between " << above.y << ", "
                                              << entry.y << " and " << below.y;
        // Back to the first value for the next tap.
        game.send("tap BetButton");
        game.send("advance 0.5");
        game.send("tap BetFlyout1");
        game.send("advance 0.5");
    }
    game.send("quit");
    EXPECT_EQ(game.exitCode(), 0);
    std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Screens, ChipFlyoutHeadlessTest, testing::Values("1280x720", "390x844", "844x390"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
