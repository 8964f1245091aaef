/*
 * Tells UTC and local time either from the system or from a fixed tick count that set, advance and
 * onFrame change, with each move of that count clamped to the calendar's range.
 */
#include "engine/core/WallClock.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

std::int64_t clampTicks(std::int64_t ticks) { return std::clamp<std::int64_t>(ticks, 0, base::DateTime::MAX_TICKS); }

}  // namespace

const char* WallClock::playableRangeText() { return "from 0001-01-16T00:00:00Z to 9999-12-30T23:59:59Z"; }

base::DateTime WallClock::utcNow() const {
    if (fixed_) return base::DateTime(*fixed_, base::DateTimeKind::Utc);
    return base::DateTime::systemUtcNow();
}

base::DateTime WallClock::localNow() const {
    const base::DateTime utc = utcNow();
    if (offset_) return base::DateTime(clampTicks(utc.ticks() + offset_->ticks()), base::DateTimeKind::Local);
    return utc.toLocalTime();
}

void WallClock::set(base::DateTime time) {
    if (time.kind() == base::DateTimeKind::Local) {
        const std::int64_t ticks = offset_ ? time.ticks() - offset_->ticks() : time.toUniversalTime().ticks();
        fixed_ = clampTicks(ticks);
    } else {
        fixed_ = time.ticks();
    }
    carrySeconds_ = 0;
}

// On a clock that still follows the system, this pins it at the current time plus the span.
void WallClock::advance(base::TimeSpan span) { fixed_ = clampTicks(utcNow().ticks() + span.ticks()); }

void WallClock::onFrame(double unscaledSeconds) {
    if (!fixed_ || !followsGameTime_) return;
    carrySeconds_ += unscaledSeconds;
    // Whole ticks move the clock and the rest is carried over: 1/60 s is 166666.67 ticks, so
    // 166666 are added and about 0.67 of a tick waits.
    const double whole = std::floor(carrySeconds_ * base::TimeSpan::TICKS_PER_SECOND);
    fixed_ = clampTicks(*fixed_ + static_cast<std::int64_t>(whole));
    carrySeconds_ -= whole / base::TimeSpan::TICKS_PER_SECOND;
}

}  // namespace engine
