// The calendar clock: follows the system clock, or a time that tests and the
// headless driver set and advance.
#pragma once

#include <optional>

#include "base/DateTime.h"
#include "base/TimeSpan.h"

namespace engine {

class WallClock {
public:
    // The times the game can be played at. A new player's record dates its
    // coupons two weeks back and timers look hours ahead, so the first and the
    // last days of the calendar are left out, with a day to spare for any zone.
    static constexpr std::int64_t EARLIEST_PLAYABLE_TICKS = 15 * base::TimeSpan::TICKS_PER_DAY;  // 0001-01-16
    static constexpr std::int64_t LATEST_PLAYABLE_TICKS =
        base::DateTime::MAX_TICKS - base::TimeSpan::TICKS_PER_DAY;  // 9999-12-30T23:59:59.9999999
    static bool isPlayable(const base::DateTime& utc) {
        return utc.ticks() >= EARLIEST_PLAYABLE_TICKS && utc.ticks() <= LATEST_PLAYABLE_TICKS;
    }
    // "from 0001-01-16T00:00:00Z to 9999-12-30T23:59:59Z", for messages.
    static const char* playableRangeText();

    base::DateTime utcNow() const;    // kind Utc
    base::DateTime localNow() const;  // kind Local: through the system's zone unless an offset was set
    // The same as ticks of 100 ns since 0001-01-01.
    std::int64_t utcNowTicks() const { return utcNow().ticks(); }
    std::int64_t localNowTicks() const { return localNow().ticks(); }

    // From now on the clock stands at `time` (a local time is converted to
    // UTC; an unspecified one counts as UTC) until advanced or released.
    void set(base::DateTime time);
    void set(std::int64_t utcTicks) { set(base::DateTime(utcTicks, base::DateTimeKind::Utc)); }
    void advance(base::TimeSpan span);
    // Local time minus UTC while set, instead of the system's zone.
    void setLocalOffset(base::TimeSpan offset) { offset_ = offset; }
    // Back to the system clock and zone.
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
    std::optional<std::int64_t> fixed_;  // UTC ticks
    std::optional<base::TimeSpan> offset_;
    bool followsGameTime_ = false;
    double carrySeconds_ = 0;
};

}  // namespace engine
