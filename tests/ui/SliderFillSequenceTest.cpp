/*
 * Checks how a slider's fill is split into timed steps and played back. `build` turns a start, a
 * target and a number of wraps into steps, `start` takes them over, and repeated `advance` calls
 * move the fill and report events to a listener. Time is passed in by hand, so no engine has to
 * run.
 */
#include "ui/SliderFillSequence.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Event = SliderFillSequence::Event;

TEST(SliderFillSequenceTest, TwoWrapsThenTheTarget) {
    const auto steps = SliderFillSequence::build(0.4, 0.3, 2, 2.0, 1.0);
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_DOUBLE_EQ(steps[0].from, 0.4);
    EXPECT_DOUBLE_EQ(steps[0].durationSeconds, 1.4);  // max(1, 2 * |1 - 0.3|)
    EXPECT_DOUBLE_EQ(steps[1].from, 0.0);
    EXPECT_DOUBLE_EQ(steps[1].durationSeconds, 2.0);
    EXPECT_DOUBLE_EQ(steps[2].to, 0.3);
    EXPECT_DOUBLE_EQ(steps[2].durationSeconds, 1.0);  // max(1, 2 * |0.3 - 0.4|)

    SliderFillSequence sequence;
    std::vector<Event> events;
    std::vector<double> fills;
    const auto listen = [&](Event e) { events.push_back(e); };
    sequence.start(steps, engine::Ease::Linear, listen);
    while (sequence.running()) {
        sequence.advance(1.0 / 60.0, listen);
        fills.push_back(sequence.fill());
        ASSERT_LT(fills.size(), 1000u);
    }
    EXPECT_EQ(events, (std::vector<Event>{Event::StepStarted, Event::Wrapped, Event::StepStarted, Event::Wrapped,
                                          Event::StepStarted, Event::Completed}));
    // The steps last 1.4 + 2.0 + 1.0 = 4.4 seconds; two frames of slack cover rounding at 60 steps
    // a second.
    EXPECT_NEAR(static_cast<double>(fills.size()) / 60.0, 4.4, 2.0 / 60.0);
    EXPECT_DOUBLE_EQ(fills.back(), 0.3);
    for (double f : fills) EXPECT_LE(f, 1.0);
}

TEST(SliderFillSequenceTest, ALongFrameCarriesItsTimeIntoTheNextStep) {
    SliderFillSequence sequence;
    int wraps = 0;
    const auto listen = [&](Event e) { wraps += e == Event::Wrapped; };
    sequence.start(SliderFillSequence::build(0.0, 0.5, 1, 2.0, 1.0), engine::Ease::Linear, listen);
    sequence.advance(1.5, listen);  // the first step lasts max(1, 2 * 0.5) = 1
    EXPECT_EQ(wraps, 1);
    // Of the 1.5 seconds, 0.5 are left for the second step, which also lasts 1 second: halfway
    // from 0 to 0.5 is 0.25.
    EXPECT_NEAR(sequence.fill(), 0.25, 1e-9);
}

TEST(SliderFillSequenceTest, AListenerMayStartAnotherSequenceOnAWrap) {
    SliderFillSequence sequence;
    bool restarted = false;
    SliderFillSequence::Listener listen = [&](Event e) {
        if (e == Event::Wrapped && !restarted) {
            restarted = true;
            sequence.start(SliderFillSequence::build(0.0, 0.9, 0, 2.0, 1.0), engine::Ease::Linear, {});
        }
    };
    sequence.start(SliderFillSequence::build(0.5, 0.2, 3, 2.0, 1.0), engine::Ease::Linear, listen);
    sequence.advance(10.0, listen);
    // The new single step lasts max(1, 2 * 0.9) = 1.8 seconds. Still running after 10 shows that
    // the old sequence's leftover time is not spent on its replacement.
    ASSERT_TRUE(sequence.running());
    EXPECT_EQ(sequence.steps().size(), 1u);
}

}  // namespace
