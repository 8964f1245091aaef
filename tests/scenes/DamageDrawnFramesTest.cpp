// A frame drawn from what changed since the frame before is the frame drawn whole, pixel for
// pixel: the game scene through a whole round (bets, the deal, the cards turned, the payout,
// the counters ticking) with popups opening over the table and closing again, drawn every
// frame by one software back end that redraws only what changed and by one that draws
// everything, at a phone's size upright and at a desktop's, and on a screen of two output
// pixels to a logical one (a HiDPI window), where the boxes must fall on whole logical pixels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/App.h"
#include "art/ProceduralArt.h"
#include "base/Log.h"
#include "base/Random.h"
#include "engine/core/Engine.h"
#include "engine/core/Preferences.h"
#include "engine/driver/HeadlessDriver.h"
#include "engine/platform/sdl/SdlBackend.h"
#include "engine/render/SceneRenderer.h"
#include "scenes/GameScene.h"
#include "scenes/Scenes.h"
#include "scenes/WindowsCommand.h"
#include "table/Baccarat.h"

namespace engine {
namespace {

struct Size {
    int width;
    int height;
    int scale;  // output pixels a logical pixel
};

// The first pixel where two frames differ, as "x,y", or nothing.
std::string firstDifference(const RgbaImage& a, const RgbaImage& b) {
    if (a.width != b.width || a.height != b.height) return "the sizes";
    for (std::size_t i = 0; i < a.rgba.size(); ++i) {
        if (a.rgba[i] != b.rgba[i]) {
            const std::size_t pixel = i / 4;
            return std::to_string(pixel % a.width) + "," + std::to_string(pixel / a.width);
        }
    }
    return {};
}

// One round with popups at one size, every frame drawn both ways and compared.
void expectFramesFromChangesToBeWholeFrames(const Size size) {
    const int outputWidth = size.width * size.scale;
    const int outputHeight = size.height * size.scale;
    ScopedPrefs prefs;
    base::LogCapture quiet;
    Engine engine;
    base::Random::seedShared(11);
    Prefs::setInt(Baccarat::TUTORIAL_PREF, 1);

    SdlBackend tracked(SdlBackend::Options::headless(ProceduralArt::painters()));
    SdlBackend whole(SdlBackend::Options::headless(ProceduralArt::painters()));
    whole.setDamageTracking(false);
    for (SdlBackend* backend : {&tracked, &whole}) {
        backend->loadAllArt();
        backend->setLogicalSize(size.width, size.height);
    }
    SceneRenderer renderer(tracked);
    renderer.mapTexture("UIImages/Background", "table", "felt");
    engine.screen().setSize(size.width, size.height);
    int frames = 0;
    int damaged = 0;  // frames that redrew less than the whole screen
    std::string failure;
    engine.setDrawCallback([&] {
        DrawList list;
        renderer.build(engine, list);
        const RgbaImage fromChanges = tracked.drawOffscreen(list, outputWidth, outputHeight);
        const RgbaImage drawnWhole = whole.drawOffscreen(list, outputWidth, outputHeight);
        ++frames;
        const std::vector<PixelBox> boxes = tracked.lastOffscreenBoxes();
        if (!(boxes.size() == 1 && boxes.front() == PixelBox{0, 0, outputWidth, outputHeight})) ++damaged;
        if (failure.empty()) {
            const std::string at = firstDifference(fromChanges, drawnWhole);
            if (!at.empty()) failure = "frame " + std::to_string(frames) + " differs at " + at;
        }
    });
    registerScenes(engine);
    engine.sceneManager().loadScene(GameScene::INDEX);
    engine.runFrames(2);
    Baccarat* table = engine.findObjectOfType<Baccarat>();
    ASSERT_NE(table, nullptr);
    for (int i = 0; i < 60 * 10 && table->isGameLocked(); ++i) engine.frame();

    HeadlessDriver driver(engine);
    driver.addCommand("open", &WindowsCommand::open);
    driver.addCommand("close", &WindowsCommand::close);
    const int roundsBefore = table->roundsSettled();
    table->betFlyoutSelected(1);
    table->betClicked(BET_CHOICE_BANKER);
    table->betDrawClicked();
    table->dealButtonPressed();
    // Popups open over the round as it plays and close again, one after another.
    const char* popups[] = {"LevelUpPopup", "BigWin", "OutOfCredits"};
    int opened = 0;
    for (int step = 0; step < 60 * 12 && table->roundsSettled() == roundsBefore; ++step) {
        if (step % 120 == 30 && driver.execute(std::string("open ") + popups[(step / 120) % 3]).value("ok", false)) ++opened;
        if (step % 120 == 90) driver.execute(std::string("close ") + popups[(step / 120) % 3]);
        engine.frame();
        if (!failure.empty()) break;
    }
    for (int step = 0; step < 60 * 2 && failure.empty(); ++step) engine.frame();
    const std::string name = std::to_string(size.width) + "x" + std::to_string(size.height) + " at " +
                             std::to_string(size.scale) + "x";
    EXPECT_TRUE(failure.empty()) << name << ": " << failure;
    EXPECT_GT(table->roundsSettled(), roundsBefore) << name << ": the round was played";
    EXPECT_GT(opened, 1) << name << ": popups opened over the round";
    EXPECT_GT(frames, 100) << name;
    EXPECT_GT(damaged, frames / 4) << name << ": frames redraw only what changed";
    engine.setDrawCallback({});
}

TEST(DamageDrawnFramesTest, AFrameDrawnFromItsChangesIsTheFrameDrawnWhole) {
    for (const Size size : {Size{390, 844, 1}, Size{1280, 720, 1}}) expectFramesFromChangesToBeWholeFrames(size);
}

// Two output pixels a logical one: the boxes must fall on whole logical pixels.
TEST(DamageDrawnFramesTest, OnAHiDpiScreenAFrameDrawnFromItsChangesIsTheFrameDrawnWhole) {
    expectFramesFromChangesToBeWholeFrames(Size{390, 844, 2});
}

}  // namespace
}  // namespace engine
