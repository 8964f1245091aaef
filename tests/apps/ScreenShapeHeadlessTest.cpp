// The table on screens of other shapes than its felt's, through the driver: a
// phone on its side is wider than the felt (and the sideways table, with its
// columns, wider than a phone of the felt's shape), a tablet on its side taller,
// and a tablet held upright wider than the upright table. The felt's cloth reaches
// the screen's edges in each, where the dark room behind the table used to
// show as bars.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "tests/apps/HeadlessGame.h"
#include "tests/apps/PngImage.h"

namespace {

using nlohmann::json;

// The felt's green at its darkest (its edges), not the near-black room round the table.
bool isCloth(const std::uint8_t* p) { return p[1] >= 45 && p[1] >= p[0] + 25 && p[1] >= p[2] + 10; }

const std::uint8_t* pixel(const PngImage& image, int x, int y) {
    return &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
}

struct Screen {
    const char* size;
    // Wide table: cloth all round the screen's four edges. Upright table: cloth at the
    // side edges for the felt's height, with the room above and below it.
    bool allRound;
};

constexpr Screen SCREENS[] = {
    {"844x390", true},
    {"932x430", true},
    {"1180x820", true},
    {"820x1180", false},
    {"1024x1366", false},
    // A phone of the felt's own shape on its side: the sideways table is wider than the felt.
    {"667x375", true},
};

// What the game shows now has cloth where `screen` says, else a test failure naming it.
void expectClothAtTheEdges(Game& game, const std::filesystem::path& dir, const Screen& screen) {
    const std::string path = (dir / (std::string(screen.size) + ".png")).string();
    ASSERT_EQ(game.send("screenshot " + path)["ok"], true);
    const PngImage shot = PngImage::read(path);
    ASSERT_FALSE(shot.empty()) << screen.size;
    int clothLeft = 0;
    int clothRight = 0;
    for (int y = 0; y < shot.height; ++y) {
        clothLeft += isCloth(pixel(shot, 0, y));
        clothRight += isCloth(pixel(shot, shot.width - 1, y));
    }
    if (screen.allRound) {
        int missing = 2 * shot.height - clothLeft - clothRight;
        for (int x = 0; x < shot.width; ++x)
            missing += !isCloth(pixel(shot, x, 0)) + !isCloth(pixel(shot, x, shot.height - 1));
        EXPECT_EQ(missing, 0) << screen.size << ": edge pixels that are not cloth";
    } else {
        // The upright felt is more than a quarter of the screen's height.
        EXPECT_GE(clothLeft, shot.height / 4) << screen.size << ": the felt stops short of the left edge";
        EXPECT_GE(clothRight, shot.height / 4) << screen.size << ": the felt stops short of the right edge";
    }
}

// A new player at `size`, at the table with nothing in front of it.
void sitDown(Game& game) {
    game.passLaunchScreens();
    game.advanceUntil([](const json& s) { return s["window"].is_null() && s["ad"].is_null(); }, 10);
    game.send("advance 1");
}

std::filesystem::path freshDir(const std::string& name) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("baccarat-shape-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(dir);
    return dir;
}

TEST(ScreenShapeHeadlessTest, TheClothReachesTheScreensEdges) {
    for (const Screen& screen : SCREENS) {
        const std::filesystem::path dir = freshDir(screen.size);
        Game game({"--headless", "--data-dir", (dir / "data").string(), "--seed", "5", "--utc",
                   "2024-03-01T12:00:00Z", "--size", screen.size});
        ASSERT_TRUE(game.started());
        sitDown(game);
        expectClothAtTheEdges(game, dir, screen);
        game.send("quit");
        EXPECT_EQ(game.exitCode(), 0);
        std::filesystem::remove_all(dir);
    }
}

// Started on a screen of the felt's own shape, which needs no cloth past it, and turned.
TEST(ScreenShapeHeadlessTest, TheClothFollowsTheScreenAsItTurns) {
    const std::filesystem::path dir = freshDir("turns");
    Game game({"--headless", "--data-dir", (dir / "data").string(), "--seed", "5", "--utc", "2024-03-01T12:00:00Z",
               "--size", "1280x720"});
    ASSERT_TRUE(game.started());
    sitDown(game);
    for (const Screen& screen : {SCREENS[0], SCREENS[3], SCREENS[2]}) {
        ASSERT_EQ(game.send(std::string("resize ") + screen.size)["ok"], true);
        game.send("advance 0.5");
        expectClothAtTheEdges(game, dir, screen);
    }
    game.send("quit");
    EXPECT_EQ(game.exitCode(), 0);
    std::filesystem::remove_all(dir);
}

}  // namespace
