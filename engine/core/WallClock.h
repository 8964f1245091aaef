// The calendar clock: follows the system clock, or a value that tests and the
// headless driver set and advance. Times are ticks of 100 ns since 0001-01-01.
#pragma once

#include <cstdint>
#include <optional>

namespace engine {

class WallClock {
public:
    static constexpr std::int64_t TICKS_PER_SECOND = 10'000'000;
    // Ticks from 0001-01-01 to 1970-01-01.
    static constexpr std::int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;

    std::int64_t utcNowTicks() const;
    std::int64_t localNowTicks() const { return utcNowTicks() + localOffsetTicks(); }
    // Local time minus UTC: the system's offset unless one was set.
    std::int64_t localOffsetTicks() const;

    // From now on the clock stands at `utcTicks` until advanced or released.
    void set(std::int64_t utcTicks) { fixed_ = utcTicks; }
    void advance(std::int64_t ticks);
    void setLocalOffset(std::int64_t ticks) { offset_ = ticks; }
    // Back to the system clock (and the system's offset).
    void followSystem() {
        fixed_.reset();
        offset_.reset();
    }
    bool isSet() const { return fixed_.has_value(); }
    // While set, also move with the game's unscaled time (the headless mode).
    void setFollowsGameTime(bool follows) { followsGameTime_ = follows; }
    bool followsGameTime() const { return followsGameTime_; }
    void onFrame(double unscaledSeconds);

private:
    std::optional<std::int64_t> fixed_;
    std::optional<std::int64_t> offset_;
    bool followsGameTime_ = false;
    double carrySeconds_ = 0;
};

}  // namespace engine
