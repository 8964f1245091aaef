// A number moving from one value to another over a fixed time with an ease,
// advanced by the caller's frame time. The counters, bars and coin flights of
// the table's display are built from it, so they run the same on the real and
// the fixed-step clock.
#pragma once

enum class RampEase { Linear = 0, InQuad = 1, OutQuad = 2, InOutQuad = 3, OutExpo = 4 };

double applyEase(RampEase ease, double t);

class ValueRamp {
public:
    ValueRamp() = default;
    ValueRamp(double from, double to, double durationSeconds, RampEase ease = RampEase::Linear, double delaySeconds = 0)
        : from_(from), to_(to), duration_(durationSeconds), delay_(delaySeconds), ease_(ease), active_(true) {}

    // Moves on by dt seconds; true while it still has time to run.
    bool advance(double dtSeconds);
    double value() const;
    double from() const { return from_; }
    double to() const { return to_; }
    double duration() const { return duration_; }
    bool active() const { return active_; }
    bool finished() const { return active_ && elapsed_ >= delay_ + duration_; }
    bool started() const { return active_ && elapsed_ >= delay_; }
    void stop() { active_ = false; }

private:
    double from_ = 0;
    double to_ = 0;
    double duration_ = 0;
    double delay_ = 0;
    double elapsed_ = 0;
    RampEase ease_ = RampEase::Linear;
    bool active_ = false;
};

