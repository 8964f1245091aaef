#include "art/ProceduralArt.h"
#include "engine/platform/sdl/SdlMainLoop.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/sdl/SdlBackend.h"

namespace engine {
namespace {

TEST(SdlMainLoopTest, BackEndEventsBecomeEngineInput) {
    Engine engine;
    struct Case {
        BackendEvent event;
        InputKind kind;
    };
    const Case cases[] = {
        {{BackendEvent::Type::PointerDown, 10, 20, 0}, InputKind::PointerDown},
        {{BackendEvent::Type::PointerMove, 11, 21, 2}, InputKind::PointerMove},
        {{BackendEvent::Type::PointerUp, 12, 22, 2}, InputKind::PointerUp},
        {{BackendEvent::Type::Back, 0, 0, 0}, InputKind::Back},
    };
    for (const Case& c : cases) SdlMainLoop::deliver(c.event, engine);
    std::vector<InputEvent> queued = engine.input().takeQueued();
    ASSERT_EQ(queued.size(), 4u);
    for (std::size_t i = 0; i < queued.size(); ++i) {
        EXPECT_EQ(queued[i].kind, cases[i].kind) << i;
        EXPECT_EQ(queued[i].position.x, cases[i].event.x) << i;
        EXPECT_EQ(queued[i].pointerId, cases[i].event.pointerId) << i;
    }
    EXPECT_TRUE(engine.redrawRequested());
    EXPECT_FALSE(engine.quitRequested());
    SdlMainLoop::deliver({BackendEvent::Type::Quit, 0, 0, 0}, engine);
    EXPECT_TRUE(engine.quitRequested());
}

TEST(SdlMainLoopTest, DrawsOnlyWhenAskedAndRestsWhenNothingChanges) {
    Engine engine;
    SdlBackend backend(SdlBackend::Options::headless(ProceduralArt::painters()));
    int built = 0;
    SdlMainLoop loop(engine, backend, [&](DrawList& list) {
        ++built;
        list.fill(PixelRect{0, 0, 10, 10}, Rgba{});
    });
    EXPECT_EQ(engine.screen().width(), 1280);
    // Start-up work held back until the first picture is shown runs once, after it.
    int heldBack = 0;
    loop.afterFirstFrame([&] {
        EXPECT_EQ(loop.framesDrawn(), 1u);
        ++heldBack;
    });
    // While the art is painted, one atlas a turn, the loop keeps turning and redraws.
    int turns = 0;
    while (!backend.artLoaded() && turns < 10) {
        loop.runOnce(false);
        ++turns;
    }
    EXPECT_EQ(turns, static_cast<int>(ProceduralArt::painters().size()));
    EXPECT_EQ(heldBack, 1);
    EXPECT_TRUE(loop.busy());
    loop.runOnce(false);  // the redraw asked for by the last atlas
    const int drawn = built;
    loop.runOnce(false);
    loop.runOnce(false);
    EXPECT_EQ(built, drawn);  // nothing asked: nothing drawn
    EXPECT_FALSE(loop.busy());  // and the loop would sleep until input
    EXPECT_FALSE(loop.plannedWaitSeconds());

    // A pending timed call: no frames until it is due, then a sleep just that long.
    engine.scheduler().after(0.5, [] {});
    loop.runOnce(false);
    EXPECT_FALSE(loop.busy());
    ASSERT_TRUE(loop.plannedWaitSeconds());
    EXPECT_NEAR(*loop.plannedWaitSeconds(), 0.5 - GameClock::FIXED_STEP_SECONDS, 0.02);
    engine.requestRedraw();
    loop.runOnce(false);
    EXPECT_EQ(built, drawn + 1);
    EXPECT_EQ(loop.framesDrawn(), static_cast<std::uint64_t>(built));
}

}  // namespace
}  // namespace engine
