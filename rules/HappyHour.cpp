/*
 * Turns second counts into wall-clock windows, words them for display and finds which are running
 * at a given moment. Both ends go through one clamped conversion, so they compare directly with
 * each other and with a local now. The list queries scan in stored order, and sorting first makes
 * that order chronological.
 */
#include "rules/HappyHour.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr long long TICKS_PER_SECOND = base::TimeSpan::TICKS_PER_SECOND;

base::DateTime wallClockAt(long long seconds) {
    // Seconds outside the calendar would overflow the ticks: they stand at its ends.
    const long long lowest = -base::DateTime::UNIX_EPOCH_TICKS / TICKS_PER_SECOND;
    const long long highest = (base::DateTime::MAX_TICKS - base::DateTime::UNIX_EPOCH_TICKS) / TICKS_PER_SECOND;
    const long long clamped = std::clamp(seconds, lowest, highest);
    // No zone offset is added to the seconds, so 64800 gives 18:00 whatever the device's time
    // zone.
    return base::DateTime(base::DateTime::UNIX_EPOCH_TICKS + clamped * TICKS_PER_SECOND, base::DateTimeKind::Local);
}

}  // namespace

HappyHour HappyHour::fromSeconds(std::string id, long long startSeconds, long long endSeconds) {
    return {std::move(id), wallClockAt(startSeconds), wallClockAt(endSeconds)};
}

std::string HappyHour::desc() const {
    std::string text = id;
    std::replace(text.begin(), text.end(), '_', ' ');
    return text + "!";
}

std::string clockText(const base::DateTime& time, const base::LocaleFormat& forms) {
    return forms.timeOfDay(time.hour(), time.minute());
}

std::string HappyHour::timestamp(const base::LocaleFormat& forms) const {
    return clockText(start, forms) + " - " + clockText(end, forms);
}

base::TimeSpan HappyHour::countdown(const base::DateTime& now) const {
    if (expired(now)) return base::TimeSpan::zero();
    const base::TimeSpan left = active(now) ? end - now : start - now;
    // The remainder drops whole days: 26 hours left gives 2 hours, and exactly 24 gives zero
    // although the window has not expired.
    return base::TimeSpan(left.ticks() % base::TimeSpan::TICKS_PER_DAY);
}

void sortByStart(std::vector<HappyHour>& hours) {
    std::stable_sort(hours.begin(), hours.end(), [](const HappyHour& a, const HappyHour& b) { return a.start < b.start; });
}

bool anyActive(const std::vector<HappyHour>& hours, const std::string& id, const base::DateTime& now) {
    return std::any_of(hours.begin(), hours.end(), [&](const HappyHour& h) { return h.id == id && h.active(now); });
}

// The result points into the caller's vector, so sorting or growing that vector afterwards can
// leave it on another entry or dangling.
const HappyHour* firstActive(const std::vector<HappyHour>& hours, const base::DateTime& now) {
    for (const HappyHour& h : hours)
        if (h.active(now)) return &h;
    return nullptr;
}

std::vector<const HappyHour*> startingOn(const std::vector<HappyHour>& hours, const base::DateTime& day) {
    std::vector<const HappyHour*> found;
    // Day numbers repeat every year, so the year must match too. A window begun yesterday and
    // still running is left out.
    for (const HappyHour& h : hours)
        if (h.start.year() == day.year() && h.start.dayOfYear() == day.dayOfYear()) found.push_back(&h);
    return found;
}
