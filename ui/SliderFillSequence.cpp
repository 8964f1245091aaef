/*
 * Turns a change of value into a list of timed steps and plays them by frame time. build makes the
 * list, start takes it over and reports the first step, and advance moves the fill along and
 * reports through the listener passed to it. start and stop both change generation_, which lets
 * advance notice after a wrap that its list was replaced or cleared.
 */
#include "ui/SliderFillSequence.h"

#include <algorithm>
#include <cmath>

std::vector<SliderFillSequence::Step> SliderFillSequence::build(double previous, double target, int maxUpTimes,
                                                                double sliderTime, double minimumTime) {
    std::vector<Step> steps;
    double from = previous;
    for (int i = 0; i < maxUpTimes; ++i) {
        // From 0.5 to 0.25 with one fill-up, sliderTime 2 and minimumTime 1: 0.5 to 1 takes 2 *
        // 0.75 = 1.5 s, then 0 to 0.25 takes max(1, 2 * 0.25) = 1 s.
        const double duration = i == 0 ? std::max(minimumTime, sliderTime * std::abs(1 - target)) : sliderTime;
        steps.push_back({from, 1.0, duration, true});
        from = 0;
    }
    steps.push_back({from, target, std::max(minimumTime, sliderTime * std::abs(target - previous)), false});
    return steps;
}

void SliderFillSequence::start(std::vector<Step> steps, engine::Ease ease, const Listener& listener) {
    ++generation_;
    steps_ = std::move(steps);
    ease_ = ease;
    index_ = 0;
    running_ = !steps_.empty();
    if (running_) beginStep(listener);
}

void SliderFillSequence::beginStep(const Listener& listener) {
    stepElapsed_ = 0;
    fill_ = steps_[index_].from;
    if (listener) listener(Event::StepStarted);
}

void SliderFillSequence::advance(double dtSeconds, const Listener& listener) {
    // A long frame may finish several steps; the time left over carries on.
    double left = dtSeconds;
    while (running_) {
        const Step& step = steps_[index_];
        const double need = step.durationSeconds - stepElapsed_;
        // With left at 0 or more, a step of zero length is finished below and never reaches the
        // division by its duration.
        if (left < need) {
            stepElapsed_ += left;
            fill_ = step.from + (step.to - step.from) * static_cast<double>(engine::applyEase(ease_, static_cast<float>(stepElapsed_ / step.durationSeconds)));
            return;
        }
        left -= need;
        fill_ = step.to;
        if (step.wrapsAtEnd) {
            fill_ = 0;
            // A start or stop from the listener changes steps_ and leaves `step` dangling, so the
            // generation is compared before anything else is read.
            const unsigned generation = generation_;
            if (listener) listener(Event::Wrapped);
            if (generation != generation_) return;  // the listener started a new sequence
        }
        ++index_;
        if (index_ >= steps_.size()) {
            // Cleared before Completed goes out, so a sequence the listener starts there keeps
            // running.
            running_ = false;
            if (listener) listener(Event::Completed);
            return;
        }
        beginStep(listener);
        if (left <= 0) return;
    }
}

void SliderFillSequence::stop() {
    ++generation_;
    running_ = false;
    steps_.clear();
    index_ = 0;
}
