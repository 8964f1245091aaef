// The game's clock: real time, or a fixed 60 Hz step for tests and the
// headless mode. Advanced once at the start of every frame.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>

namespace engine {

enum class ClockMode { FixedStep = 0, RealTime = 1 };

class GameClock {
public:
    static constexpr double FIXED_STEP_SECONDS = 1.0 / 60.0;
    // A real frame longer than this (a stall, a debugger) counts as this long.
    static constexpr double MAX_DELTA_SECONDS = 0.25;

    explicit GameClock(ClockMode mode = ClockMode::FixedStep) : mode_(mode) {}

    ClockMode mode() const { return mode_; }
    void setMode(ClockMode mode) { mode_ = mode; }

    double deltaTime() const { return delta_; }                  // scaled
    double unscaledDeltaTime() const { return unscaledDelta_; }
    double time() const { return time_; }                       // scaled, since start
    double unscaledTime() const { return unscaledTime_; }
    std::uint64_t frameCount() const { return frames_; }
    double timeScale() const { return timeScale_; }
    void setTimeScale(double scale) { timeScale_ = scale < 0 ? 0 : scale; }

    // Starts a frame: one fixed step, the real time since the last frame, or
    // `stepSeconds` when given.
    void tick(std::optional<double> stepSeconds = std::nullopt);
    // The loop slept on purpose for up to `seconds` (nothing was due sooner):
    // the next real-time step may be that much longer than a stall would be,
    // so that timed calls come on time after the sleep.
    void allowGap(double seconds) { gapAllowance_ = std::max(gapAllowance_, seconds); }

private:
    ClockMode mode_;
    double delta_ = 0;
    double unscaledDelta_ = 0;
    double time_ = 0;
    double unscaledTime_ = 0;
    double timeScale_ = 1;
    std::uint64_t frames_ = 0;
    double gapAllowance_ = 0;
    std::optional<std::chrono::steady_clock::time_point> last_;
};

}  // namespace engine
