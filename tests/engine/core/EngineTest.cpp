/*
 * Tests the engine's frame loop and what hangs on it: input, game and wall clocks, screen,
 * cameras, templates, sounds and the idle loop's question of when the next frame is due. Each test
 * builds its own Engine and moves game time by calling frame, runFrames or advance, so the results
 * do not depend on the machine's speed. Small components record their steps, wait in routines or
 * throw on purpose, and the tests read back what they left.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <optional>
#include <string>
#include <vector>

#include "base/Log.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"

using namespace engine;

namespace {

// Records the frame steps it sees, to check their order within one frame.
class StepProbe : public Component {
public:
    // Keeps a reference, so the vector must outlive the component. The test declares it before the
    // engine for that reason.
    explicit StepProbe(std::vector<std::string>& log) : log_(log) {}
    // One round of the loop spans one frame: it resumes among the routines, again at the end of
    // the frame, and then waits for the next.
    Routine watch() {
        for (;;) {
            co_await nextFrame();
            log_.push_back("routine");
            co_await endOfFrame();
            log_.push_back("endOfFrame");
        }
    }
    // invoke finds its method by name in this table, so "timed" must be listed here for the timed
    // call to arrive.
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
    // The frame checked below has no reason to redraw, and its expected list holds no "draw": this
    // callback is not one of the steps that run each frame.
    engine.setDrawCallback([&] { log.push_back("draw"); });
    // The first frame also runs start, which launches the routine. It is run and its log cleared
    // so that the next one shows the regular steps only.
    engine.frame();
    log.clear();
    // Even with no delay the call waits for the next frame, where it comes after input and before
    // the routines.
    probe.invoke("timed", 0);
    engine.input().pointerDown(10, 20);
    engine.frame();
    EXPECT_EQ(log, (std::vector<std::string>{"down", "timed", "routine", "update", "lateUpdate", "endOfFrame"}));
    // The pressed state can still be read after the frame has returned. The frame after it
    // replaces it, as the checks below the release show.
    EXPECT_TRUE(engine.input().pressedThisFrame());
    EXPECT_EQ(engine.input().pointerPosition(), (Vec2{10, 20}));
    engine.input().pointerUp(12, 20);
    engine.frame();
    EXPECT_FALSE(engine.input().isPointerDown());
    EXPECT_TRUE(engine.input().releasedThisFrame());
    EXPECT_FALSE(engine.input().pressedThisFrame());

    log.clear();
    // Pausing and resuming reach the components inside these calls, with no frame in between.
    engine.setApplicationPaused(true);
    engine.setApplicationPaused(false);
    EXPECT_EQ(log, (std::vector<std::string>{"paused", "resumed"}));
}

TEST(EngineTest, FixedClockAdvancesSixtyFramesASecond) {
    Engine engine;
    engine.advance(1.0);
    EXPECT_EQ(engine.clock().frameCount(), 60u);
    EXPECT_NEAR(engine.clock().time(), 1.0, 1e-9);
    // advance counts unscaled seconds. At half speed the next 60 frames add 1/120 s of game time
    // each, 0.5 s in all, so time reads 1.5 while unscaledTime reads 2.0.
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
    // 23:30 UTC with two hours added is 01:30 on the next day, so the local date differs from the
    // UTC one.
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
    // A time marked Local is converted with the offset set above: 12:00 less two hours is 10:00
    // UTC.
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
    // Half the view's height is 360 units on a screen 720 pixels high, so one unit is one pixel.
    // Screen y grows downwards and world y upwards: the corner (0, 0) lies 640 left of and 360
    // above the camera at (10, 0), which gives (-630, 360).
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
    // The viewport now covers x from 640 to 1280. Its middle, 960, shows the camera's own x of 10.
    EXPECT_NEAR(camera.screenToWorld(960, 360).x, 10, 1e-3);
    EXPECT_FALSE(camera.viewportContains(100, 100));
    EXPECT_TRUE(camera.viewportContains(1000, 100));

    // Turned a quarter on a screen held upright: the view is the screen on its side, its top
    // edge down the screen's right side, and each point goes back where it came from.
    camera.setViewport({0, 0, 1, 1});
    camera.setQuarterTurned(true);
    engine.screen().setSize(720, 1280);
    EXPECT_FLOAT_EQ(camera.viewWidth(), 1280);
    EXPECT_FLOAT_EQ(camera.viewHeight(), 720);
    EXPECT_NEAR(camera.worldUnitsPerPixel(), 1, 1e-5);
    // In the turned view, going down the screen raises world x, and going right raises world y: x
    // = 10 + (screen y - 640), y = screen x - 360. The point (720, 0) gives (-630, 360), the top
    // left corner of the view.
    for (const Case c : {Case{{360, 640}, {10, 0, -5}}, Case{{720, 0}, {-630, 360, -5}},
                         Case{{0, 1280}, {650, -360, -5}}, Case{{720, 640}, {10, 360, -5}},
                         Case{{0, 0}, {-630, -360, -5}}}) {
        const Vec3 w = camera.screenToWorld(c.screen);
        EXPECT_NEAR(w.x, c.world.x, 1e-3) << "turned " << c.screen.x << "," << c.screen.y;
        EXPECT_NEAR(w.y, c.world.y, 1e-3) << "turned " << c.screen.x << "," << c.screen.y;
        const Vec2 back = camera.worldToScreen(c.world);
        EXPECT_NEAR(back.x, c.screen.x, 1e-3);
        EXPECT_NEAR(back.y, c.screen.y, 1e-3);
    }
    // The viewport is measured on the upright screen, 720 wide and 1280 high, not on the turned
    // view. So 1270 is still inside downwards, and 730 is outside across.
    EXPECT_TRUE(camera.viewportContains(700, 1270));
    EXPECT_FALSE(camera.viewportContains(730, 10));
    camera.setQuarterTurned(false);
    engine.screen().setSize(1280, 720);

    auto& store = engine.createObject("store camera")->addComponent<Camera>();
    store.setDepth(5);
    auto& back = engine.createObject("back camera")->addComponent<Camera>();
    back.setDepth(-1);
    // The list goes by depth, lowest first, not by creation: the back camera was made last and
    // comes first.
    EXPECT_EQ(engine.cameras(), (std::vector<Camera*>{&back, &camera, &store}));
    // A disabled camera stays in cameras() and is missing only from activeCameras().
    store.setEnabled(false);
    EXPECT_EQ(engine.activeCameras(), (std::vector<Camera*>{&back, &camera}));
    GameObject::destroy(&back.gameObject());
    // The destroyed camera is counted out after a frame has run. The two left are the first camera
    // and the disabled store camera.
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
    // Leaves no redraw outstanding, so the request found after setSize comes from the resize
    // alone.
    engine.frame();
    EXPECT_FALSE(engine.redrawRequested());
    engine.screen().setSize(720, 1280);
    // The listener was called inside setSize; no frame has run since.
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(engine.redrawRequested());
    EXPECT_FALSE(engine.screen().isLandscape());
}

TEST(EngineTest, TemplatesSoundsAndDevice) {
    Engine engine;
    // A template is a function that builds its object under the parent it is handed. The slash in
    // the template's name is part of the key, while in findChild below it separates the levels of
    // a path.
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
    // A muted sound neither reaches the player nor counts as played: "card" stays at one play, and
    // it is not caught up when the sound returns.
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

// Constructing an engine makes it the current one, and destroying it brings back the one before.
// Nested engines must therefore end in the reverse order of their making, as the inner block
// ensures.
TEST(EngineTest, EnginesNestAndRestoreTheCurrentOne) {
    Engine outer;
    EXPECT_EQ(&Engine::current(), &outer);
    {
        Engine inner;
        EXPECT_EQ(&Engine::current(), &inner);
    }
    EXPECT_EQ(&Engine::current(), &outer);
}

// A component that polls in its update and a ticker that animates, for the idle loop's view.
class Poller : public Component {
protected:
    // The body is empty because having an update at all is what keeps frames coming for a while
    // after activity.
    void update() override {}
};
class Spinner : public Ticker {
public:
    void tick(double, double) override {}
};
class Napper : public Component {
public:
    // Waits in game time, so it stretches or stops with the time scale. realNap below takes no
    // notice of the scale.
    Routine nap(double seconds) { co_await waitSeconds(seconds); }
    Routine realNap(double seconds) { co_await waitRealSeconds(seconds); }
    Routine frameWait() { co_await nextFrame(); }
};

// One that has started, so that only its routines keep the frames coming.
Napper& startedNapper(Engine& engine) {
    // A component that has not started asks for a frame at once, which would hide the wait under
    // test. The frame run here gets that out of the way.
    auto& napper = engine.createObject("napper")->addComponent<Napper>();
    engine.frame();
    return napper;
}

TEST(EngineTest, NextFrameIsAtOnceWhenSomethingWaitsAndLaterOnlyForTimers) {
    struct Case {
        const char* name;
        std::function<void(Engine&)> arrange;
        // Empty means that no timer is running and the loop may sleep until input comes.
        std::optional<double> expected;  // seconds from now; 0 is at once
    };
    const Case cases[] = {
        {"nothing: until input", [](Engine&) {}, std::nullopt},
        {"a redraw asked", [](Engine& e) { e.requestRedraw(); }, 0.0},
        {"a frame asked", [](Engine& e) { e.requestFrame(); }, 0.0},
        {"input queued", [](Engine& e) { e.input().pointerDown(1, 1); }, 0.0},
        {"a timed call", [](Engine& e) { e.scheduler().after(2.0, [] {}); }, 2.0},
        {"the earliest of a call and a routine",
         [](Engine& e) {
             // startedNapper runs one frame, which takes a sixtieth of a second off this call, but
             // the call still falls due after the routine. The routine starts after that frame, so
             // its whole 0.75 s lies ahead.
             e.scheduler().after(2.0, [] {});
             auto& n = startedNapper(e);
             n.startCoroutine(n.nap(0.75));
         },
         0.75},
        {"game time at half speed",
         [](Engine& e) {
             // Two game seconds at half speed take four real ones, and the answer is in real
             // seconds.
             e.clock().setTimeScale(0.5);
             e.scheduler().after(2.0, [] {});
         },
         4.0},
        {"game time stopped: a call never comes",
         [](Engine& e) {
             e.clock().setTimeScale(0);
             e.scheduler().after(2.0, [] {});
         },
         std::nullopt},
        {"real seconds go on with game time stopped",
         [](Engine& e) {
             e.clock().setTimeScale(0);
             auto& n = startedNapper(e);
             n.startCoroutine(n.realNap(1.5));
         },
         1.5},
        {"a routine waiting a frame",
         [](Engine& e) {
             auto& n = startedNapper(e);
             n.startCoroutine(n.frameWait());
         },
         0.0},
        {"a component not yet started", [](Engine& e) { e.createObject("late")->addComponent<Napper>(); }, 0.0},
        {"a scene loading", [](Engine& e) { e.sceneManager().loadSceneAsync(0)->setAllowSceneActivation(false); },
         0.0},
    };
    for (const Case& c : cases) {
        Engine engine;
        engine.sceneManager().registerScene(0, "empty", [](Scene&) {});
        engine.setDrawCallback([] {});
        engine.advance(1.0);  // past the first frames' linger
        c.arrange(engine);
        const std::optional<double> next = engine.secondsUntilNextFrame();
        // Stops the test when only one side has a value, so that neither is read empty below.
        ASSERT_EQ(next.has_value(), c.expected.has_value()) << c.name;
        if (next) {
            EXPECT_NEAR(*next, *c.expected, 1e-9) << c.name;
        }
    }
}

TEST(EngineTest, AnimationAndPerFrameCallsKeepFramesComingOnlyWhileActive) {
    Engine engine;
    engine.setDrawCallback([] {});
    engine.advance(1.0);
    {
        Spinner spinner;
        spinner.startTicking();
        EXPECT_EQ(engine.secondsUntilNextFrame(), 0.0);
        engine.advance(1.0);
        spinner.stopTicking();
        // The frame that animated is recent; with no per-frame calls nothing lingers.
        EXPECT_FALSE(engine.secondsUntilNextFrame());
    }
    engine.createObject("poller")->addComponent<Poller>();
    engine.frame();  // starts it
    // Per-frame calls go on for a while after the last activity, then rest.
    EXPECT_EQ(engine.secondsUntilNextFrame(), 0.0);
    // Stops 0.1 s short of the linger's end, and the next advance goes 0.1 s past it, so both
    // sides of the limit are checked.
    engine.advance(Engine::UPDATE_LINGER_SECONDS - 0.1);
    EXPECT_EQ(engine.secondsUntilNextFrame(), 0.0);
    engine.advance(0.2);
    EXPECT_FALSE(engine.secondsUntilNextFrame());
    // A tap starts the linger again; a frame asked for lasts one frame.
    engine.input().pointerDown(1, 1);
    engine.frame();
    EXPECT_EQ(engine.secondsUntilNextFrame(), 0.0);
    // Long enough for the linger begun by the tap to run out, so the request below is the only
    // reason for a frame. That request does not count as activity: after its one frame the loop
    // rests again, although the poller is still there.
    engine.advance(1.0);
    engine.requestFrame();
    EXPECT_EQ(engine.secondsUntilNextFrame(), 0.0);
    engine.frame();
    EXPECT_FALSE(engine.secondsUntilNextFrame());
}

// A component that fails in one of its per-frame calls.
class Failing : public Component {
public:
    // Takes the name of the call that is to throw. An empty name matches none, which makes a
    // healthy component.
    explicit Failing(std::string step) : step_(std::move(step)) {}
    std::vector<std::string> failures;
    int updates = 0;

protected:
    void start() override { failIn("start"); }
    void update() override {
        // Counted before the throw, so a failing update is counted as well.
        ++updates;
        failIn("update");
    }
    void lateUpdate() override { failIn("late update"); }
    void onCallFailed(std::string_view what) override { failures.emplace_back(what); }

private:
    void failIn(const char* step) {
        // The message carries the step's name, so the test can tell from the log which call
        // failed.
        if (step_ == step) throw std::overflow_error(std::string("no room in ") + step);
    }
    std::string step_;
};

// A failure in a per-frame call never leaves the frame: it is logged, the
// component hears of it, and the others and the next frames run on.
TEST(EngineTest, AFailingPerFrameCallIsLoggedAndTheFrameGoesOn) {
    // The first three are calls on a component. "input" names no step of Failing, so for that
    // round the throw comes from the input handler set below.
    for (const char* step : {"start", "update", "late update", "input"}) {
        base::LogCapture log;
        Engine engine;
        GameObject* object = engine.createObject("Failing");
        auto& failing = object->addComponent<Failing>(step);
        auto& other = engine.createObject("Other")->addComponent<Failing>("");
        if (std::string(step) == "input") {
            engine.setInputHandler([](const InputEvent&) { throw std::runtime_error("no room in input"); });
            engine.input().pointerMove(10, 10);
        }
        ASSERT_NO_THROW(engine.runFrames(3)) << step;
        // Three updates in three frames: the other component missed none, neither in a frame with
        // a failure nor after it.
        EXPECT_EQ(other.updates, 3) << step;
        EXPECT_TRUE(log.containsSubstring(std::string("Engine :: ") + step)) << step;
        EXPECT_TRUE(log.containsSubstring(std::string("no room in ") + step)) << step;
        // The input handler belongs to no component, so its failure is only logged and
        // onCallFailed is not expected.
        if (std::string(step) != "input") {
            EXPECT_FALSE(failing.failures.empty()) << step;
        }
    }
}

}  // namespace
