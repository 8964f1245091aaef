// Decides how long the main loop may sleep: until the next 60 Hz frame while something moves,
// until the next timed call or routine when only those are pending, and indefinitely (until
// input) when nothing changes.
#pragma once

#include <algorithm>
#include <optional>

namespace engine {

class FramePacer {
public:
    static constexpr double FRAME_SECONDS = 1.0 / 60.0;

    // Call when a frame starts at `nowSeconds` (drawn or not): busy frames keep to a 60 Hz grid.
    void frameRan(double nowSeconds) {
        // Keep the 60 Hz grid unless the loop fell more than a frame behind.
        if (lastFrame_ && nowSeconds - *lastFrame_ < FRAME_SECONDS * 2) {
            lastFrame_ = *lastFrame_ + FRAME_SECONDS;
            if (*lastFrame_ > nowSeconds) lastFrame_ = nowSeconds;
        } else {
            lastFrame_ = nowSeconds;
        }
    }

    // Seconds to wait for input before running the next frame; nothing means wait until input.
    // `animating`: the next frame is needed at once (something moves or asked for a frame).
    // `nextTimerSeconds`: when the earliest timed call or routine is due, if any.
    std::optional<double> waitSeconds(double nowSeconds, bool animating,
                                      std::optional<double> nextTimerSeconds) const {
        std::optional<double> wait;
        if (animating) {
            double due = lastFrame_ ? *lastFrame_ + FRAME_SECONDS : nowSeconds;
            wait = std::max(0.0, due - nowSeconds);
        }
        if (nextTimerSeconds) {
            double untilTimer = std::max(0.0, *nextTimerSeconds - nowSeconds);
            wait = wait ? std::min(*wait, untilTimer) : untilTimer;
        }
        return wait;
    }

private:
    std::optional<double> lastFrame_;
};

}  // namespace engine
