/*
 * Keeps a moment as one count of 100-nanosecond ticks since 0001-01-01 and does the calendar work
 * by converting to and from it. Constructors and parse go in through daysFromCivil; accessors,
 * formatting and month arithmetic come back out through civilFromTicks. The other additions go
 * through addTicks, and the tick constructor checks the range. Arithmetic keeps the kind and
 * throws outside the calendar, while zone conversions change the kind and clamp at its ends. Local
 * offsets are looked up in the system's zone at each call and not stored with the value.
 */
#include "base/DateTime.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <ostream>
#include <stdexcept>

namespace base {

namespace {

constexpr std::int64_t TICKS_PER_DAY = TimeSpan::TICKS_PER_DAY;
constexpr std::int64_t TICKS_PER_SECOND = TimeSpan::TICKS_PER_SECOND;

// Days before each month, with the year's length as a thirteenth entry. That last entry gives
// December its length and stops the month search in civilFromTicks.
constexpr int DAYS_TO_MONTH_365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int DAYS_TO_MONTH_366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

// Each cycle counts its leap days: 400 * 365 + 97, then 100 * 365 + 24 and 4 * 365 + 1.
constexpr int DAYS_PER_400_YEARS = 146'097;
constexpr int DAYS_PER_100_YEARS = 36'524;
constexpr int DAYS_PER_4_YEARS = 1'461;

struct DateParts {
    int year;
    int month;
    int day;
    int dayOfYear;  // 0-based
};

bool leap(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

// Days from 0001-01-01 to a date that the caller has already checked; a bad month would read
// outside the table. The divisions count the leap days of the full years before: 1970-01-01 gives
// 1969 * 365 + 492 - 19 + 4 = 719,162.
std::int64_t daysFromCivil(int year, int month, int day) {
    const std::int64_t y = year - 1;
    const int* table = leap(year) ? DAYS_TO_MONTH_366 : DAYS_TO_MONTH_365;
    return y * 365 + y / 4 - y / 100 + y / 400 + table[month - 1] + day - 1;
}

DateParts civilFromTicks(std::int64_t ticks) {
    // Peel off 400-, 100-, 4- and 1-year cycles; the last year of a cycle
    // is the one that may be a day longer.
    int n = static_cast<int>(ticks / TICKS_PER_DAY);
    const int y400 = n / DAYS_PER_400_YEARS;
    n -= y400 * DAYS_PER_400_YEARS;
    int y100 = n / DAYS_PER_100_YEARS;
    // The last day of a 400-year cycle, n = 146,096, divides to a fifth century that does not
    // exist. Capping at 3 leaves 36,524 days, which the later steps resolve to 31 December of the
    // cycle's last year.
    if (y100 == 4) {
        y100 = 3;
    }
    n -= y100 * DAYS_PER_100_YEARS;
    const int y4 = n / DAYS_PER_4_YEARS;
    n -= y4 * DAYS_PER_4_YEARS;
    int y1 = n / 365;
    // The same cap for 31 December of a leap year: 1,460 / 365 is 4, and taking 3 leaves day 365,
    // counted from 0.
    if (y1 == 4) {
        y1 = 3;
    }
    n -= y1 * 365;
    DateParts parts{};
    parts.year = y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1;
    parts.dayOfYear = n;
    const int* table = leap(parts.year) ? DAYS_TO_MONTH_366 : DAYS_TO_MONTH_365;
    int month = 1;
    // n counts from 0 and the table holds the days before the next month. In a common year n = 59
    // passes both 31 and 59, giving 1 March; in a leap year it stops at 60, giving 29 February.
    while (n >= table[month]) {
        ++month;
    }
    parts.month = month;
    parts.day = n - table[month - 1] + 1;
    return parts;
}

std::int64_t checkedTicks(std::int64_t ticks) {
    if (ticks < 0 || ticks > DateTime::MAX_TICKS) {
        throw std::out_of_range("DateTime outside 0001-01-01..9999-12-31");
    }
    return ticks;
}

// For zone conversions, where a value near either end of the calendar may be shifted past it; it
// stops at the end instead of throwing.
std::int64_t clampTicks(std::int64_t ticks) {
    return ticks < 0 ? 0 : (ticks > DateTime::MAX_TICKS ? DateTime::MAX_TICKS : ticks);
}

// C++ division rounds toward zero, which would put a moment just before 1970 in the wrong second.
// Here -5 ticks over 10,000,000 gives -1, not 0.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// The system zone's offset from UTC, in seconds, at a UTC instant.
std::int64_t offsetAtUtc(std::int64_t utcTicks) {
    const std::time_t instant = static_cast<std::time_t>(floorDiv(utcTicks - DateTime::UNIX_EPOCH_TICKS, TICKS_PER_SECOND));
    std::tm local{};
    // If the system cannot convert the instant, the offset is taken as zero, so local time equals
    // UTC.
    if (localtime_r(&instant, &local) == nullptr) {
        return 0;
    }
    // Reading the local wall clock as if it were UTC makes the difference the offset: in a zone
    // two hours ahead, noon UTC reads as 14:00 and gives 7,200.
    const std::time_t wallAsUtc = timegm(&local);
    return static_cast<std::int64_t>(wallAsUtc - instant);
}

// The offset that applies to a local wall-clock time. A time skipped when
// the clocks go forward, or repeated when they go back, gets one of the two
// offsets around the change; the same one every time, so text round-trips.
std::int64_t offsetForLocal(std::int64_t localTicks) {
    // The first lookup treats the wall time as UTC, which may land on the wrong side of a clock
    // change; the second corrects the instant with that offset. If both agree, the offset is
    // settled.
    const std::int64_t first = offsetAtUtc(localTicks);
    const std::int64_t second = offsetAtUtc(localTicks - first * TICKS_PER_SECOND);
    if (second == first) {
        return first;
    }
    // Suppose clocks go from +1 to +2 at 01:00 UTC. Local 01:30 first finds +2, then +1, and the
    // third lookup confirms +1. The skipped 02:30 finds +2, +1 and +2 again, so no offset fits and
    // the first is kept.
    const std::int64_t third = offsetAtUtc(localTicks - second * TICKS_PER_SECOND);
    return third == second ? second : first;
}

// The offset as the text form shows it: whole minutes, toward zero.
int offsetMinutes(std::int64_t offsetSeconds) {
    return static_cast<int>(offsetSeconds / 60);
}

std::int64_t roundedTicks(double amount, std::int64_t ticksPerUnit) {
    if (std::isnan(amount)) {
        throw std::invalid_argument("DateTime: NaN amount");
    }
    // Rounds to the nearest tick, halves away from zero. Above 2^53 ticks, about 10,424 days, a
    // double no longer holds every tick, so fractional amounts may be slightly off. The bound
    // below also rejects infinities and keeps the cast in range.
    const double ticks = std::round(amount * static_cast<double>(ticksPerUnit));
    // Anything beyond the span of the calendar fails the range check anyway.
    if (!(std::fabs(ticks) <= static_cast<double>(DateTime::MAX_TICKS))) {
        throw std::out_of_range("DateTime outside 0001-01-01..9999-12-31");
    }
    return static_cast<std::int64_t>(ticks);
}

// An Unspecified value gets no suffix, which parse reads back as Unspecified.
void appendSuffix(std::string& out, const DateTime& value) {
    if (value.kind() == DateTimeKind::Utc) {
        out.push_back('Z');
    } else if (value.kind() == DateTimeKind::Local) {
        const int minutes = offsetMinutes(offsetForLocal(value.ticks()));
        // The sign is taken off first because division and remainder would each carry it: -210
        // minutes prints as -03:30. The remainder by 100 keeps the hours to two digits, so the
        // text fits the buffer.
        const int magnitude = minutes < 0 ? -minutes : minutes;
        char text[8];
        std::snprintf(text, sizeof text, "%c%02d:%02d", minutes < 0 ? '-' : '+', magnitude / 60 % 100, magnitude % 60);
        out += text;
    }
}

std::string formatWith(const DateTime& value, char separator, int fractionDigits) {
    const DateParts parts = civilFromTicks(value.ticks());
    std::int64_t fraction = value.ticks() % TICKS_PER_SECOND;
    // Extra digits are cut, not rounded, so 59.9999 never has to carry into the next minute. The
    // width in the format keeps leading zeros: 5 ms with three digits prints as 005.
    for (int i = fractionDigits; i < 7; ++i) {
        fraction /= 10;
    }
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d%c%02d:%02d:%02d.%0*lld", parts.year, parts.month, parts.day,
                  separator, value.hour(), value.minute(), value.second(), fractionDigits,
                  static_cast<long long>(fraction));
    std::string out = text;
    appendSuffix(out, value);
    return out;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// A cursor over the text being parsed.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    // Reads exactly `count` ASCII digits. On failure neither the cursor nor `out` changes. The
    // cursor never passes the end of the text, so the subtraction cannot wrap.
    bool digits(int count, int& out) {
        if (text_.size() - pos_ < static_cast<std::size_t>(count)) {
            return false;
        }
        int value = 0;
        for (int i = 0; i < count; ++i) {
            const char c = text_[pos_ + static_cast<std::size_t>(i)];
            if (c < '0' || c > '9') {
                return false;
            }
            value = value * 10 + (c - '0');
        }
        pos_ += static_cast<std::size_t>(count);
        out = value;
        return true;
    }

    // Moves on only when the character matches, which lets parse try the optional parts one after
    // another.
    bool take(char c) {
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }

    bool peekDigit() const { return pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9'; }
    bool atEnd() const { return pos_ == text_.size(); }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

}  // namespace

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : DateTime(year, month, day, 0, 0, 0, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : kind_(kind) {
    // The month is tested before daysInMonth is called, since that indexes a table by month. A
    // leap second, 60, is refused.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999) {
        throw std::out_of_range("DateTime component out of range");
    }
    ticks_ = daysFromCivil(year, month, day) * TICKS_PER_DAY + hour * TimeSpan::TICKS_PER_HOUR +
             minute * TimeSpan::TICKS_PER_MINUTE + second * TICKS_PER_SECOND +
             millisecond * TimeSpan::TICKS_PER_MILLISECOND;
}

// This check lets the other methods rely on ticks being non-negative and inside the calendar, for
// example when they use a plain remainder to get the time of day.
DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(checkedTicks(ticks)), kind_(kind) {}

DateTime DateTime::systemUtcNow() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const auto ticks = std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(sinceEpoch);
    return DateTime(UNIX_EPOCH_TICKS + ticks.count(), DateTimeKind::Utc);
}

bool DateTime::isLeapYear(int year) { return leap(year); }

int DateTime::daysInMonth(int year, int month) {
    if (month < 1 || month > 12) {
        throw std::out_of_range("DateTime month out of range");
    }
    const int* table = leap(year) ? DAYS_TO_MONTH_366 : DAYS_TO_MONTH_365;
    return table[month] - table[month - 1];
}

int DateTime::year() const { return civilFromTicks(ticks_).year; }
int DateTime::month() const { return civilFromTicks(ticks_).month; }
int DateTime::day() const { return civilFromTicks(ticks_).day; }
int DateTime::dayOfYear() const { return civilFromTicks(ticks_).dayOfYear + 1; }

// Sunday is 0 and Saturday 6, so the first day of the calendar gives (0 + 1) % 7 = 1.
int DateTime::dayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<int>((ticks_ / TICKS_PER_DAY + 1) % 7);
}

DateTime DateTime::date() const { return DateTime(ticks_ - ticks_ % TICKS_PER_DAY, kind_); }

DateTime DateTime::addTicks(std::int64_t ticks) const {
    std::int64_t result = 0;
    // Signed overflow is undefined, so it is caught here before the constructor can check the
    // range.
    if (__builtin_add_overflow(ticks_, ticks, &result)) {
        throw std::out_of_range("DateTime outside 0001-01-01..9999-12-31");
    }
    return DateTime(result, kind_);
}

DateTime DateTime::addMilliseconds(double milliseconds) const {
    return addTicks(roundedTicks(milliseconds, TimeSpan::TICKS_PER_MILLISECOND));
}
DateTime DateTime::addSeconds(double seconds) const { return addTicks(roundedTicks(seconds, TICKS_PER_SECOND)); }
DateTime DateTime::addMinutes(double minutes) const {
    return addTicks(roundedTicks(minutes, TimeSpan::TICKS_PER_MINUTE));
}
DateTime DateTime::addHours(double hours) const { return addTicks(roundedTicks(hours, TimeSpan::TICKS_PER_HOUR)); }
DateTime DateTime::addDays(double days) const { return addTicks(roundedTicks(days, TICKS_PER_DAY)); }

DateTime DateTime::addMonths(int months) const {
    // The limit of 10,000 years is wider than the calendar, so it refuses nothing valid, and it
    // keeps the int sums below from overflowing.
    if (months < -120'000 || months > 120'000) {
        throw std::out_of_range("DateTime outside 0001-01-01..9999-12-31");
    }
    const DateParts parts = civilFromTicks(ticks_);
    const int index = parts.month - 1 + months;
    int year = parts.year;
    int month = 0;
    if (index >= 0) {
        month = index % 12 + 1;
        year += index / 12;
    } else {
        // Division toward zero needs shifting for negative indexes. One month before January is
        // index -1, which gives month 12 and year -12 / 12 = -1; index -12 gives month 1, also one
        // year back.
        month = 12 + (index + 1) % 12;
        year += (index - 11) / 12;
    }
    if (year < 1 || year > 9999) {
        throw std::out_of_range("DateTime outside 0001-01-01..9999-12-31");
    }
    const int lastDay = daysInMonth(year, month);
    // A day the target month lacks becomes its last day: 31 January plus one month is 29 February
    // in 2024. Going back a month then gives 29 January, so the steps do not always cancel out.
    const int day = parts.day > lastDay ? lastDay : parts.day;
    return DateTime(daysFromCivil(year, month, day) * TICKS_PER_DAY + ticks_ % TICKS_PER_DAY, kind_);
}

DateTime DateTime::addYears(int years) const {
    if (years < -10'000 || years > 10'000) {
        throw std::out_of_range("DateTime outside 0001-01-01..9999-12-31");
    }
    // 29 February plus one year becomes 28 February through the same rule. The limit above keeps
    // the product inside what addMonths accepts.
    return addMonths(years * 12);
}

DateTime operator-(const DateTime& a, TimeSpan span) {
    // The smallest 64-bit value has no positive counterpart, so negating it would overflow.
    if (span.ticks() == INT64_MIN) {
        throw std::out_of_range("DateTime outside 0001-01-01..9999-12-31");
    }
    return a.addTicks(-span.ticks());
}

DateTime DateTime::toUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) {
        return *this;
    }
    // An Unspecified value is taken as local here, but as UTC in toLocalTime, so sending one
    // through both does not bring back the same clock time unless the zone's offset is zero.
    return DateTime(clampTicks(ticks_ - offsetForLocal(ticks_) * TICKS_PER_SECOND), DateTimeKind::Utc);
}

DateTime DateTime::toLocalTime() const {
    if (kind_ == DateTimeKind::Local) {
        return *this;
    }
    return DateTime(clampTicks(ticks_ + offsetAtUtc(ticks_) * TICKS_PER_SECOND), DateTimeKind::Local);
}

// Seven digits show every tick, so nothing is lost; toString stops at milliseconds. parse accepts
// either separator.
std::string DateTime::toRoundTripString() const { return formatWith(*this, 'T', 7); }

std::string DateTime::toString() const { return formatWith(*this, ' ', 3); }

// Malformed text gives an empty result, not an exception. Spaces around the text are ignored, the
// time and the suffix are optional, and anything left over makes the whole text invalid.
std::optional<DateTime> DateTime::parse(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    Reader in(text);
    int year = 0;
    int month = 0;
    int day = 0;
    if (!in.digits(4, year) || !in.take('-') || !in.digits(2, month) || !in.take('-') || !in.digits(2, day)) {
        return std::nullopt;
    }
    // daysInMonth throws for a bad month, so the month must be tested first. Four digits cannot
    // exceed 9999, so only year 0000 needs refusing.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month)) {
        return std::nullopt;
    }
    std::int64_t ticks = daysFromCivil(year, month, day) * TICKS_PER_DAY;

    if (in.take('T') || in.take(' ')) {
        int hour = 0;
        int minute = 0;
        int second = 0;
        if (!in.digits(2, hour) || !in.take(':') || !in.digits(2, minute) || !in.take(':') ||
            !in.digits(2, second) || hour > 23 || minute > 59 || second > 59) {
            return std::nullopt;
        }
        ticks += hour * TimeSpan::TICKS_PER_HOUR + minute * TimeSpan::TICKS_PER_MINUTE + second * TICKS_PER_SECOND;
        if (in.take('.')) {
            std::int64_t fraction = 0;
            int count = 0;
            int digit = 0;
            while (in.peekDigit()) {
                if (count == 7) {
                    return std::nullopt;  // finer than a tick
                }
                in.digits(1, digit);
                fraction = fraction * 10 + digit;
                ++count;
            }
            if (count == 0) {
                return std::nullopt;
            }
            // Pads the digits to seven places so that they count ticks: .5 becomes 5,000,000.
            for (int i = count; i < 7; ++i) {
                fraction *= 10;
            }
            ticks += fraction;
        }
    }

    if (in.take('Z')) {
        return in.atEnd() ? std::optional<DateTime>(DateTime(ticks, DateTimeKind::Utc)) : std::nullopt;
    }
    const bool plus = in.take('+');
    if (!plus && !in.take('-')) {
        return in.atEnd() ? std::optional<DateTime>(DateTime(ticks, DateTimeKind::Unspecified)) : std::nullopt;
    }
    int offsetHours = 0;
    int offsetMinutesPart = 0;
    if (!in.digits(2, offsetHours) || !in.take(':') || !in.digits(2, offsetMinutesPart) || !in.atEnd() ||
        offsetHours > 14 || offsetMinutesPart > 59) {
        return std::nullopt;
    }
    const int writtenMinutes = (plus ? 1 : -1) * (offsetHours * 60 + offsetMinutesPart);
    // The zone's own offset for this wall time: the text names this very
    // local time, which is kept exactly (so the extremes round-trip too).
    if (writtenMinutes == offsetMinutes(offsetForLocal(ticks))) {
        return DateTime(ticks, DateTimeKind::Local);
    }
    // The text was written with another offset, so its instant is kept and its clock time changes.
    // 12:00+05:00 is 07:00 UTC, which is then shown in this system's zone.
    const std::int64_t utc = clampTicks(ticks - writtenMinutes * TimeSpan::TICKS_PER_MINUTE);
    return DateTime(utc, DateTimeKind::Utc).toLocalTime();
}

std::ostream& operator<<(std::ostream& out, const DateTime& value) { return out << value.toString(); }

}  // namespace base
