// A signed duration counted in ticks of 100 nanoseconds: the distance between
// two DateTime values, a cooldown, a bonus interval.
#pragma once

#include <compare>
#include <cstdint>
#include <iosfwd>
#include <string>

namespace base {

class TimeSpan {
public:
    static constexpr std::int64_t TICKS_PER_MILLISECOND = 10'000;
    static constexpr std::int64_t TICKS_PER_SECOND = 1000 * TICKS_PER_MILLISECOND;
    static constexpr std::int64_t TICKS_PER_MINUTE = 60 * TICKS_PER_SECOND;
    static constexpr std::int64_t TICKS_PER_HOUR = 60 * TICKS_PER_MINUTE;
    static constexpr std::int64_t TICKS_PER_DAY = 24 * TICKS_PER_HOUR;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : ticks_(ticks) {}
    // Whole components; they may be negative or beyond their usual range.
    // Throws std::overflow_error when the total does not fit.
    TimeSpan(int hours, int minutes, int seconds);
    TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0);

    static constexpr TimeSpan zero() { return TimeSpan(); }
    static constexpr TimeSpan fromTicks(std::int64_t ticks) { return TimeSpan(ticks); }
    static constexpr TimeSpan minValue() { return TimeSpan(INT64_MIN); }
    static constexpr TimeSpan maxValue() { return TimeSpan(INT64_MAX); }

    // Round to the nearest tick. NaN throws std::invalid_argument, a value
    // out of range std::overflow_error.
    static TimeSpan fromMilliseconds(double milliseconds);
    static TimeSpan fromSeconds(double seconds);
    static TimeSpan fromMinutes(double minutes);
    static TimeSpan fromHours(double hours);
    static TimeSpan fromDays(double days);

    constexpr std::int64_t ticks() const { return ticks_; }
    double totalMilliseconds() const { return static_cast<double>(ticks_) / TICKS_PER_MILLISECOND; }
    double totalSeconds() const { return static_cast<double>(ticks_) / TICKS_PER_SECOND; }
    double totalMinutes() const { return static_cast<double>(ticks_) / TICKS_PER_MINUTE; }
    double totalHours() const { return static_cast<double>(ticks_) / TICKS_PER_HOUR; }
    double totalDays() const { return static_cast<double>(ticks_) / TICKS_PER_DAY; }

    // Components carry the sign of the whole span: -1.5 hours has hours() -1, minutes() -30.
    constexpr int days() const { return static_cast<int>(ticks_ / TICKS_PER_DAY); }
    constexpr int hours() const { return static_cast<int>(ticks_ / TICKS_PER_HOUR % 24); }
    constexpr int minutes() const { return static_cast<int>(ticks_ / TICKS_PER_MINUTE % 60); }
    constexpr int seconds() const { return static_cast<int>(ticks_ / TICKS_PER_SECOND % 60); }
    constexpr int milliseconds() const { return static_cast<int>(ticks_ / TICKS_PER_MILLISECOND % 1000); }

    // Throw std::overflow_error instead of wrapping.
    friend TimeSpan operator+(TimeSpan a, TimeSpan b);
    friend TimeSpan operator-(TimeSpan a, TimeSpan b);
    TimeSpan operator-() const;
    TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }

    TimeSpan duration() const;  // the absolute value

    friend constexpr auto operator<=>(TimeSpan, TimeSpan) = default;

    // "[-][d.]hh:mm:ss[.fffffff]".
    std::string toString() const;

private:
    std::int64_t ticks_ = 0;
};

std::ostream& operator<<(std::ostream& out, TimeSpan span);

}  // namespace base
