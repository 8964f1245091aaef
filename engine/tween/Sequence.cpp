/*
 * Lays steps on a timeline as they are added, then plays them from a single clock. add fixes the
 * start time of a step, tick moves the clock, and process samples the tweens and calls the
 * callbacks that are due. A finished step is left alone until play resets it. The end also waits
 * for end_, so a trailing interval counts.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

namespace engine {

void Sequence::add(Step step, bool joined) {
    // Appending 2 s, joining 3 s and appending again gives starts 0, 0 and 3, because end_ keeps
    // the longest step.
    step.start = joined ? lastStart_ : end_;
    lastStart_ = step.start;
    end_ = std::max(end_, step.start + step.length);
    steps_.push_back(std::move(step));
}

Sequence& Sequence::append(Tween& tween) {
    Step step;
    step.length = tween.totalSeconds();
    step.tween = WeakRef<Tween>(&tween);
    add(std::move(step), false);
    return *this;
}

Sequence& Sequence::join(Tween& tween) {
    Step step;
    step.length = tween.totalSeconds();
    step.tween = WeakRef<Tween>(&tween);
    add(std::move(step), true);
    return *this;
}

Sequence& Sequence::appendInterval(double seconds) {
    // A step joined after an interval starts with the wait, not after it.
    lastStart_ = end_;
    end_ += std::max(0.0, seconds);
    return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> callback) {
    Step step;
    step.callback = std::move(callback);
    add(std::move(step), false);
    return *this;
}

Sequence& Sequence::joinCallback(std::function<void()> callback) {
    Step step;
    step.callback = std::move(callback);
    add(std::move(step), true);
    return *this;
}

void Sequence::clear() {
    stop();
    steps_.clear();
    lastStart_ = end_ = time_ = 0;
}

void Sequence::play() {
    time_ = 0;
    for (auto& step : steps_) {
        step.done = false;
        // Stops the tween's own ticking, which would otherwise move the same factor the sequence
        // samples.
        if (Tween* t = step.tween.get()) t->stop();
    }
    playing_ = true;
    if (isActiveAndEnabled()) startTicking();
    process();
}

void Sequence::onEnable() {
    if (playing_) startTicking();
}

void Sequence::onDisable() { stopTicking(); }

void Sequence::stop() {
    playing_ = false;
    stopTicking();
}

void Sequence::tick(double deltaSeconds, double unscaledDeltaSeconds) {
    if (!playing_ || !isActiveAndEnabled()) return;
    time_ += ignoreTimeScale ? unscaledDeltaSeconds : deltaSeconds;
    process();
}

void Sequence::process() {
    // Absorbs rounding in the summed frame times, so a step due at 1.0 still runs at 0.9999999.
    constexpr double EPSILON = 1e-6;
    // Index loop: a callback may add steps or stop the sequence.
    for (std::size_t i = 0; i < steps_.size() && playing_; ++i) {
        if (steps_[i].done || time_ + EPSILON < steps_[i].start) continue;
        const double local = time_ - steps_[i].start;
        if (steps_[i].callback) {
            steps_[i].done = true;
            // Copied because the callback may add steps, which can move the storage it is held in.
            auto callback = steps_[i].callback;
            callback();
            continue;
        }
        Tween* tween = steps_[i].tween.get();
        if (!tween) {
            steps_[i].done = true;
            continue;
        }
        if (tween->sampleAtTime(local + EPSILON)) {
            steps_[i].done = true;
            tween->fireFinished();
        }
    }
    if (!playing_) return;
    const bool allDone = std::all_of(steps_.begin(), steps_.end(), [](const Step& s) { return s.done; });
    if (allDone && time_ + EPSILON >= end_) {
        // Stopped before the callbacks run, so that one of them can call play again without being
        // undone.
        stop();
        auto callbacks = onFinished;
        for (auto& callback : callbacks)
            if (callback) callback();
    }
}

}  // namespace engine
