/*
 * Builds, combines and prints signed durations held as one 64-bit tick count. Construction from
 * components, conversion from fractional units and arithmetic each check their range and throw
 * rather than wrap. Printing breaks the magnitude back into days, hours, minutes, seconds and
 * leftover ticks.
 */
#include "base/TimeSpan.h"

#include <cmath>
#include <cstdio>
#include <ostream>
#include <stdexcept>

namespace base {

namespace {

// The builtin reports overflow without performing a signed overflow, which would be undefined
// behaviour.
std::int64_t checkedAdd(std::int64_t a, std::int64_t b) {
    std::int64_t result = 0;
    if (__builtin_add_overflow(a, b, &result)) {
        throw std::overflow_error("TimeSpan overflow");
    }
    return result;
}

std::int64_t checkedMultiply(std::int64_t a, std::int64_t b) {
    std::int64_t result = 0;
    if (__builtin_mul_overflow(a, b, &result)) {
        throw std::overflow_error("TimeSpan overflow");
    }
    return result;
}

// Shared by the from... functions. Halves of a tick round away from zero; 1.5 seconds becomes
// 15,000,000 ticks.
TimeSpan fromUnits(double value, std::int64_t ticksPerUnit) {
    if (std::isnan(value)) {
        throw std::invalid_argument("TimeSpan from NaN");
    }
    const double ticks = std::round(value * static_cast<double>(ticksPerUnit));
    // 2^63 is the first double outside the range.
    if (!(ticks < 9223372036854775808.0 && ticks >= -9223372036854775808.0)) {
        throw std::overflow_error("TimeSpan overflow");
    }
    return TimeSpan(static_cast<std::int64_t>(ticks));
}

}  // namespace

TimeSpan::TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds, 0) {}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds) {
    // The int arguments widen to 64 bits before multiplying. Components are simply summed, so 90
    // minutes gives the same span as 1 hour and 30 minutes.
    std::int64_t total = checkedMultiply(days, TICKS_PER_DAY);
    total = checkedAdd(total, checkedMultiply(hours, TICKS_PER_HOUR));
    total = checkedAdd(total, checkedMultiply(minutes, TICKS_PER_MINUTE));
    total = checkedAdd(total, checkedMultiply(seconds, TICKS_PER_SECOND));
    ticks_ = checkedAdd(total, checkedMultiply(milliseconds, TICKS_PER_MILLISECOND));
}

TimeSpan TimeSpan::fromMilliseconds(double milliseconds) { return fromUnits(milliseconds, TICKS_PER_MILLISECOND); }
TimeSpan TimeSpan::fromSeconds(double seconds) { return fromUnits(seconds, TICKS_PER_SECOND); }
TimeSpan TimeSpan::fromMinutes(double minutes) { return fromUnits(minutes, TICKS_PER_MINUTE); }
TimeSpan TimeSpan::fromHours(double hours) { return fromUnits(hours, TICKS_PER_HOUR); }
TimeSpan TimeSpan::fromDays(double days) { return fromUnits(days, TICKS_PER_DAY); }

TimeSpan operator+(TimeSpan a, TimeSpan b) { return TimeSpan(checkedAdd(a.ticks_, b.ticks_)); }

TimeSpan operator-(TimeSpan a, TimeSpan b) {
    std::int64_t result = 0;
    // Subtracts directly instead of adding -b, because the minimum value can't be negated although
    // a difference with it may fit: -1 tick minus minValue() is maxValue().
    if (__builtin_sub_overflow(a.ticks_, b.ticks_, &result)) {
        throw std::overflow_error("TimeSpan overflow");
    }
    return TimeSpan(result);
}

TimeSpan TimeSpan::operator-() const {
    // The minimum has no positive counterpart in 64 bits. duration() negates through this
    // operator, so it throws for minValue() as well.
    if (ticks_ == INT64_MIN) {
        throw std::overflow_error("TimeSpan overflow");
    }
    return TimeSpan(-ticks_);
}

TimeSpan TimeSpan::duration() const { return ticks_ < 0 ? -*this : *this; }

std::string TimeSpan::toString() const {
    // Work on the magnitude as unsigned so the minimum value prints too.
    const bool negative = ticks_ < 0;
    // Negating after the conversion to unsigned is well defined and turns INT64_MIN into 2^63.
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(ticks_) : static_cast<std::uint64_t>(ticks_);
    const std::uint64_t day = magnitude / TICKS_PER_DAY;
    // Each division drops the smaller units and the remainder drops the larger ones: 1.5 hours is
    // 90 whole minutes, and 90 % 60 leaves 30.
    const std::uint64_t hour = magnitude / TICKS_PER_HOUR % 24;
    const std::uint64_t minute = magnitude / TICKS_PER_MINUTE % 60;
    const std::uint64_t second = magnitude / TICKS_PER_SECOND % 60;
    const std::uint64_t fraction = magnitude % TICKS_PER_SECOND;
    char text[64];
    int length = 0;
    // The day part appears only when it is not zero, and the sign is written once in front of the
    // whole text.
    if (day != 0) {
        length = std::snprintf(text, sizeof text, "%s%llu.%02llu:%02llu:%02llu", negative ? "-" : "",
                               static_cast<unsigned long long>(day), static_cast<unsigned long long>(hour),
                               static_cast<unsigned long long>(minute), static_cast<unsigned long long>(second));
    } else {
        length = std::snprintf(text, sizeof text, "%s%02llu:%02llu:%02llu", negative ? "-" : "",
                               static_cast<unsigned long long>(hour), static_cast<unsigned long long>(minute),
                               static_cast<unsigned long long>(second));
    }
    // A second holds 10,000,000 ticks, hence seven padded digits: half a second prints as
    // ".5000000". It is appended at the length the first snprintf returned. The longest result,
    // for minValue(), has 26 characters and fits the buffer.
    if (fraction != 0) {
        std::snprintf(text + length, sizeof text - static_cast<std::size_t>(length), ".%07llu",
                      static_cast<unsigned long long>(fraction));
    }
    return text;
}

std::ostream& operator<<(std::ostream& out, TimeSpan span) { return out << span.toString(); }

}  // namespace base
