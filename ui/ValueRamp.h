// A number moving from one value to another over a fixed time with an ease,
// advanced by the caller's frame time: the plain core of the table's counters
// and bars, so their stages can be run and checked without a scene.
#pragma once

#include "engine/tween/Ease.h"

class ValueRamp {
public:
    ValueRamp() = default;
    ValueRamp(double from, double to, double durationSeconds, engine::Ease ease = engine::Ease::Linear,
              double delaySeconds = 0)
        : from_(from), to_(to), duration_(durationSeconds), delay_(delaySeconds), ease_(ease), active_(true) {}

    // Moves on by dt seconds; true while it still has time to run.
    bool advance(double dtSeconds);
    double value() const;
    double from() const { return from_; }
    double to() const { return to_; }
    double duration() const { return duration_; }
    bool active() const { return active_; }
    bool finished() const { return active_ && elapsed_ >= delay_ + duration_; }
    void stop() { active_ = false; }

private:
    double from_ = 0;
    double to_ = 0;
    double duration_ = 0;
    double delay_ = 0;
    double elapsed_ = 0;
    engine::Ease ease_ = engine::Ease::Linear;
    bool active_ = false;
};
