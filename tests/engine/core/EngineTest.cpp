#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"

using namespace engine;

namespace {

// Records the frame steps it sees, to check their order within one frame.
class StepProbe : public Component {
public:
    explicit StepProbe(std::vector<std::string>& log) : log_(log) {}
    Routine watch() {
        for (;;) {
            co_await nextFrame();
            log_.push_back("routine");
            co_await endOfFrame();
            log_.push_back("endOfFrame");
        }
    }
    const MessageTable& messages() const override {
        return MessageTable::of<StepProbe>([](auto& t) { t.handle("timed", &StepProbe::timed); });
    }
    void timed() { log_.push_back("timed"); }

protected:
    void start() override { startCoroutine(watch()); }
    void update() override { log_.push_back("update"); }
    void lateUpdate() override { log_.push_back("lateUpdate"); }
    void onApplicationPause(bool paused) override { log_.push_back(paused ? "paused" : "resumed"); }

private:
    std::vector<std::string>& log_;
};

TEST(EngineTest, OneFrameRunsItsStepsInOrder) {
    std::vector<std::string> log;
    Engine engine;
    auto& probe = engine.createObject("probe")->addComponent<StepProbe>(log);
    engine.setInputHandler([&](const InputEvent& e) {
        log.push_back(e.kind == InputKind::PointerDown ? "down" : "other");
        // The state already includes the event being delivered.
        EXPECT_EQ(engine.input().isPointerDown(), e.kind == InputKind::PointerDown);
    });
    engine.setDrawCallback([&] { log.push_back("draw"); });
    engine.frame();
    log.clear();
    probe.invoke("timed", 0);
    engine.input().pointerDown(10, 20);
    engine.frame();
    EXPECT_EQ(log, (std::vector<std::string>{"down", "timed", "routine", "update", "lateUpdate", "endOfFrame"}));
    EXPECT_TRUE(engine.input().pressedThisFrame());
    EXPECT_EQ(engine.input().pointerPosition(), (Vec2{10, 20}));
    engine.input().pointerUp(12, 20);
    engine.frame();
    EXPECT_FALSE(engine.input().isPointerDown());
    EXPECT_TRUE(engine.input().releasedThisFrame());
    EXPECT_FALSE(engine.input().pressedThisFrame());

    log.clear();
    engine.setApplicationPaused(true);
    engine.setApplicationPaused(false);
    EXPECT_EQ(log, (std::vector<std::string>{"paused", "resumed"}));
}

TEST(EngineTest, FixedClockAdvancesSixtyFramesASecond) {
    Engine engine;
    engine.advance(1.0);
    EXPECT_EQ(engine.clock().frameCount(), 60u);
    EXPECT_NEAR(engine.clock().time(), 1.0, 1e-9);
    engine.clock().setTimeScale(0.5);
    engine.advance(1.0);
    EXPECT_NEAR(engine.clock().time(), 1.5, 1e-9);
    EXPECT_NEAR(engine.clock().unscaledTime(), 2.0, 1e-9);
    EXPECT_NEAR(engine.clock().deltaTime(), 1.0 / 120, 1e-12);
}

TEST(EngineTest, WallClockCanBeSetAdvancedAndFollowGameTime) {
    Engine engine;
    WallClock& clock = engine.wallClock();
    const base::DateTime friday(2024, 3, 1, 23, 30, 0, base::DateTimeKind::Utc);
    clock.set(friday);
    clock.setLocalOffset(base::TimeSpan::fromHours(2));
    EXPECT_EQ(clock.utcNow(), friday);
    EXPECT_EQ(clock.utcNow().kind(), base::DateTimeKind::Utc);
    EXPECT_EQ(clock.localNow().kind(), base::DateTimeKind::Local);
    EXPECT_EQ(clock.localNow().day(), 2);  // already Saturday locally
    clock.advance(base::TimeSpan::fromHours(4));
    EXPECT_EQ(clock.utcNow(), friday.addHours(4));
    engine.advance(1);
    EXPECT_EQ(clock.utcNow(), friday.addHours(4));  // stands still unless told to follow
    clock.setFollowsGameTime(true);
    engine.advance(1);
    EXPECT_EQ(clock.utcNow(), friday.addHours(4).addSeconds(1));
    clock.set(base::DateTime(2024, 3, 1, 12, 0, 0, base::DateTimeKind::Local));
    EXPECT_EQ(clock.utcNow(), base::DateTime(2024, 3, 1, 10, 0, 0, base::DateTimeKind::Utc));
    clock.followSystem();
    EXPECT_FALSE(clock.isSet());
    EXPECT_LT((clock.utcNow() - base::DateTime::systemUtcNow()).totalSeconds(), 1.0);
}

TEST(EngineTest, CamerasConvertBetweenScreenAndWorld) {
    Engine engine;
    engine.screen().setSize(1280, 720);
    GameObject* holder = engine.createObject("camera");
    holder->transform().setLocalPosition({10, 0, -5});
    auto& camera = holder->addComponent<Camera>();
    camera.setOrthographicSize(360);
    struct Case {
        Vec2 screen;
        Vec3 world;
    };
    for (const Case c : {Case{{640, 360}, {10, 0, -5}}, Case{{0, 0}, {-630, 360, -5}},
                         Case{{1280, 720}, {650, -360, -5}}, Case{{640, 0}, {10, 360, -5}}}) {
        const Vec3 w = camera.screenToWorld(c.screen);
        EXPECT_NEAR(w.x, c.world.x, 1e-3) << c.screen.x << "," << c.screen.y;
        EXPECT_NEAR(w.y, c.world.y, 1e-3) << c.screen.x << "," << c.screen.y;
        const Vec2 back = camera.worldToScreen(c.world);
        EXPECT_NEAR(back.x, c.screen.x, 1e-3);
        EXPECT_NEAR(back.y, c.screen.y, 1e-3);
    }
    // The right half of the screen only.
    camera.setViewport({0.5f, 0, 0.5f, 1});
    EXPECT_NEAR(camera.screenToWorld(960, 360).x, 10, 1e-3);
    EXPECT_FALSE(camera.viewportContains(100, 100));
    EXPECT_TRUE(camera.viewportContains(1000, 100));

    auto& store = engine.createObject("store camera")->addComponent<Camera>();
    store.setDepth(5);
    auto& back = engine.createObject("back camera")->addComponent<Camera>();
    back.setDepth(-1);
    EXPECT_EQ(engine.cameras(), (std::vector<Camera*>{&back, &camera, &store}));
    store.setEnabled(false);
    EXPECT_EQ(engine.activeCameras(), (std::vector<Camera*>{&back, &camera}));
    GameObject::destroy(&back.gameObject());
    engine.frame();
    EXPECT_EQ(engine.cameras().size(), 2u);
}

TEST(EngineTest, ScreenResizeAsksForARedrawAndTellsListeners) {
    Engine engine;
    engine.frame();
    int heard = 0;
    engine.screen().addResizeListener([&](int w, int h) {
        ++heard;
        EXPECT_EQ(w, 720);
        EXPECT_EQ(h, 1280);
    });
    engine.setDrawCallback([] {});
    engine.frame();
    EXPECT_FALSE(engine.redrawRequested());
    engine.screen().setSize(720, 1280);
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(engine.redrawRequested());
    EXPECT_FALSE(engine.screen().isLandscape());
}

TEST(EngineTest, TemplatesSoundsAndDevice) {
    Engine engine;
    engine.templates().registerTemplate("Popups/LevelUp", [&](GameObject* parent) {
        GameObject* o = engine.createObject("LevelUp", parent);
        o->createChild("Label");
        return o;
    });
    GameObject* parent = engine.createObject("root");
    GameObject* made = engine.templates().instantiate("Popups/LevelUp", parent);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(parent->findChild("LevelUp/Label"), made->findChild("Label"));
    EXPECT_EQ(engine.templates().instantiate("Popups/Missing"), nullptr);

    std::vector<std::string> heard;
    engine.sounds().setPlayer([&](const std::string& name, float) { heard.push_back(name); });
    engine.sounds().play("card");
    engine.sounds().setMuted(true);
    engine.sounds().play("card");
    engine.sounds().setMuted(false);
    engine.sounds().play("win");
    EXPECT_EQ(heard, (std::vector<std::string>{"card", "win"}));
    EXPECT_EQ(engine.sounds().playCount("card"), 1);
    EXPECT_EQ(engine.sounds().lastPlayed(), "win");

    EXPECT_EQ(engine.device().language(), "English");
    engine.device().setReachability(Reachability::NotReachable);
    EXPECT_EQ(engine.device().reachability(), Reachability::NotReachable);
}

TEST(EngineTest, EnginesNestAndRestoreTheCurrentOne) {
    Engine outer;
    EXPECT_EQ(&Engine::current(), &outer);
    {
        Engine inner;
        EXPECT_EQ(&Engine::current(), &inner);
    }
    EXPECT_EQ(&Engine::current(), &outer);
}

}  // namespace
