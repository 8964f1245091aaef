/*
 * Drives the engine's timed calls and routines with frames run by hand, and checks when they run,
 * when they are dropped and when the next one is due. Dealer is called by name through its message
 * table and notes the frame of each call, Sleeper offers routines that wait in different ways, and
 * Failing throws from a call or a routine. Timed calls wait until a test moves the clock, so a
 * test schedules first, runs frames next and then compares what was recorded.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/Log.h"
#include "engine/core/Engine.h"

using engine::Component;
using engine::Engine;
using engine::GameObject;
using engine::MessageTable;
using engine::Routine;

namespace {

// Deals four "cards" 0.4 s apart, each call scheduling the next from inside itself.
class Dealer : public Component {
public:
    std::vector<std::pair<std::string, std::uint64_t>> calls;  // name, frame

    // The names that invoke and cancelInvoke can use for this component. A name without an entry
    // here cannot be scheduled, as the test with "noSuchMethod" shows.
    const MessageTable& messages() const override {
        return MessageTable::of<Dealer>([](auto& t) {
            t.handle("dealCard", &Dealer::dealCard);
            t.handle("tick", &Dealer::tick);
            t.handle("stopTicking", &Dealer::stopTicking);
        });
    }
    void dealCard() {
        calls.emplace_back("dealCard", engine().clock().frameCount());
        // The count goes up before the comparison, so calls one to three each schedule another and
        // the fourth ends the chain.
        if (++dealt_ < 4) invoke("dealCard", 0.4f);
    }
    void tick() { calls.emplace_back("tick", engine().clock().frameCount()); }
    void stopTicking() { cancelInvoke("tick"); }

private:
    int dealt_ = 0;
};

class SchedulerTest : public ::testing::Test {
protected:
    // Must stay above dealer: members are initialised in the order they are declared, and dealer
    // is created through the engine.
    Engine engine;
    // Refers to a component that lives on an engine object. Once a test has destroyed that object
    // and run a frame, the reference must not be used again.
    Dealer& dealer = engine.createObject("table")->addComponent<Dealer>();
};

TEST_F(SchedulerTest, InvokeFromInsideAnInvokedCallKeepsTheRhythm) {
    // As a float, 0.4 is slightly more than 0.4 as a double, so a plain comparison of times could
    // make the call one frame late. The calls belong on frames 24, 48, 72 and 96, well inside the
    // 120 frames of the advance.
    dealer.invoke("dealCard", 0.4f);
    EXPECT_TRUE(dealer.isInvoking("dealCard"));
    EXPECT_FALSE(dealer.isInvoking("tick"));
    engine.advance(2.0);
    // 0.4 s is 24 frames at 60 Hz; a float delay must not slip a frame.
    ASSERT_EQ(dealer.calls.size(), 4u);
    EXPECT_EQ(dealer.calls[0].second, 24u);
    EXPECT_EQ(dealer.calls[1].second, 48u);
    EXPECT_EQ(dealer.calls[3].second, 96u);
    EXPECT_FALSE(dealer.isInvoking("dealCard"));
}

TEST_F(SchedulerTest, CancelByNameAndAll) {
    dealer.invoke("dealCard", 1);
    dealer.invoke("tick", 1);
    dealer.cancelInvoke("dealCard");
    EXPECT_FALSE(dealer.isInvoking("dealCard"));
    EXPECT_TRUE(dealer.isInvoking("tick"));
    dealer.cancelInvoke();
    EXPECT_FALSE(dealer.isInvoking());
    // Goes past the due time of both calls, so a call that was merely hidden from isInvoking would
    // still show up in the list.
    engine.advance(2);
    EXPECT_TRUE(dealer.calls.empty());
}

TEST_F(SchedulerTest, RepeatingCallRunsUntilCancelledFromAnotherCall) {
    // The first tick comes after 0.5 s, frame 30, and the next ones 0.25 s or 15 frames apart: 45,
    // 60, 75. The cancel at 1.1 s falls on frame 66, so 75 is not reached.
    dealer.invokeRepeating("tick", 0.5, 0.25);
    dealer.invoke("stopTicking", 1.1);
    engine.advance(3);
    std::vector<std::uint64_t> frames;
    for (auto& c : dealer.calls) frames.push_back(c.second);
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{30, 45, 60}));
}

TEST_F(SchedulerTest, UnknownNameIsLoggedAndNotScheduled) {
    base::LogCapture log;
    dealer.invoke("noSuchMethod", 0.1);
    EXPECT_FALSE(dealer.isInvoking("noSuchMethod"));
    EXPECT_TRUE(log.containsSubstring("noSuchMethod"));
}

TEST_F(SchedulerTest, CallsKeepRunningWhileInactiveAndDieWithTheComponent) {
    dealer.invoke("tick", 0.1);
    dealer.gameObject().setActive(false);
    engine.advance(0.2);
    EXPECT_EQ(dealer.calls.size(), 1u);
    dealer.gameObject().setActive(true);
    dealer.invoke("tick", 0.1);
    GameObject::destroy(&dealer.gameObject());
    // The pending count is read after a whole frame, by which time the call of the destroyed
    // component must be gone.
    engine.frame();
    EXPECT_EQ(engine.scheduler().pendingCount(), 0u);
    engine.advance(0.5);  // nothing left to call into freed memory
}

// The typed timed calls that replace calls by name keep their rules: due once, cancelled by
// their id (which is cleared), running while the object is inactive, and gone with the component.
TEST_F(SchedulerTest, TypedCallsOfAComponentAreCancelledByIdAndDieWithIt) {
    int ran = 0;
    engine::TimerId call = dealer.callLater(0.1, [&ran] { ++ran; });
    EXPECT_TRUE(dealer.isCallPending(call));
    dealer.gameObject().setActive(false);
    engine.advance(0.2);
    EXPECT_EQ(ran, 1);
    // A call that has run is no longer pending, although its id was not cancelled.
    EXPECT_FALSE(dealer.isCallPending(call));

    dealer.gameObject().setActive(true);
    call = dealer.callLater(0.1, [&ran] { ++ran; });
    dealer.cancelCall(call);
    EXPECT_FALSE(call);
    engine.advance(0.2);
    EXPECT_EQ(ran, 1);

    dealer.callLater(0.1, [&ran] { ++ran; });
    GameObject::destroy(&dealer.gameObject());
    engine.frame();
    EXPECT_EQ(engine.scheduler().pendingCount(), 0u);
    engine.advance(0.5);
    EXPECT_EQ(ran, 1);
}

// Calls with the same due time run in the order they were scheduled, so 1 comes before 11, and
// both before 3 although that was added first. With a time scale of zero the first advance brings
// no call closer to its due time.
TEST_F(SchedulerTest, PlainCallsRunInDueOrderAndStopWithTimeScaleZero) {
    std::vector<int> order;
    auto& s = engine.scheduler();
    s.after(0.3, [&] { order.push_back(3); });
    s.after(0.1, [&] { order.push_back(1); });
    auto cancelled = s.after(0.2, [&] { order.push_back(2); });
    s.after(0.1, [&] { order.push_back(11); });
    s.cancel(cancelled);
    EXPECT_FALSE(s.isPending(cancelled));
    engine.clock().setTimeScale(0);
    engine.advance(1);
    EXPECT_TRUE(order.empty());
    engine.clock().setTimeScale(1);
    engine.advance(1);
    EXPECT_EQ(order, (std::vector<int>{1, 11, 3}));
}

TEST_F(SchedulerTest, ZeroDelayScheduledFromACallWaitsForTheNextFrame) {
    int runs = 0;
    // The function schedules itself again with no delay. If such a call ran in the frame that
    // scheduled it, that frame would have no end; instead three frames give three runs. The
    // function is captured by reference, so it has to outlive the frames that run it.
    std::function<void()> again = [&] {
        ++runs;
        engine.scheduler().after(0, again);
    };
    engine.scheduler().after(0, again);
    engine.runFrames(3);
    EXPECT_EQ(runs, 3);
}

// Waits that the idle loop reads to know when to wake.
class Sleeper : public Component {
public:
    Routine gameSeconds(double seconds) { co_await engine::waitSeconds(seconds); }
    Routine realSeconds(double seconds) { co_await engine::waitRealSeconds(seconds); }
    Routine oneFrame() { co_await engine::nextFrame(); }
    // The flag is held by reference across the wait, so the caller's variable must live as long as
    // the routine, and the routine sees later changes to it.
    Routine condition(const bool& flag) {
        co_await engine::waitUntil([&flag] { return flag; });
    }
};

TEST_F(SchedulerTest, NextDueTimeSkipsCancelledCallsAndFollowsRepeatingOnes) {
    auto& s = engine.scheduler();
    EXPECT_FALSE(s.nextDueTime());
    engine.advance(1.0);
    const double t0 = engine.clock().time();
    // Due times from here on are t0 + 0.25 for this call, t0 + 0.5 and then t0 + 1.5 for the
    // repeating one, and t0 + 3 for the last.
    const engine::TimerId soon = s.after(0.25, [] {});
    s.every(0.5, 1.0, [] {});
    s.after(3.0, [] {});
    ASSERT_TRUE(s.nextDueTime());
    EXPECT_DOUBLE_EQ(*s.nextDueTime(), t0 + 0.25);
    // A cancelled call leaves its key behind; it must not be reported.
    s.cancel(soon);
    EXPECT_DOUBLE_EQ(*s.nextDueTime(), t0 + 0.5);
    // The repeating call, once run, is next due an interval later, still before the 3 s one.
    engine.advance(0.6);
    EXPECT_DOUBLE_EQ(*s.nextDueTime(), t0 + 1.5);
    // By name too, and gone with its owner.
    dealer.invoke("tick", 0.1);
    // The clock stands near t0 + 0.6, so the named call at about t0 + 0.7 comes before the
    // repeating one at t0 + 1.5. Destroying its owner brings t0 + 1.5 back.
    EXPECT_NEAR(*s.nextDueTime(), engine.clock().time() + 0.1, 1e-12);
    GameObject::destroy(&dealer.gameObject());
    engine.frame();
    EXPECT_DOUBLE_EQ(*s.nextDueTime(), t0 + 1.5);
}

TEST_F(SchedulerTest, RoutineWakeTellsSecondsApartFromEveryFrameWaits) {
    auto& s = engine.scheduler();
    auto& sleeper = engine.createObject("sleeper")->addComponent<Sleeper>();
    EXPECT_FALSE(s.nextRoutineWake().everyFrame);
    EXPECT_FALSE(s.nextRoutineWake().gameTime);
    EXPECT_FALSE(s.nextRoutineWake().realTime);

    const double t0 = engine.clock().time();
    // No frame runs between starting these routines and reading the wake, so a routine must have
    // reached its wait by the time startCoroutine returns. Of the two game time waits the shorter
    // one is reported, and the real time wait is kept apart because it follows the unscaled clock.
    sleeper.startCoroutine(sleeper.gameSeconds(2.0));
    sleeper.startCoroutine(sleeper.gameSeconds(0.5));
    sleeper.startCoroutine(sleeper.realSeconds(4.0));
    engine::RoutineWake wake = s.nextRoutineWake();
    EXPECT_FALSE(wake.everyFrame);
    ASSERT_TRUE(wake.gameTime);
    EXPECT_DOUBLE_EQ(*wake.gameTime, t0 + 0.5);
    ASSERT_TRUE(wake.realTime);
    EXPECT_DOUBLE_EQ(*wake.realTime, engine.clock().unscaledTime() + 4.0);
    // Once the earliest has run, the next one is reported.
    engine.advance(0.6);
    EXPECT_DOUBLE_EQ(*s.nextRoutineWake().gameTime, t0 + 2.0);

    bool flag = false;
    const engine::RoutineHandle waiting = sleeper.startCoroutine(sleeper.condition(flag));
    // A condition has no due time that could be reported, so it has to be looked at in each frame
    // until it holds.
    EXPECT_TRUE(s.nextRoutineWake().everyFrame);
    flag = true;
    engine.frame();
    EXPECT_FALSE(s.isRunning(waiting));
    EXPECT_FALSE(s.nextRoutineWake().everyFrame);
    sleeper.startCoroutine(sleeper.oneFrame());
    EXPECT_TRUE(s.nextRoutineWake().everyFrame);
    engine.frame();
    EXPECT_FALSE(s.nextRoutineWake().everyFrame);
}

}  // namespace

namespace {

// A step that fails: as a timed call by name, a plain timed call, a routine
// that fails after a wait, or one that fails inside a routine it awaits.
class Failing : public Component {
public:
    std::vector<std::string> heard;  // what onCallFailed was told

    const MessageTable& messages() const override {
        return MessageTable::of<Failing>([](auto& t) { t.handle("fail", &Failing::fail); });
    }
    void fail() { throw std::runtime_error("timed call failed"); }
    Routine failLater() {
        co_await engine::waitSeconds(0.5);
        throw std::runtime_error("routine failed");
    }
    Routine failInside() {
        // A failure in the awaited routine does not come out of this co_await: the line below
        // still runs, and it is recorded before onCallFailed hears of the failure.
        co_await failLater();
        heard.push_back("the outer routine went on");
    }

protected:
    // Receives the text of the exception, which the cases below compare word for word.
    void onCallFailed(std::string_view what) override { heard.emplace_back(what); }
};

}  // namespace

TEST_F(SchedulerTest, AFailingStepIsLoggedAndToldToItsComponentAndTheFrameGoesOn) {
    struct Case {
        const char* name;
        std::function<void(Failing&)> start;
        std::vector<std::string> heard;
    };
    // The plain timed call is given the component as its third argument, yet its expected list is
    // empty: that failure appears in the log but is not passed to onCallFailed.
    const std::vector<Case> cases = {
        {"a timed call by name", [](Failing& f) { f.invoke("fail", 0.2); }, {"timed call failed"}},
        {"a plain timed call",
         [&](Failing& f) { engine.scheduler().after(0.2, [] { throw std::runtime_error("plain call failed"); }, &f); },
         {}},
        {"a routine", [](Failing& f) { f.startCoroutine(f.failLater()); }, {"routine failed"}},
        {"a routine awaited by another", [](Failing& f) { f.startCoroutine(f.failInside()); },
         {"the outer routine went on", "routine failed"}},
    };
    for (const Case& c : cases) {
        base::LogCapture log;
        Failing& failing = engine.createObject(c.name)->addComponent<Failing>();
        engine.frame();
        c.start(failing);
        dealer.invoke("tick", 0.2f);  // due in the same frame as the failing call
        // Long enough for the timed calls at 0.2 s as well as the routines, which fail after 0.5
        // s.
        engine.advance(2.0);
        EXPECT_EQ(failing.heard, c.heard) << c.name;
        EXPECT_TRUE(log.containsSubstring("failed")) << c.name;
        EXPECT_EQ(dealer.calls.size(), 1u) << c.name << ": the other calls stopped";
        // The dealer is shared by the cases, so its list is emptied to let the next case expect
        // one call again.
        dealer.calls.clear();
        GameObject::destroy(&failing.gameObject());
        engine.frame();
    }
}
