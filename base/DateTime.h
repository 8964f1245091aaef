// A calendar date and time of day in ticks of 100 ns since 0001-01-01T00:00:00,
// with a kind saying whether it is UTC, local or unspecified. Comparison and
// subtraction look at the ticks only, whatever the kinds.
#pragma once

#include <compare>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "base/TimeSpan.h"

namespace base {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

class DateTime {
public:
    static constexpr std::int64_t MAX_TICKS = 3'155'378'975'999'999'999;  // 9999-12-31T23:59:59.9999999
    static constexpr std::int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;  // 1970-01-01T00:00:00

    constexpr DateTime() = default;  // minValue()
    // Components out of range (month 13, 30 February, year 0) throw std::out_of_range.
    DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
             DateTimeKind kind = DateTimeKind::Unspecified);
    // Ticks outside 0..MAX_TICKS throw std::out_of_range.
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);

    static constexpr DateTime minValue() { return DateTime(); }
    static DateTime maxValue() { return DateTime(MAX_TICKS); }

    // The machine's clock, in UTC. The engine's wall clock reads it; game
    // code asks the engine so that tests can set the time.
    static DateTime systemUtcNow();

    static bool isLeapYear(int year);
    static int daysInMonth(int year, int month);

    constexpr std::int64_t ticks() const { return ticks_; }
    constexpr DateTimeKind kind() const { return kind_; }
    int year() const;
    int month() const;
    int day() const;
    int hour() const { return static_cast<int>(ticks_ / TimeSpan::TICKS_PER_HOUR % 24); }
    int minute() const { return static_cast<int>(ticks_ / TimeSpan::TICKS_PER_MINUTE % 60); }
    int second() const { return static_cast<int>(ticks_ / TimeSpan::TICKS_PER_SECOND % 60); }
    int millisecond() const { return static_cast<int>(ticks_ / TimeSpan::TICKS_PER_MILLISECOND % 1000); }
    int dayOfWeek() const;  // 0 = Sunday … 6 = Saturday
    int dayOfYear() const;  // 1-based
    DateTime date() const;  // midnight of the same day, same kind
    TimeSpan timeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TICKS_PER_DAY); }

    // Each keeps the kind; a result outside minValue..maxValue throws
    // std::out_of_range. Fractional amounts round to the nearest tick.
    DateTime addTicks(std::int64_t ticks) const;
    DateTime addMilliseconds(double milliseconds) const;
    DateTime addSeconds(double seconds) const;
    DateTime addMinutes(double minutes) const;
    DateTime addHours(double hours) const;
    DateTime addDays(double days) const;
    // The day is clamped to the length of the target month (31 January + 1 month = 28 or 29 February).
    DateTime addMonths(int months) const;
    DateTime addYears(int years) const;

    friend TimeSpan operator-(const DateTime& a, const DateTime& b) { return TimeSpan(a.ticks_ - b.ticks_); }
    friend DateTime operator+(const DateTime& a, TimeSpan span) { return a.addTicks(span.ticks()); }
    friend DateTime operator-(const DateTime& a, TimeSpan span);
    DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
    DateTime& operator-=(TimeSpan span) { return *this = *this - span; }

    friend constexpr std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) {
        return a.ticks_ <=> b.ticks_;
    }
    friend constexpr bool operator==(const DateTime& a, const DateTime& b) { return a.ticks_ == b.ticks_; }

    // Through the system time zone. An unspecified time counts as local for
    // toUniversalTime and as UTC for toLocalTime; results clamp to
    // minValue..maxValue so the extremes convert without failing.
    DateTime toUniversalTime() const;
    DateTime toLocalTime() const;
    DateTime specifyKind(DateTimeKind kind) const { return DateTime(ticks_, kind); }

    // "yyyy-MM-ddTHH:mm:ss.fffffff" then "Z" (UTC), "+hh:mm" (local) or nothing (unspecified).
    std::string toRoundTripString() const;
    // Reads the round-trip form back exactly, kind included. Also takes
    // "yyyy-MM-dd" and "yyyy-MM-ddTHH:mm:ss[.f…]" (a space may stand for the
    // 'T'), each with an optional "Z" (UTC) or "±hh:mm" (converted to local).
    // Surrounding whitespace is allowed; anything else gives nullopt.
    static std::optional<DateTime> parse(std::string_view text);

    // For logs: "yyyy-MM-dd HH:mm:ss.fff" with the same suffix as the round-trip form.
    std::string toString() const;

private:
    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

std::ostream& operator<<(std::ostream& out, const DateTime& value);

}  // namespace base
