// The steps a smooth progress bar runs through to reach a value: a number of
// fill-ups to the end (each followed by a wrap back to empty), then one move to
// the target. Plain code advanced by the frame time; SmoothUISlider shows it.
#pragma once

#include <functional>
#include <vector>

#include "ui/ValueRamp.h"

class SliderFillSequence {
public:
    struct Step {
        double from = 0;
        double to = 0;
        double durationSeconds = 0;
        bool wrapsAtEnd = false;
    };
    enum class Event { StepStarted, Wrapped, Completed };
    using Listener = std::function<void(Event)>;

    // The first fill-up takes max(minimumTime, sliderTime * |1 - target|), the
    // later ones sliderTime, and the last move max(minimumTime, sliderTime *
    // |target - previous|).
    static std::vector<Step> build(double previous, double target, int maxUpTimes, double sliderTime,
                                   double minimumTime);

    void start(std::vector<Step> steps, engine::Ease ease, const Listener& listener);
    // Moves on; the listener hears each step start, each wrap and the end.
    void advance(double dtSeconds, const Listener& listener);
    void stop();

    bool running() const { return running_; }
    // The fill of the running step (0 right after a wrap).
    double fill() const { return fill_; }
    const std::vector<Step>& steps() const { return steps_; }

private:
    void beginStep(const Listener& listener);

    std::vector<Step> steps_;
    std::size_t index_ = 0;
    double stepElapsed_ = 0;
    unsigned generation_ = 0;
    engine::Ease ease_ = engine::Ease::Linear;
    double fill_ = 0;
    bool running_ = false;
};
