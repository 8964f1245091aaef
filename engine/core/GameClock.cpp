/*
 * Picks one frame's step, then adds it to the unscaled time and, multiplied by timeScale_, to the
 * scaled time.
 */
#include "engine/core/GameClock.h"

#include <algorithm>

namespace engine {

void GameClock::tick(std::optional<double> stepSeconds) {
    double step = FIXED_STEP_SECONDS;
    const auto now = std::chrono::steady_clock::now();
    if (stepSeconds) {
        step = *stepSeconds;
    } else if (mode_ == ClockMode::RealTime && last_) {
        // After allowGap(2), a gap of 3 s counts as 2.25 s. The first tick has no last_ and takes
        // the fixed step.
        step = std::clamp(std::chrono::duration<double>(now - *last_).count(), 0.0,
                          MAX_DELTA_SECONDS + gapAllowance_);
    }
    gapAllowance_ = 0;
    last_ = now;
    ++frames_;
    unscaledDelta_ = step;
    delta_ = step * timeScale_;
    unscaledTime_ += unscaledDelta_;
    time_ += delta_;
}

}  // namespace engine
