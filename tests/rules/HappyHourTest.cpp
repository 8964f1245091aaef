/*
 * Checks timed bonus periods: building them from stored seconds, their display texts, whether they
 * are active or expired at a given moment, and the countdown. The current time is passed into each
 * query, so the results don't depend on when the tests run. The last test puts several periods in
 * one list, sorts it by start and then asks which tags are active and which periods begin on a
 * day.
 */
#include "rules/HappyHour.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using base::DateTime;
using base::DateTimeKind;

DateTime local(int y, int mo, int d, int h, int mi = 0, int s = 0) {
    return DateTime(y, mo, d, h, mi, s, DateTimeKind::Local);
}

// Counts the wall-clock fields from the Unix epoch with no time zone shift, so 18:00 goes in as
// 18:00 and has to come back as 18:00 local time.
long long secondsAt(int y, int mo, int d, int h, int mi = 0) {
    return (DateTime(y, mo, d, h, mi, 0).ticks() - DateTime::UNIX_EPOCH_TICKS) / base::TimeSpan::TICKS_PER_SECOND;
}

TEST(HappyHour, StoredSecondsAreWallClockTimes) {
    const HappyHour h = HappyHour::fromSeconds("2x_XP", secondsAt(2027, 1, 1, 18), secondsAt(2027, 1, 1, 20));
    EXPECT_EQ(h.start, local(2027, 1, 1, 18));
    EXPECT_EQ(h.start.hour(), 18);
    EXPECT_EQ(h.desc(), "2x XP!");
    const HappyHour bonus{"2x_Bonus_Collect", {}, {}};
    EXPECT_EQ(bonus.desc(), "2x Bonus Collect!");
}

TEST(HappyHour, TimestampShowsTwelveHourTimes) {
    struct Case {
        int hour, minute;
        const char* text;
    };
    // Hours 0 and 12 both show as 12, told apart only by AM and PM, and the hour carries no
    // leading zero.
    for (const Case& c : std::vector<Case>{{0, 5, "12:05 AM"}, {9, 0, "9:00 AM"}, {12, 0, "12:00 PM"},
                                           {18, 30, "6:30 PM"}, {23, 59, "11:59 PM"}}) {
        EXPECT_EQ(clockText(local(2027, 3, 4, c.hour, c.minute), base::LocaleFormat::of("en")), c.text);
    }
    const HappyHour h{"2x_XP", local(2027, 1, 1, 18), local(2027, 1, 1, 20)};
    EXPECT_EQ(h.timestamp(base::LocaleFormat::of("en")), "6:00 PM - 8:00 PM");
}

TEST(HappyHour, ActiveFromItsStartUntilItsEnd) {
    // The start belongs to the period and the end does not: 18:00:00 is active, 19:59:59 still is,
    // and 20:00:00 is already expired. Before the start it is neither.
    const HappyHour h{"2x_XP", local(2027, 1, 1, 18), local(2027, 1, 1, 20)};
    struct Case {
        DateTime now;
        bool active, expired;
    };
    for (const Case& c : std::vector<Case>{{local(2027, 1, 1, 17, 59, 59), false, false},
                                           {local(2027, 1, 1, 18), true, false},
                                           {local(2027, 1, 1, 19, 59, 59), true, false},
                                           {local(2027, 1, 1, 20), false, true}}) {
        SCOPED_TRACE(c.now.toString());
        EXPECT_EQ(h.active(c.now), c.active);
        EXPECT_EQ(h.expired(c.now), c.expired);
    }
    // One whose end is not after its start is never active.
    const HappyHour backwards{"2x_XP", local(2027, 1, 1, 20), local(2027, 1, 1, 18)};
    for (int hour : {17, 18, 19, 20, 21}) EXPECT_FALSE(backwards.active(local(2027, 1, 1, hour)));
}

TEST(HappyHour, CountdownDropsWholeDays) {
    const HappyHour tomorrow{"2x_XP", local(2027, 1, 2, 18), local(2027, 1, 2, 20)};
    // From 15:30 the day before: 26.5 hours to its start, shown as 2:30:00.
    EXPECT_EQ(tomorrow.countdown(local(2027, 1, 1, 15, 30)), base::TimeSpan(2, 30, 0));
    // Once the period runs, the countdown aims at its end, so 19:00 leaves one hour until 20:00.
    // After the end it stays at zero instead of going negative.
    EXPECT_EQ(tomorrow.countdown(local(2027, 1, 2, 19)), base::TimeSpan(1, 0, 0));
    EXPECT_EQ(tomorrow.countdown(local(2027, 1, 2, 21)), base::TimeSpan::zero());
}

TEST(HappyHour, ASameTagAnswersWhileAnyOfItsHoursIsActive) {
    std::vector<HappyHour> hours = {{"2x_XP", local(2027, 1, 2, 18), local(2027, 1, 2, 20)},
                                    {"2x_XP", local(2027, 1, 1, 10), local(2027, 1, 1, 11)},
                                    {"2x_Bonus_Collect", local(2027, 1, 2, 17), local(2027, 1, 2, 19)}};
    // At 18:30 two periods are active. Sorted by start, the one from 17:00 comes before the one
    // from 18:00, which is why firstActive gives the bonus tag although it was listed last.
    sortByStart(hours);
    EXPECT_EQ(hours.front().start, local(2027, 1, 1, 10));
    const DateTime evening = local(2027, 1, 2, 18, 30);
    EXPECT_TRUE(anyActive(hours, "2x_XP", evening)) << "one expired, one active";
    EXPECT_FALSE(anyActive(hours, "2x_xp", evening)) << "the tag is matched exactly";
    ASSERT_NE(firstActive(hours, evening), nullptr);
    EXPECT_EQ(firstActive(hours, evening)->id, "2x_Bonus_Collect");
    // Only the date counts here: midnight finds the periods starting at 17:00 and 18:00 that day.
    EXPECT_EQ(startingOn(hours, local(2027, 1, 2, 0)).size(), 2u);
    EXPECT_EQ(startingOn(hours, local(2028, 1, 2, 0)).size(), 0u) << "the same day of another year";
}

}  // namespace
