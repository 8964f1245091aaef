/*
 * Steps tweens through simulated time and checks values, callbacks and play state at chosen
 * moments. Tweens are components on a game object, and engine.advance moves them on, so the tests
 * need no real waiting. Times accumulate over successive advance calls, which is why the later
 * checks depend on the earlier steps. Callbacks capture test locals by reference, so time must not
 * be advanced once those locals are gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenAlpha.h"
#include "engine/tween/TweenColor.h"
#include "engine/tween/TweenPosition.h"
#include "engine/tween/TweenScale.h"
#include "engine/tween/TweenValue.h"

using namespace engine;

namespace {

// A stand-in widget: colour only.
class Swatch : public Component, public Tintable {
public:
    Color color() const override { return color_; }
    void setColor(const Color& c) override { color_ = c; }

private:
    Color color_ = Color::white();
};

class TweenTest : public ::testing::Test {
protected:
    // Must stay above the card, whose initialiser uses it; members are initialised in declaration
    // order.
    Engine engine;
    GameObject* card = engine.createObject("card");
};

TEST_F(TweenTest, EasesStartAtZeroAndEndAtOne) {
    // Walks the enumerators by number, so it relies on them being contiguous between these two. An
    // ease added after the last one named here would not be covered.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::BounceOut); ++e) {
        const Ease ease = static_cast<Ease>(e);
        EXPECT_FLOAT_EQ(applyEase(ease, 0), 0) << e;
        EXPECT_FLOAT_EQ(applyEase(ease, 1), 1) << e;
    }
    // Halfway in, the quadratic ease gives 0.5 * 0.5 = 0.25, and its mirror image 1 - 0.25 = 0.75.
    // The in-out cubic is symmetric, so it passes through the middle.
    EXPECT_FLOAT_EQ(applyEase(Ease::QuadIn, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(applyEase(Ease::QuadOut, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(applyEase(Ease::CubicInOut, 0.5f), 0.5f);
    EXPECT_LT(applyEase(Ease::BackIn, 0.2f), 0);   // pulls back first
    EXPECT_GT(applyEase(Ease::BackOut, 0.8f), 1);  // overshoots
    EXPECT_GT(applyEase(Ease::ElasticOut, 0.1f), 1);
}

TEST_F(TweenTest, EachKindReachesItsEndValueAndCallsBack) {
    auto& swatch = card->addComponent<Swatch>();
    int finished = 0;
    auto& move = TweenPosition::begin(*card, 0.5, {100, 50, 0});
    move.onFinished.push_back([&] { ++finished; });
    auto& grow = TweenScale::begin(*card, 0.25, {2, 2, 1});
    grow.ease = Ease::BackOut;
    // Goes on the one-shot list, while the other three tweens use the lasting one; both kinds feed
    // the same counter.
    grow.onFinishedOnce.push_back([&] { ++finished; });
    auto& tint = TweenColor::begin(*card, 0.5, Color{1, 0, 0, 1});
    tint.onFinished.push_back([&] { ++finished; });
    float seen = -1;
    auto& count = TweenValue::begin(*card, 1.0, 1000);
    count.onUpdate = [&](float v, bool) { seen = v; };
    count.onFinished.push_back([&] { ++finished; });

    // A quarter second is half of the move and all of the scale, so one callback has run. The
    // scale is compared exactly: the overshooting ease must still land on its end value.
    engine.advance(0.25);
    EXPECT_NEAR(card->transform().localPosition().x, 50, 0.5);
    EXPECT_EQ(card->transform().localScale(), (Vec3{2, 2, 1}));
    EXPECT_EQ(finished, 1);
    // At 1.25 seconds in total the remaining three are past their ends. Overrunning must not carry
    // values beyond the target, and the finished move must also stop ticking.
    engine.advance(1.0);
    EXPECT_EQ(card->transform().localPosition(), (Vec3{100, 50, 0}));
    EXPECT_EQ(swatch.color(), (Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(seen, 1000);
    EXPECT_EQ(finished, 4);
    EXPECT_FALSE(move.isPlaying());
    EXPECT_FALSE(move.isTicking());
}

TEST_F(TweenTest, DelayThenForwardBackwardAndReset) {
    card->addComponent<Swatch>();
    auto& fade = card->addComponent<TweenAlpha>();
    fade.from = 0;
    fade.to = 1;
    fade.duration = 0.5;
    fade.delay = 0.5;
    // Applies the start value at once. The swatch begins white, so without this the card would not
    // yet be at alpha 0 for the first check.
    fade.resetToBeginning();
    fade.playForward();
    auto alpha = [&] { return card->getComponent<Swatch>()->alpha(); };
    EXPECT_FLOAT_EQ(alpha(), 0);
    engine.advance(0.5);
    EXPECT_FLOAT_EQ(alpha(), 0);
    // The first half second was used up by the delay, so this is 0.25 into a 0.5 second fade.
    engine.advance(0.25);
    EXPECT_NEAR(alpha(), 0.5f, 0.02f);
    engine.advance(0.5);
    EXPECT_FLOAT_EQ(alpha(), 1);
    fade.playBackward();  // from rest: waits its delay again, then fades out
    engine.advance(1.0);
    EXPECT_FLOAT_EQ(alpha(), 0);
    fade.playForward();
    // Gets past the delay and into the fade, so that the reset has something to undo after the
    // stop.
    engine.advance(0.75);
    fade.stop();
    fade.resetToBeginning();
    EXPECT_FLOAT_EQ(alpha(), 0);
}

TEST_F(TweenTest, LoopStyles) {
    struct Case {
        LoopStyle style;
        double seconds;
        float factor;
    };
    // With a duration of 1, 1.25 seconds is a quarter into the second pass. Loop restarts and
    // gives 0.25, ping-pong runs back and gives 1 - 0.25 = 0.75, and once stays at 1. At 2.25
    // ping-pong is going forward again.
    for (const Case c : {Case{LoopStyle::Loop, 1.25, 0.25f}, Case{LoopStyle::PingPong, 1.25, 0.75f},
                         Case{LoopStyle::PingPong, 2.25, 0.25f}, Case{LoopStyle::Once, 1.25, 1.0f}}) {
        // A separate engine per case keeps a looping tween, which stays playing, out of the next
        // case.
        Engine local;
        GameObject* o = local.createObject("o");
        auto& t = o->addComponent<TweenValue>();
        t.style = c.style;
        t.duration = 1;
        t.playForward();
        local.advance(c.seconds);
        EXPECT_NEAR(t.factor(), c.factor, 1e-3) << static_cast<int>(c.style) << " " << c.seconds;
        EXPECT_EQ(t.isPlaying(), c.style != LoopStyle::Once);
    }
}

TEST_F(TweenTest, InactiveObjectsHoldTheirTweensAndGroupsPlayTogether) {
    auto& a = card->addComponent<TweenValue>();
    auto& b = card->addComponent<TweenValue>();
    auto& other = card->addComponent<TweenValue>();
    // The third tween keeps its default group, so playing group 3 must leave it alone.
    a.tweenGroup = b.tweenGroup = 3;
    Tween::playGroup(*card, 3, true);
    EXPECT_TRUE(a.isPlaying());
    EXPECT_TRUE(b.isPlaying());
    EXPECT_FALSE(other.isPlaying());
    engine.setDrawCallback([] {});
    card->setActive(false);
    engine.advance(0.5);
    EXPECT_FLOAT_EQ(a.factor(), 0);
    // Held tweens ask for no frames: nothing else moves, so the engine can rest.
    EXPECT_EQ(engine.secondsUntilNextFrame(), std::nullopt);
    // A tween played while its object is inactive starts once the object is active.
    other.playForward();
    engine.advance(0.5);
    EXPECT_EQ(engine.secondsUntilNextFrame(), std::nullopt);
    // Both held half seconds are discarded rather than caught up. After one active half second the
    // tweens stand at 0.5; counting the held time would have put them further on.
    card->setActive(true);
    engine.advance(0.5);
    EXPECT_NEAR(a.factor(), 0.5f, 1e-3);
    EXPECT_NEAR(other.factor(), 0.5f, 1e-3);
    // Zero means a frame is wanted now, since the tweens are still running. While they were held
    // the result was empty, meaning no frame was due.
    EXPECT_EQ(engine.secondsUntilNextFrame(), 0.0);
    engine.setDrawCallback({});
}

TEST_F(TweenTest, DestroyingATweeningObjectIsSafe) {
    TweenPosition::begin(*card, 1, {1, 1, 1});
    GameObject::destroy(card);
    // Runs well past the tween's one second with its object destroyed. There is no expectation to
    // check: the test passes if this returns normally. The card pointer must not be used after the
    // destroy.
    engine.advance(2);
}

TEST_F(TweenTest, SequenceRunsStepsInOrder) {
    std::vector<std::string> order;
    GameObject* a = card->createChild("a");
    GameObject* b = card->createChild("b");
    auto& moveA = a->addComponent<TweenPosition>();
    moveA.to = {10, 0, 0};
    moveA.duration = 0.5;
    moveA.onFinished.push_back([&] { order.push_back("A"); });
    auto& moveB = b->addComponent<TweenPosition>();
    moveB.to = {0, 10, 0};
    moveB.duration = 0.25;
    moveB.onFinished.push_back([&] { order.push_back("B"); });
    auto& scaleB = b->addComponent<TweenScale>();
    scaleB.from = {1, 1, 1};
    scaleB.to = {3, 3, 1};
    scaleB.duration = 0.5;
    scaleB.onFinished.push_back([&] { order.push_back("scaleB"); });

    auto& seq = card->addComponent<Sequence>();
    // The first move takes 0 to 0.5 and the gap lasts until 0.75. The second move and the joined
    // scale both start there, ending at 1.0 and 1.25. What is appended after a join waits for the
    // longer of the two, so the last callback falls at 1.25, the full duration.
    seq.appendCallback([&] { order.push_back("start"); })
        .append(moveA)
        .appendInterval(0.25)
        .append(moveB)
        .join(scaleB)
        .appendCallback([&] { order.push_back("last"); });
    seq.onFinished.push_back([&] { order.push_back("done"); });
    EXPECT_DOUBLE_EQ(seq.duration(), 1.25);
    seq.play();
    // The callback at time zero runs inside play itself, before any time is advanced.
    EXPECT_EQ(order, (std::vector<std::string>{"start"}));
    engine.advance(0.6);
    EXPECT_EQ(order, (std::vector<std::string>{"start", "A"}));
    EXPECT_EQ(b->transform().localPosition(), (Vec3{}));  // not started before its turn
    // Now at 1.1 seconds: the second move has ended, but the scale has 0.15 seconds left and holds
    // back the last callback.
    engine.advance(0.5);
    EXPECT_EQ(order, (std::vector<std::string>{"start", "A", "B"}));
    // Reaches 1.6, past the end. The sequence's own finish callback must come after its last step.
    engine.advance(0.5);
    EXPECT_EQ(order, (std::vector<std::string>{"start", "A", "B", "scaleB", "last", "done"}));
    EXPECT_EQ(a->transform().localPosition(), (Vec3{10, 0, 0}));
    EXPECT_EQ(b->transform().localScale(), (Vec3{3, 3, 1}));
    EXPECT_FALSE(seq.isPlaying());
}

}  // namespace
