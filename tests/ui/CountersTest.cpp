/*
 * Tests the counting labels and the smooth progress bar on a fixed clock of 60 frames a second.
 * The fixture holds one object with a label; a test adds the counter or bar it needs, starts it,
 * advances the clock and reads the text or value. Expected times are checked to within a frame or
 * two, because a count can only end on a frame. The bar also reports its progress by named
 * messages, which a small listener component counts.
 */
#include <gtest/gtest.h>

#include "base/Log.h"
#include "engine/core/Engine.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/Slider.h"
#include "ui/CountUpLabel.h"
#include "ui/SmoothUISlider.h"
#include "ui/TickUpLabel.h"

namespace {

using Options = TickUpLabel::TickOptions;

class CountersTest : public ::testing::Test {
protected:
    CountersTest() {
        object = engine.createObject("Counter");
        label = &object->addComponent<engine::ui::Label>();
        engine.frame();
    }
    // Frames until the counter stops, in seconds.
    double secondsUntil(const std::function<bool()>& done) {
        int frames = 0;
        // The cap of 10,000 frames, about 167 seconds, ends the wait for a counter that never
        // stops. The time returned is then far too long, and the caller's check fails instead of
        // hanging.
        while (!done() && frames < 10'000) {
            engine.frame();
            ++frames;
        }
        return frames / 60.0;
    }

    engine::Engine engine;
    engine::GameObject* object = nullptr;
    engine::ui::Label* label = nullptr;
};

TEST_F(CountersTest, TickLengthDependsOnTheDistance) {
    struct Case {
        int from, to;
        double seconds;
    };
    // A distance under 100 takes half a second and one of 100 or more takes two: 1,000 to 1,099 is
    // 99 and short, 0 to 100 is long.
    for (const Case c : {Case{1'000, 1'050, 0.5}, Case{1'000, 5'000, 2.0}, Case{1'000, 1'099, 0.5}, Case{0, 100, 2.0}}) {
        auto& tick = object->addComponent<TickUpLabel>();
        tick.SetText(c.from, "#,##0");
        tick.TickTo(c.to, "#,##0", Options::TickUpOnly);
        EXPECT_DOUBLE_EQ(tick.GetCountUpTimeLeft(), c.seconds) << c.to;
        EXPECT_NEAR(secondsUntil([&] { return !tick.isCounting(); }), c.seconds, 1.5 / 60) << c.to;
        EXPECT_EQ(tick.currentValue, c.to);
        EXPECT_DOUBLE_EQ(tick.GetCountUpTimeLeft(), 0.0);
        // The counter is removed, and a frame run, before the next case adds its own to the same
        // object; otherwise two counters would share one label.
        engine::GameObject::destroy(&tick);
        engine.frame();
    }
    EXPECT_EQ(label->text(), "100");
}

TEST_F(CountersTest, TickShowsEveryStepAndDelaysTheStart) {
    auto& tick = object->addComponent<TickUpLabel>();
    tick.prefix = "$";
    // The target comes first, then the start, the format and the delay. One second of delay and
    // two of counting give the 3.0 seconds left.
    tick.TickTo(5'000, 0, "#,##0", 1.0, Options::TickTo);
    EXPECT_EQ(label->text(), "$0");
    EXPECT_DOUBLE_EQ(tick.GetCountUpTimeLeft(), 3.0);
    engine.advance(0.9);
    EXPECT_EQ(label->text(), "$0");
    engine.advance(1.1);
    // Two seconds have passed, one of them the delay, so the count is half way, near 2,500.
    EXPECT_GT(tick.currentValue, 2'000);
    EXPECT_LT(tick.currentValue, 3'000);
    engine.advance(1.1);
    EXPECT_EQ(label->text(), "$5,000");
}

TEST_F(CountersTest, ALowerTargetShowsAtOnceAndOtherOptions) {
    auto& tick = object->addComponent<TickUpLabel>();
    tick.SetText(5'000, "#,##0");
    tick.TickTo(3'000, "#,##0", Options::TickUpOnly);
    engine.frame();
    EXPECT_EQ(label->text(), "3,000");

    // Instant needs no frame: the text is right as soon as the call returns.
    tick.TickTo(9'000, "n0", Options::Instant);
    EXPECT_EQ(label->text(), "9,000");

    base::LogCapture log;
    // This option only logs its message, and the label keeps the text it had.
    tick.TickTo(1, "#,##0", Options::TickDownOnly);
    EXPECT_TRUE(log.contains("TickOptions TickDownOnly not implemented yet."));
    EXPECT_EQ(label->text(), "9,000");

    // Inactive: nothing starts; enabling again starts the count.
    object->setActive(false);
    tick.TickTo(9'500, "#,##0", Options::TickUpOnly);
    EXPECT_FALSE(tick.isCounting());
    object->setActive(true);
    EXPECT_TRUE(tick.isCounting());
}

TEST_F(CountersTest, CountUpLabelCountsTwoDecimalsAfterItsDelay) {
    auto& count = object->addComponent<CountUpLabel>();
    count.prefixString = "+";
    count.startDelay = 0.5;
    count.SetText(400, 0);
    EXPECT_EQ(label->text(), "+0.00");
    engine.advance(0.4);
    EXPECT_EQ(label->text(), "+0.00");
    engine.advance(1.1);
    // startValue is the running value, not a fixed start. At 1.5 seconds the half-second delay is
    // over and the count has run for one second.
    EXPECT_GT(count.startValue, 100);
    EXPECT_LT(count.startValue, 400);
    engine.advance(1.0);
    EXPECT_EQ(label->text(), "+400.00");

    base::LogCapture log;
    object->setActive(false);
    // An inactive object cannot count, so the final value is shown at once and a log line names
    // the object.
    count.SetText(750);
    EXPECT_EQ(label->text(), "+750.00");
    EXPECT_TRUE(log.containsSubstring("Counter"));
}

class Listener : public engine::Component {
public:
    int maxUps = 0;
    int completes = 0;
    // Messages are found by name through this table. The base component's table is passed in, so
    // its handlers stay known as well.
    const engine::MessageTable& messages() const override {
        return engine::MessageTable::of<Listener>(Component::messages(), [](auto& t) {
            t.handle("OnMaxUpReached", &Listener::OnMaxUpReached);
            t.handle("OnProgressTweenComplete", &Listener::OnProgressTweenComplete);
        });
    }
    void OnMaxUpReached() { ++maxUps; }
    void OnProgressTweenComplete() { ++completes; }
};

TEST_F(CountersTest, SmoothBarWrapsTwiceThenRests) {
    auto& bar = object->addComponent<engine::ui::ProgressBar>();
    auto& smooth = object->addComponent<SmoothUISlider>();
    smooth.easeType = engine::Ease::Linear;
    Listener& listener = engine.createObject("Listener")->addComponent<Listener>();
    smooth.SetSliderValue(0.4f, 0);
    engine.advance(1.1);
    ASSERT_FLOAT_EQ(bar.value(), 0.4f);

    // The 2 asks for two passes over the full mark, so the bar climbs from 0.4 to the top, fills
    // once more and then rises to 0.3.
    smooth.SetSliderValue(0.3f, 2, &listener.gameObject());
    float highest = 0;
    int frames = 0;
    // running() is tested first, so the check that ends the loop adds no frame to the measured
    // time. The limit of 1,000 stops a chain that never ends.
    while (smooth.chain.running() && frames++ < 1000) {
        engine.frame();
        highest = std::max(highest, smooth.mSliderTween);
    }
    EXPECT_NEAR(frames / 60.0, 4.4, 2.0 / 60);
    EXPECT_EQ(listener.maxUps, 2);
    EXPECT_EQ(listener.completes, 1);
    EXPECT_GT(highest, 0.95f);
    EXPECT_FLOAT_EQ(bar.value(), 0.3f);
    EXPECT_FLOAT_EQ(smooth.previousSliderValue, 0.3f);
    // Another second shows that nothing left over from the chain moves the bar.
    engine.advance(1.0);
    EXPECT_FLOAT_EQ(bar.value(), 0.3f);
}

TEST_F(CountersTest, SmoothBarNeverShowsLessThanAHundredth) {
    auto& bar = object->addComponent<engine::ui::ProgressBar>();
    auto& smooth = object->addComponent<SmoothUISlider>();
    smooth.setSliderValue(0);
    EXPECT_FLOAT_EQ(bar.value(), 0.01f);
    smooth.setSliderValue(0.5f);
    engine.advance(1.1);
    smooth.setSliderValue(0.1f);  // lower than the last value reached: set at once
    EXPECT_FLOAT_EQ(bar.value(), 0.1f);
    EXPECT_FALSE(smooth.chain.running());
}

}  // namespace
