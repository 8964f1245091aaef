// One happy hour: a named boost between two wall-clock times. The times are
// read as the device's local time (18:00 means 18:00 on every device), so
// every question takes the local "now" from the caller.
#pragma once

#include <string>
#include <vector>

#include "base/DateTime.h"
#include "base/LocaleFormat.h"
#include "base/TimeSpan.h"

struct HappyHour {
    std::string id;  // the boost's tag, "2x_XP" for example
    base::DateTime start;
    base::DateTime end;

    // Built from seconds since 1970-01-01 00:00 (wall-clock), clamped to the calendar.
    static HappyHour fromSeconds(std::string id, long long startSeconds, long long endSeconds);

    bool expired(const base::DateTime& now) const { return now >= end; }
    bool active(const base::DateTime& now) const { return now >= start && !expired(now); }
    // The tag with every "_" as " ", then "!": "2x_XP" reads "2x XP!".
    std::string desc() const;
    // "6:00 PM - 7:00 PM" (or "18:00 - 19:00"): the two times in the language's clock.
    std::string timestamp(const base::LocaleFormat& forms) const;
    // Zero once expired; otherwise the time to the end (active) or to the start,
    // as hours, minutes and seconds with whole days dropped.
    base::TimeSpan countdown(const base::DateTime& now) const;
};

// The time of day of `time` in the language's clock ("6:00 PM", "18:00").
std::string clockText(const base::DateTime& time, const base::LocaleFormat& forms);

// The happy hours sorted by start (equal starts keep their order).
void sortByStart(std::vector<HappyHour>& hours);
// True at the first happy hour with exactly this id that is active now.
bool anyActive(const std::vector<HappyHour>& hours, const std::string& id, const base::DateTime& now);
// The first active happy hour, or null.
const HappyHour* firstActive(const std::vector<HappyHour>& hours, const base::DateTime& now);
// The happy hours that start on the calendar day of `day`, in list order.
std::vector<const HappyHour*> startingOn(const std::vector<HappyHour>& hours, const base::DateTime& day);
