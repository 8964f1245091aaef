/*
 * Turns accumulated time into an eased value, holding the start through the delay and returning
 * the exact end afterwards.
 */
#include "ui/ValueRamp.h"

bool ValueRamp::advance(double dtSeconds) {
    if (!active_) return false;
    elapsed_ += dtSeconds;
    return elapsed_ < delay_ + duration_;
}

double ValueRamp::value() const {
    // A stopped ramp reads as its start value again, wherever it had got to.
    if (!active_ || elapsed_ <= delay_) return from_;
    if (duration_ <= 0 || elapsed_ >= delay_ + duration_) return to_;
    const float t = static_cast<float>((elapsed_ - delay_) / duration_);
    return from_ + (to_ - from_) * static_cast<double>(engine::applyEase(ease_, t));
}
