/*
 * Pins down a time span held as a whole number of ticks of 100 nanoseconds. The tests go from
 * building spans out of units, through totals, signed components and arithmetic, to the text form.
 * Results outside the 64-bit tick range must throw, not wrap around.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "base/TimeSpan.h"

using base::TimeSpan;

TEST(TimeSpanTest, FromUnitsRoundsToTicks) {
    struct Case {
        TimeSpan span;
        std::int64_t ticks;
    };
    // One millisecond is 10,000 ticks, so 1.5 ms gives 15,000, and 1.6e-7 s is 1.6 ticks and
    // rounds to 2. Three arguments mean hours, minutes and seconds; five start with days and end
    // with milliseconds, so the 1, 2, 3, 4, 5 case is 93,784.005 s.
    const Case cases[] = {
        {TimeSpan::fromMilliseconds(1.5), 15'000},
        {TimeSpan::fromSeconds(0.4), 4'000'000},
        {TimeSpan::fromSeconds(-2.25), -22'500'000},
        {TimeSpan::fromSeconds(1e-8), 0},              // below half a tick
        {TimeSpan::fromSeconds(1.6e-7), 2},            // nearest tick
        {TimeSpan::fromMinutes(1.5), 900'000'000},
        {TimeSpan::fromHours(4), 144'000'000'000},
        {TimeSpan::fromDays(1), 864'000'000'000},
        {TimeSpan(1, 30, 0), 54'000'000'000},
        {TimeSpan(1, 2, 3, 4, 5), 937'840'050'000},
        {TimeSpan(0, -90, 0), -54'000'000'000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.span.ticks(), c.ticks) << c.span.toString();
    }
    EXPECT_THROW(TimeSpan::fromDays(1e20), std::overflow_error);
    EXPECT_THROW(TimeSpan::fromSeconds(std::numeric_limits<double>::infinity()), std::overflow_error);
    EXPECT_THROW(TimeSpan::fromSeconds(std::nan("")), std::invalid_argument);
}

TEST(TimeSpanTest, TotalsAndSignedComponents) {
    const TimeSpan span = TimeSpan(1, 2, 3, 4, 500);
    EXPECT_DOUBLE_EQ(span.totalHours(), 26 + 3 / 60.0 + 4.5 / 3600.0);
    EXPECT_DOUBLE_EQ(TimeSpan::fromHours(36).totalDays(), 1.5);
    EXPECT_DOUBLE_EQ(TimeSpan::fromMinutes(3).totalSeconds(), 180.0);
    EXPECT_DOUBLE_EQ(TimeSpan::fromSeconds(90).totalMinutes(), 1.5);
    EXPECT_EQ(span.days(), 1);
    EXPECT_EQ(span.hours(), 2);
    EXPECT_EQ(span.minutes(), 3);
    EXPECT_EQ(span.seconds(), 4);
    EXPECT_EQ(span.milliseconds(), 500);
    // Each component carries the sign of the whole: minus 90 minutes splits into -1 hour and -30
    // minutes, not -2 hours and +30.
    const TimeSpan negative = -TimeSpan::fromMinutes(90);
    EXPECT_EQ(negative.hours(), -1);
    EXPECT_EQ(negative.minutes(), -30);
    EXPECT_EQ(negative.duration(), TimeSpan::fromMinutes(90));
}

TEST(TimeSpanTest, ArithmeticAndOverflow) {
    TimeSpan span = TimeSpan::fromHours(4);
    span -= TimeSpan::fromMinutes(30);
    span += TimeSpan::fromSeconds(15);
    EXPECT_EQ(span, TimeSpan(3, 30, 15));
    EXPECT_LT(TimeSpan::zero(), span);
    EXPECT_THROW(TimeSpan::maxValue() + TimeSpan(1), std::overflow_error);
    EXPECT_THROW(TimeSpan::minValue() - TimeSpan(1), std::overflow_error);
    // In two's complement the lowest value has a magnitude one larger than the highest, so it has
    // no negation.
    EXPECT_THROW(-TimeSpan::minValue(), std::overflow_error);
    EXPECT_THROW(TimeSpan(2'000'000'000, 0, 0, 0), std::overflow_error);
}

TEST(TimeSpanTest, Text) {
    EXPECT_EQ(TimeSpan::zero().toString(), "00:00:00");
    EXPECT_EQ(TimeSpan(3, 30, 15).toString(), "03:30:15");
    // Days appear, followed by a dot, when there are any, and a fraction is written with all seven
    // tick digits.
    EXPECT_EQ(TimeSpan(2, 1, 0, 0, 250).toString(), "2.01:00:00.2500000");
    EXPECT_EQ((-TimeSpan::fromSeconds(1.5)).toString(), "-00:00:01.5000000");
    EXPECT_EQ(TimeSpan::minValue().toString(), "-10675199.02:48:05.4775808");
}
