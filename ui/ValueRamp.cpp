#include "ui/ValueRamp.h"

#include <algorithm>
#include <cmath>

double applyEase(RampEase ease, double t) {
    t = std::clamp(t, 0.0, 1.0);
    switch (ease) {
        case RampEase::Linear: return t;
        case RampEase::InQuad: return t * t;
        case RampEase::OutQuad: return t * (2 - t);
        case RampEase::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case RampEase::OutExpo: return t >= 1 ? 1 : 1 - std::pow(2.0, -10 * t);
    }
    return t;
}

bool ValueRamp::advance(double dtSeconds) {
    if (!active_) return false;
    elapsed_ += dtSeconds;
    return elapsed_ < delay_ + duration_;
}

double ValueRamp::value() const {
    if (!active_ || elapsed_ <= delay_) return from_;
    if (duration_ <= 0 || elapsed_ >= delay_ + duration_) return to_;
    const double t = (elapsed_ - delay_) / duration_;
    return from_ + (to_ - from_) * applyEase(ease_, t);
}

