/*
 * Pins down a date type that holds a tick count from 0001-01-01 plus a kind (Utc, Local or
 * Unspecified): its text forms, zone conversion, calendar fields and range-checked arithmetic.
 * Equality between two values looks at the ticks and not the kind, so tests that care about the
 * kind check it separately. Tests whose results depend on the local zone hold a ZoneGuard for as
 * long as they convert or parse, because TZ is state shared by the whole process.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <stdexcept>
#include <string>

#include "base/DateTime.h"

using base::DateTime;
using base::DateTimeKind;
using base::TimeSpan;

namespace {

// Sets the process time zone for one test and restores it after.
class ZoneGuard {
public:
    explicit ZoneGuard(const char* zone) {
        const char* previous = std::getenv("TZ");
        hadPrevious_ = previous != nullptr;
        if (hadPrevious_) {
            // The text is copied because the pointer from getenv may no longer be valid once
            // setenv changes the variable.
            previous_ = previous;
        }
        setenv("TZ", zone, 1);
        // Makes the C library read TZ again; changing the variable alone need not affect later
        // local time conversions.
        tzset();
    }
    ~ZoneGuard() {
        // An unset TZ and an empty one mean different things, so a variable that was absent is
        // removed again, not set to empty text.
        if (hadPrevious_) {
            setenv("TZ", previous_.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    // A copy would restore the zone a second time, possibly while another guard is active.
    ZoneGuard(const ZoneGuard&) = delete;
    ZoneGuard& operator=(const ZoneGuard&) = delete;

private:
    bool hadPrevious_ = false;
    std::string previous_;
};

// POSIX rules, so the tests need no zone database.
constexpr const char* NEW_YORK = "EST5EDT,M3.2.0,M11.1.0";
// POSIX offsets are what must be added to local time to reach UTC, so CET-1 lies one hour ahead of
// UTC and EST5 five hours behind. M3.5.0 is the last Sunday in March, and /3 moves the autumn
// switch to 03:00 from the default 02:00.
constexpr const char* BERLIN = "CET-1CEST,M3.5.0,M10.5.0/3";

}  // namespace

TEST(DateTimeTest, RoundTripTextKeepsTicksAndKind) {
    struct Case {
        DateTime value;
        const char* text;
    };
    // A tick is 100 ns, hence seven fraction digits. In the last case 123 ms is 1,230,000 ticks,
    // and 4567 more make 1,234,567, printed as .1234567. The suffix carries the kind: Z for Utc,
    // nothing for Unspecified.
    const Case cases[] = {
        {DateTime::minValue(), "0001-01-01T00:00:00.0000000"},
        {DateTime::maxValue(), "9999-12-31T23:59:59.9999999"},
        {DateTime(0, DateTimeKind::Utc), "0001-01-01T00:00:00.0000000Z"},
        {DateTime(DateTime::MAX_TICKS, DateTimeKind::Utc), "9999-12-31T23:59:59.9999999Z"},
        {DateTime(2013, 6, 1, 6, 0, 0, DateTimeKind::Utc), "2013-06-01T06:00:00.0000000Z"},
        {DateTime(2024, 2, 29, 23, 59, 58, 123).addTicks(4567), "2024-02-29T23:59:58.1234567"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.toRoundTripString(), c.text);
        const auto parsed = DateTime::parse(c.text);
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(parsed->ticks(), c.value.ticks()) << c.text;
        EXPECT_EQ(parsed->kind(), c.value.kind()) << c.text;
    }
}

TEST(DateTimeTest, LocalExtremesRoundTripInZonesEitherSideOfUtc) {
    // The named zones start with local mean time (offsets with seconds) where a zone database is present.
    for (const char* zone : {NEW_YORK, BERLIN, "Europe/Berlin", "America/New_York", "Asia/Kolkata"}) {
        // Declared inside the loop so that each zone is undone before the next one is set.
        ZoneGuard guard(zone);
        // At the extremes the matching UTC instant can lie outside the range: local midnight on
        // 0001-01-01 at +01:00 would be an hour before the first tick. Parsing must still give
        // back the same local ticks.
        for (const DateTime value : {DateTime(0, DateTimeKind::Local), DateTime(DateTime::MAX_TICKS, DateTimeKind::Local),
                                     DateTime(2024, 7, 1, 8, 30, 0, DateTimeKind::Local)}) {
            const std::string text = value.toRoundTripString();
            const auto parsed = DateTime::parse(text);
            ASSERT_TRUE(parsed.has_value()) << zone << ' ' << text;
            EXPECT_EQ(parsed->ticks(), value.ticks()) << zone << ' ' << text;
            EXPECT_EQ(parsed->kind(), DateTimeKind::Local) << zone << ' ' << text;
        }
        // Converting the extremes clamps instead of failing.
        EXPECT_NO_THROW(DateTime::minValue().toUniversalTime());
        EXPECT_NO_THROW(DateTime::minValue().toLocalTime());
        EXPECT_NO_THROW(DateTime::maxValue().toUniversalTime());
        EXPECT_NO_THROW(DateTime::maxValue().toLocalTime());
    }
    // Berlin is ahead of UTC, so both conversions below run over an edge: the local minimum would
    // drop below zero ticks, and the UTC maximum would pass MAX_TICKS.
    ZoneGuard guard(BERLIN);
    EXPECT_EQ(DateTime(0, DateTimeKind::Local).toUniversalTime().ticks(), 0);
    EXPECT_EQ(DateTime(DateTime::MAX_TICKS, DateTimeKind::Utc).toLocalTime().ticks(), DateTime::MAX_TICKS);
}

TEST(DateTimeTest, UtcAndLocalConversion) {
    ZoneGuard guard(NEW_YORK);
    struct Case {
        DateTime utc;
        int localHour;
        const char* localText;
    };
    // July is daylight time, four hours behind UTC (12 to 8), and January is standard time, five
    // behind (12 to 7). The third case steps back over midnight into a leap day: 02:00 on 1 March
    // less five hours is 21:00 on 29 February.
    const Case cases[] = {
        {DateTime(2024, 7, 1, 12, 0, 0, DateTimeKind::Utc), 8, "2024-07-01T08:00:00.0000000-04:00"},
        {DateTime(2024, 1, 15, 12, 0, 0, DateTimeKind::Utc), 7, "2024-01-15T07:00:00.0000000-05:00"},
        {DateTime(2024, 3, 1, 2, 0, 0, DateTimeKind::Utc), 21, "2024-02-29T21:00:00.0000000-05:00"},
    };
    for (const auto& c : cases) {
        const DateTime local = c.utc.toLocalTime();
        EXPECT_EQ(local.kind(), DateTimeKind::Local);
        EXPECT_EQ(local.hour(), c.localHour);
        EXPECT_EQ(local.toRoundTripString(), c.localText);
        const DateTime back = local.toUniversalTime();
        EXPECT_EQ(back.kind(), DateTimeKind::Utc);
        EXPECT_EQ(back, c.utc);
        // Converting to the kind a value already has must not shift it a second time.
        EXPECT_EQ(local.toLocalTime().ticks(), local.ticks());
        EXPECT_EQ(c.utc.toUniversalTime().ticks(), c.utc.ticks());
    }
    // An unspecified time counts as local when going to UTC.
    EXPECT_EQ(DateTime(2024, 7, 1, 8, 0, 0).toUniversalTime().hour(), 12);
}

TEST(DateTimeTest, ParseConvertsOffsetsAndZ) {
    ZoneGuard guard(NEW_YORK);
    const auto utc = DateTime::parse("2024-07-01T12:00:00Z");
    ASSERT_TRUE(utc.has_value());
    EXPECT_EQ(utc->kind(), DateTimeKind::Utc);
    EXPECT_EQ(*utc, DateTime(2024, 7, 1, 12, 0, 0));

    // Another zone's offset becomes this machine's local time.
    const auto foreign = DateTime::parse("2024-07-01T14:00:00+02:00");
    ASSERT_TRUE(foreign.has_value());
    EXPECT_EQ(foreign->kind(), DateTimeKind::Local);
    // 14:00 at +02:00 is 12:00 UTC, which is 08:00 in New York in July.
    EXPECT_EQ(*foreign, DateTime(2024, 7, 1, 8, 0, 0));

    struct Accepted {
        const char* text;
        DateTime expected;
        DateTimeKind kind;
    };
    // Without a suffix the kind stays Unspecified, and a date alone means midnight. Outer blanks
    // are ignored, a space may replace the T, and a fraction is read by place value, so .5 is 500
    // ms. The -05:00 case equals New York's own January offset, which leaves the clock time as
    // written.
    const Accepted accepted[] = {
        {"2024-01-01", DateTime(2024, 1, 1), DateTimeKind::Unspecified},
        {"2024-01-01T12:34:56", DateTime(2024, 1, 1, 12, 34, 56), DateTimeKind::Unspecified},
        {"  2024-01-01T12:34:56.5Z ", DateTime(2024, 1, 1, 12, 34, 56, 500), DateTimeKind::Utc},
        {"2024-01-01 12:34:56.250", DateTime(2024, 1, 1, 12, 34, 56, 250), DateTimeKind::Unspecified},
        {"2024-01-01T00:00:00-05:00", DateTime(2024, 1, 1), DateTimeKind::Local},
    };
    for (const auto& a : accepted) {
        const auto parsed = DateTime::parse(a.text);
        ASSERT_TRUE(parsed.has_value()) << a.text;
        EXPECT_EQ(*parsed, a.expected) << a.text;
        EXPECT_EQ(parsed->kind(), a.kind) << a.text;
    }
    // The log form reads back to the millisecond.
    const DateTime logged = DateTime(2024, 5, 6, 7, 8, 9, 10, DateTimeKind::Utc);
    EXPECT_EQ(logged.toString(), "2024-05-06 07:08:09.010Z");
    // Nothing is lost here because the value has no ticks below a whole millisecond.
    EXPECT_EQ(DateTime::parse(logged.toString()), logged);
}

TEST(DateTimeTest, ParseRejectsGarbage) {
    // Each field needs its full width and a real calendar value. Once a time is given its seconds
    // are required, a fraction has one to seven digits, and an offset needs its colon. Text left
    // over after a complete date or time also fails the parse.
    const char* bad[] = {"", "   ", "2024", "2024-1-01", "2024-13-01", "2024-00-10", "2024-02-30", "2023-02-29",
                         "0000-01-01", "2024-01-01T24:00:00", "2024-01-01T12:00", "2024-01-01T12:00:60",
                         "2024-01-01T12:60:00", "2024-01-01T12:00:00.", "2024-01-01T12:00:00.12345678",
                         "2024-01-01T12:00:00+15:00", "2024-01-01T12:00:00+0100", "2024-01-01T12:00:00+01:60",
                         "2024-01-01T12:00:00Zjunk", "2024-01-01x", "abcd-ef-gh", "2024-01-01T", "+2024-01-01",
                         "06/01/2013 06:00:00", "2024-01-01T1:00:00"};
    for (const char* text : bad) {
        EXPECT_FALSE(DateTime::parse(text).has_value()) << text;
    }
}

TEST(DateTimeTest, CalendarComponents) {
    struct Case {
        DateTime value;
        int year, month, day, dayOfWeek, dayOfYear;
    };
    // Days of the week count from Sunday as 0, and days of the year from 1. 29 February 2024 is
    // day 31 + 29 = 60; 1 March 1900 is also day 60, since 1900 has no leap day (31 + 28 + 1).
    const Case cases[] = {
        {DateTime::minValue(), 1, 1, 1, 1, 1},
        {DateTime::maxValue(), 9999, 12, 31, 5, 365},
        {DateTime(2024, 2, 29), 2024, 2, 29, 4, 60},
        {DateTime(2023, 12, 31), 2023, 12, 31, 0, 365},
        {DateTime(2000, 12, 31), 2000, 12, 31, 0, 366},
        {DateTime(1900, 3, 1), 1900, 3, 1, 4, 60},
        {DateTime(2013, 6, 1, 6, 0, 0), 2013, 6, 1, 6, 152},
        {DateTime(1600, 12, 31), 1600, 12, 31, 0, 366},
        {DateTime(2001, 1, 1), 2001, 1, 1, 1, 1},
    };
    for (const auto& c : cases) {
        const std::string text = c.value.toRoundTripString();
        EXPECT_EQ(c.value.year(), c.year) << text;
        EXPECT_EQ(c.value.month(), c.month) << text;
        EXPECT_EQ(c.value.day(), c.day) << text;
        EXPECT_EQ(c.value.dayOfWeek(), c.dayOfWeek) << text;
        EXPECT_EQ(c.value.dayOfYear(), c.dayOfYear) << text;
    }
    const DateTime t(2024, 5, 6, 7, 8, 9, 10, DateTimeKind::Utc);
    EXPECT_EQ(t.hour(), 7);
    EXPECT_EQ(t.minute(), 8);
    EXPECT_EQ(t.second(), 9);
    EXPECT_EQ(t.millisecond(), 10);
    EXPECT_EQ(t.date(), DateTime(2024, 5, 6));
    // Dropping the time of day keeps the kind.
    EXPECT_EQ(t.date().kind(), DateTimeKind::Utc);
    EXPECT_EQ(t.timeOfDay(), TimeSpan(0, 7, 8, 9, 10));
}

TEST(DateTimeTest, LeapYears) {
    struct Case {
        int year;
        bool leap;
    };
    // A century year is leap only when 400 divides it: 1900 and 2100 are not, 2000 and 2400 are.
    const Case cases[] = {{1900, false}, {2000, true}, {2023, false}, {2024, true}, {2100, false}, {2400, true}, {4, true}, {1, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(DateTime::isLeapYear(c.year), c.leap) << c.year;
        EXPECT_EQ(DateTime::daysInMonth(c.year, 2), c.leap ? 29 : 28) << c.year;
    }
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
    EXPECT_NO_THROW(DateTime(2024, 2, 29));
}

TEST(DateTimeTest, ConstructionRejectsBadComponents) {
    EXPECT_THROW(DateTime(0, 1, 1), std::out_of_range);
    EXPECT_THROW(DateTime(10000, 1, 1), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 13, 1), std::out_of_range);
    // The day is checked against the length of its own month, so 31 fails for April.
    EXPECT_THROW(DateTime(2024, 4, 31), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 1, 1, 24, 0, 0), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 1, 1, 0, 0, 0, 1000), std::out_of_range);
    // A single argument is a raw tick count, valid from 0 to MAX_TICKS inclusive.
    EXPECT_THROW(DateTime(-1), std::out_of_range);
    EXPECT_THROW(DateTime(DateTime::MAX_TICKS + 1), std::out_of_range);
}

TEST(DateTimeTest, AddMonthsClampsToTheEndOfTheMonth) {
    struct Case {
        DateTime start;
        int months;
        DateTime expected;
    };
    // The day is kept where the target month has it and otherwise cut to that month's last day: 31
    // January plus one month is 29 February in 2024 but 28 in 2023. Negative counts borrow from
    // the year, so 13 months before January 2024 is December 2022. The time of day is untouched.
    const Case cases[] = {
        {DateTime(2024, 1, 31), 1, DateTime(2024, 2, 29)},
        {DateTime(2023, 1, 31), 1, DateTime(2023, 2, 28)},
        {DateTime(2024, 3, 31), -1, DateTime(2024, 2, 29)},
        {DateTime(2024, 5, 31), 1, DateTime(2024, 6, 30)},
        {DateTime(2024, 12, 15), 1, DateTime(2025, 1, 15)},
        {DateTime(2024, 1, 15), -13, DateTime(2022, 12, 15)},
        {DateTime(2024, 1, 15), -12, DateTime(2023, 1, 15)},
        {DateTime(2024, 1, 15), 24, DateTime(2026, 1, 15)},
        {DateTime(2024, 8, 31, 13, 45, 0), 1, DateTime(2024, 9, 30, 13, 45, 0)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.start.addMonths(c.months), c.expected) << c.start << " + " << c.months;
    }
    // Years follow the same clamping: 29 February becomes 28 in 2025, but survives a jump of four
    // years to 2028.
    EXPECT_EQ(DateTime(2024, 2, 29).addYears(1), DateTime(2025, 2, 28));
    EXPECT_EQ(DateTime(2024, 2, 29).addYears(4), DateTime(2028, 2, 29));
    EXPECT_EQ(DateTime(2024, 1, 31, DateTimeKind::Utc).addMonths(1).kind(), DateTimeKind::Utc);
    EXPECT_THROW(DateTime::maxValue().addMonths(1), std::out_of_range);
    EXPECT_THROW(DateTime::minValue().addMonths(-1), std::out_of_range);
    EXPECT_THROW(DateTime::minValue().addYears(10000), std::out_of_range);
}

TEST(DateTimeTest, ArithmeticWithSpansAndLimits) {
    const DateTime start(2024, 2, 28, 22, 0, 0, DateTimeKind::Utc);
    const DateTime later = start + TimeSpan::fromHours(4);
    EXPECT_EQ(later, DateTime(2024, 2, 29, 2, 0, 0));
    EXPECT_EQ(later.kind(), DateTimeKind::Utc);
    EXPECT_EQ(later - start, TimeSpan::fromHours(4));
    EXPECT_EQ(start - later, -TimeSpan::fromHours(4));
    EXPECT_EQ(later - TimeSpan::fromHours(4), start);
    // One and a half days is 36 hours: 22:00 on the 28th becomes 22:00 on the 29th, then 10:00 on
    // 1 March.
    EXPECT_EQ(start.addDays(1.5), DateTime(2024, 3, 1, 10, 0, 0));
    EXPECT_EQ(start.addHours(-22).addMinutes(30).addSeconds(15).addMilliseconds(250),
              DateTime(2024, 2, 28, 0, 30, 15, 250));
    EXPECT_LT(start, later);
    EXPECT_EQ(DateTime::maxValue() - DateTime::minValue(), TimeSpan(DateTime::MAX_TICKS));
    EXPECT_THROW(DateTime::maxValue().addTicks(1), std::out_of_range);
    EXPECT_THROW(DateTime::minValue() - TimeSpan(1), std::out_of_range);
    // A count this large fits no integer, and casting such a double to one is undefined in C++, so
    // it has to be refused before any cast.
    EXPECT_THROW(DateTime::minValue().addDays(1e300), std::out_of_range);
    EXPECT_THROW(DateTime::maxValue() + TimeSpan::maxValue(), std::out_of_range);
}

TEST(DateTimeTest, SystemUtcNowIsUtcAndCurrent) {
    const DateTime now = DateTime::systemUtcNow();
    EXPECT_EQ(now.kind(), DateTimeKind::Utc);
    const auto unixSeconds = static_cast<std::int64_t>(std::time(nullptr));
    const auto ourSeconds = (now.ticks() - DateTime::UNIX_EPOCH_TICKS) / TimeSpan::TICKS_PER_SECOND;
    // The two clocks are read one after the other, and both values are cut to whole seconds, so a
    // small difference is allowed.
    EXPECT_LE(std::abs(ourSeconds - unixSeconds), 2);
}
