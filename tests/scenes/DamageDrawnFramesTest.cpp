// A frame drawn from what changed since the frame before is the frame drawn whole, pixel for
// pixel: the game scene through a whole round (bets, the deal, the cards turned, the payout,
// the counters ticking) with popups opening over the table and closing again, drawn every
// frame by one software back end that redraws only what changed and by one that draws
// everything, at a phone's size upright and at a desktop's.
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
#include "engine/render/PngWriter.h"
#include "scenes/GameScene.h"
#include "scenes/Scenes.h"
#include "table/Baccarat.h"

namespace engine {
namespace {

struct Size {
    int width;
    int height;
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

TEST(DamageDrawnFramesTest, AFrameDrawnFromItsChangesIsTheFrameDrawnWhole) {
    for (const Size size : {Size{390, 844}, Size{1280, 720}}) {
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
        DrawList firstList;
        int damaged = 0;  // frames that redrew less than the whole screen
        std::string failure;
        engine.setDrawCallback([&] {
            DrawList list;
            renderer.build(engine, list);
            const RgbaImage fromChanges = tracked.drawOffscreen(list, size.width, size.height);
            const RgbaImage drawnWhole = whole.drawOffscreen(list, size.width, size.height);
            if (frames == 2 && size.width == 1280) {
                SdlBackend fresh(SdlBackend::Options::headless(ProceduralArt::painters()));
                fresh.loadAllArt();
                fresh.setDamageTracking(false);
                fresh.setLogicalSize(size.width, size.height);
                fresh.drawOffscreen(firstList, size.width, size.height);
                const RgbaImage f1 = fresh.drawOffscreen(list, size.width, size.height);
                const RgbaImage f2 = fresh.drawOffscreen(list, size.width, size.height);
                const RgbaImage f3 = fresh.drawOffscreen(list, size.width, size.height);
                auto px = [](const RgbaImage& im, int x, int y) { const std::uint8_t* p = &im.rgba[(static_cast<std::size_t>(y) * im.width + x) * 4]; return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]); };
                std::printf("pixel fresh %s whole %s\n", px(f1, 843, 675).c_str(), px(drawnWhole, 843, 675).c_str());
                {
                    SdlBackend clean(SdlBackend::Options::headless(ProceduralArt::painters()));
                    clean.loadAllArt();
                    clean.setDamageTracking(false);
                    clean.setLogicalSize(size.width, size.height);
                    const RgbaImage c1 = clean.drawOffscreen(list, size.width, size.height);
                    {
                        int x0 = 99999, y0 = 99999, x1 = -1, y1 = -1, n = 0;
                        for (int y = 0; y < c1.height; ++y) for (int x = 0; x < c1.width; ++x) {
                            const std::size_t i = (static_cast<std::size_t>(y) * c1.width + x) * 4;
                            if (c1.rgba[i] != drawnWhole.rgba[i] || c1.rgba[i+1] != drawnWhole.rgba[i+1] || c1.rgba[i+2] != drawnWhole.rgba[i+2]) { ++n; x0 = std::min(x0, x); y0 = std::min(y0, y); x1 = std::max(x1, x); y1 = std::max(y1, y); }
                        }
                        std::printf("diff n %d box %d,%d - %d,%d\n", n, x0, y0, x1, y1);
                    }
                    std::printf("clean vs whole [%s] clean vs tracked [%s]\n", firstDifference(c1, drawnWhole).c_str(), firstDifference(c1, fromChanges).c_str());
                    for (const DrawCommand& c : list.commands()) {
                        if (c.kind != DrawCommand::Kind::Text) continue;
                        const auto& t = list.textAt(c);
                        if (t.text == "3") std::printf("text3 size %.2f face %d align %d color %d,%d,%d,%d effect %d ec %d,%d,%d,%d\n", t.sizePixels, (int)t.face, (int)t.align, t.color.r, t.color.g, t.color.b, t.color.a, (int)t.effect, t.effectColor.r, t.effectColor.g, t.effectColor.b, t.effectColor.a);
                    }
                }
                std::printf("fresh1 vs whole [%s] fresh1 vs fresh2 [%s] fresh2 vs fresh3 [%s]\n", firstDifference(f1, drawnWhole).c_str(), firstDifference(f1, f2).c_str(), firstDifference(f2, f3).c_str());
            }
            ++frames;
            if (frames == 1) firstList = list;
            if (frames >= 1 && frames <= 2 && size.width == 1280) {
                for (const DrawCommand& c : list.commands()) {
                    if (c.kind == DrawCommand::Kind::Sprite) {
                        const auto& sp = list.spriteAt(c);
                        if (sp.dest.x <= 843 && sp.dest.x + sp.dest.w >= 843 && sp.dest.y <= 675 && sp.dest.y + sp.dest.h >= 675)
                            std::printf("f%d sprite %s/%s %.2f,%.2f %.2fx%.2f tint %d,%d,%d,%d rot %.2f sl %d add %d rad %d %.2f\n", frames, sp.atlas.c_str(), sp.sprite.c_str(), sp.dest.x, sp.dest.y, sp.dest.w, sp.dest.h, sp.tint.r, sp.tint.g, sp.tint.b, sp.tint.a, sp.rotationDegrees, sp.sliced, sp.additive, (int)sp.radial, sp.radialAmount);
                    } else if (c.kind == DrawCommand::Kind::Text) {
                        const auto& t = list.textAt(c);
                        if (t.box.x <= 860 && t.box.x + t.box.w >= 820 && t.box.y <= 690 && t.box.y + t.box.h >= 660)
                            std::printf("f%d text %s %.2f,%.2f %.2fx%.2f\n", frames, t.text.c_str(), t.box.x, t.box.y, t.box.w, t.box.h);
                    } else if (c.kind == DrawCommand::Kind::ClipPush) {
                        const auto& r = list.clipAt(c).rect;
                        if (r.x <= 843 && r.x + r.w >= 843 && r.y <= 675 && r.y + r.h >= 675) std::printf("f%d clip %.2f,%.2f %.2fx%.2f\n", frames, r.x, r.y, r.w, r.h);
                    }
                }
            }
            const std::vector<PixelBox> boxes = tracked.lastOffscreenBoxes();
            if (!(boxes.size() == 1 && boxes.front() == PixelBox{0, 0, size.width, size.height})) ++damaged;
            if (failure.empty()) {
                const std::string at = firstDifference(fromChanges, drawnWhole);
                if (!at.empty()) {
                    failure = "frame " + std::to_string(frames) + " differs at " + at;
                    PngWriter::write("/tmp/fr/dump/a.png", fromChanges.width, fromChanges.height, fromChanges.rgba);
                    PngWriter::write("/tmp/fr/dump/b.png", drawnWhole.width, drawnWhole.height, drawnWhole.rgba);
                    for (const PixelBox& b : boxes) failure += " box " + std::to_string(b.x0) + "," + std::to_string(b.y0) + "," + std::to_string(b.x1) + "," + std::to_string(b.y1);
                }
            }
        });
        registerScenes(engine);
        engine.sceneManager().loadScene(GameScene::INDEX);
        engine.runFrames(2);
        Baccarat* table = engine.findObjectOfType<Baccarat>();
        ASSERT_NE(table, nullptr);
        for (int i = 0; i < 60 * 10 && table->isGameLocked(); ++i) engine.frame();

        HeadlessDriver driver(engine);
        const int roundsBefore = table->roundsSettled();
        table->betFlyoutSelected(1);
        table->betClicked(BET_CHOICE_BANKER);
        table->betDrawClicked();
        table->dealButtonPressed();
        // Popups open over the round as it plays and close again, one after another.
        const char* popups[] = {"LevelUpPopup", "BigWin", "OutOfCredits"};
        for (int step = 0; step < 60 * 12 && table->roundsSettled() == roundsBefore; ++step) {
            if (step % 120 == 30) driver.execute(std::string("open ") + popups[(step / 120) % 3]);
            if (step % 120 == 90) driver.execute(std::string("close ") + popups[(step / 120) % 3]);
            engine.frame();
            if (!failure.empty()) break;
        }
        for (int step = 0; step < 60 * 2 && failure.empty(); ++step) engine.frame();
        EXPECT_TRUE(failure.empty()) << size.width << "x" << size.height << ": " << failure;
        EXPECT_GT(table->roundsSettled(), roundsBefore) << "the round was played";
        EXPECT_GT(frames, 100);
        EXPECT_GT(damaged, frames / 4) << "most frames redraw only what changed";
        engine.setDrawCallback({});
    }
}

}  // namespace
}  // namespace engine
