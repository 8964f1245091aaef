/*
 * Steps coroutines through the engine frame by frame and checks when they resume, in what order,
 * and when their memory is released. The routines of a test component write entries to a log, many
 * tagged with the frame number. Tests that care about lifetime pass in a shared pointer and count
 * its owners, since a live coroutine frame holds a copy.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

using engine::Component;
using engine::Engine;
using engine::GameObject;
using engine::Routine;

namespace {

class Runner : public Component {
public:
    std::vector<std::string> log;

    Routine waits(double seconds) {
        log.push_back("begin@" + std::to_string(engine().clock().frameCount()));
        co_await engine::waitSeconds(seconds);
        log.push_back("after@" + std::to_string(engine().clock().frameCount()));
    }
    Routine frames() {
        co_await engine::nextFrame();
        log.push_back("next@" + std::to_string(engine().clock().frameCount()));
        co_await engine::endOfFrame();
        log.push_back("end@" + std::to_string(engine().clock().frameCount()));
    }
    Routine child(std::string tag) {
        log.push_back(tag + ".in");
        co_await engine::nextFrame();
        log.push_back(tag + ".out");
    }
    Routine parent() {
        log.push_back("parent.in");
        co_await child("a");
        co_await child("b");
        log.push_back("parent.out");
    }
    Routine guarded(std::shared_ptr<int> alive, bool* flag) {
        auto keep = alive;  // a local the frame's end must release
        co_await engine::waitUntil([flag] { return *flag; });
        log.push_back("condition");
    }
    // An unnamed parameter is still copied into the coroutine frame, so the pointer gains an owner
    // for exactly as long as the frame exists.
    Routine forever(std::shared_ptr<int> /*held by the frame*/) {
        for (;;) co_await engine::nextFrame();
    }

protected:
    void update() override { log.push_back("update@" + std::to_string(engine().clock().frameCount())); }
};

class RoutineTest : public ::testing::Test {
protected:
    Engine engine;
    // Initialised from `engine`, so it has to be declared after it.
    Runner& runner = engine.createObject("r")->addComponent<Runner>();
};

TEST_F(RoutineTest, WaitSecondsOnTheFixedClock) {
    struct Case {
        double seconds;
        std::uint64_t frame;
    };
    // At 60 frames a second, 0.5 s ends on frame 30 and 1.5 s on frame 90. A wait of zero still
    // gives up the current frame and resumes on frame 1.
    for (const Case c : {Case{0, 1}, Case{1.0 / 60, 1}, Case{0.5, 30}, Case{1.5f, 90}}) {
        // A new engine for each case starts the frame count at 0 again.
        Engine local;
        Runner& r = local.createObject("r")->addComponent<Runner>();
        r.startCoroutine(r.waits(c.seconds));
        local.advance(2);
        ASSERT_GE(r.log.size(), 2u) << c.seconds;
        EXPECT_EQ(r.log[0], "begin@0");
        EXPECT_NE(std::find(r.log.begin(), r.log.end(), "after@" + std::to_string(c.frame)), r.log.end())
            << c.seconds;
    }
}

TEST_F(RoutineTest, NextFrameResumesBeforeUpdateAndEndOfFrameAfter) {
    engine.frame();  // runner starts
    runner.log.clear();
    runner.startCoroutine(runner.frames());
    engine.frame();
    // All three entries carry frame 2: waiting for the end of a frame finishes within the same
    // frame, after update.
    EXPECT_EQ(runner.log, (std::vector<std::string>{"next@2", "update@2", "end@2"}));
}

TEST_F(RoutineTest, AwaitingARoutineRunsItToItsEnd) {
    runner.startCoroutine(runner.parent());
    // Starting a routine runs it at once to its first real wait, through the awaited child, before
    // any frame has passed.
    EXPECT_EQ(runner.log, (std::vector<std::string>{"parent.in", "a.in"}));
    runner.log.clear();
    engine.runFrames(3);
    std::erase_if(runner.log, [](const std::string& s) { return s.starts_with("update"); });
    EXPECT_EQ(runner.log, (std::vector<std::string>{"a.out", "b.in", "b.out", "parent.out"}));
    EXPECT_EQ(engine.scheduler().routineCount(), 0u);
}

TEST_F(RoutineTest, WaitUntilChecksEveryFrame) {
    bool ready = false;
    auto token = std::make_shared<int>(0);
    runner.startCoroutine(runner.guarded(token, &ready));
    engine.runFrames(3);
    EXPECT_EQ(std::count(runner.log.begin(), runner.log.end(), "condition"), 0);
    ready = true;
    engine.frame();
    EXPECT_EQ(std::count(runner.log.begin(), runner.log.end(), "condition"), 1);
    // While waiting, the coroutine frame held two copies, the parameter and the local. Finishing
    // must release both and leave only the test's own.
    EXPECT_EQ(token.use_count(), 1);
}

TEST_F(RoutineTest, RoutinesStopWithDeactivationStopAndDestruction) {
    auto token = std::make_shared<int>(0);
    auto handle = runner.startCoroutine(runner.forever(token));
    EXPECT_TRUE(engine.scheduler().isRunning(handle));
    EXPECT_EQ(token.use_count(), 2);
    runner.stopCoroutine(handle);
    // Stopping destroys the coroutine frame immediately, without waiting for the next engine
    // frame; deactivating the object below does the same.
    EXPECT_EQ(token.use_count(), 1);

    runner.startCoroutine(runner.forever(token));
    runner.gameObject().setActive(false);
    EXPECT_EQ(token.use_count(), 1);
    EXPECT_FALSE(runner.startCoroutine(runner.forever(token)));  // inactive: refused
    runner.gameObject().setActive(true);

    runner.startCoroutine(runner.forever(token));
    runner.setEnabled(false);  // disabling only the component keeps routines
    engine.frame();
    // One owner is the test and one the routine just started. The count would be 3 if the refused
    // routine's frame had been kept.
    EXPECT_EQ(token.use_count(), 2);
    GameObject::destroy(&runner.gameObject());
    engine.frame();
    EXPECT_EQ(token.use_count(), 1);
    EXPECT_EQ(engine.scheduler().routineCount(), 0u);
}

// A routine whose own object is destroyed while it waits, and one that stops itself.
class SelfStopper : public Component {
public:
    int steps = 0;
    engine::RoutineHandle handle;
    Routine run() {
        ++steps;
        co_await engine::nextFrame();
        ++steps;
        // Stopping itself does not cut the routine off here. It runs on to the next wait and is
        // not resumed from there, so `steps` ends at 2.
        stopCoroutine(handle);
        co_await engine::nextFrame();
        ++steps;  // never reached
    }
};

TEST_F(RoutineTest, ARoutineMayStopItself) {
    auto& s = engine.createObject("s")->addComponent<SelfStopper>();
    // The handle is assigned only after the routine has run to its first wait, which is why `run`
    // does not read it before then.
    s.handle = s.startCoroutine(s.run());
    engine.runFrames(3);
    EXPECT_EQ(s.steps, 2);
    EXPECT_FALSE(engine.scheduler().isRunning(s.handle));
}

TEST_F(RoutineTest, EngineTeardownWithRoutinesInFlight) {
    auto token = std::make_shared<int>(0);
    {
        Engine local;
        Runner& r = local.createObject("r")->addComponent<Runner>();
        r.startCoroutine(r.forever(token));
        // This one is suspended inside an awaited child, so destroying the engine has to take down
        // a nested pair as well as a simple routine.
        r.startCoroutine(r.parent());
        local.frame();
    }
    EXPECT_EQ(token.use_count(), 1);
}

}  // namespace
