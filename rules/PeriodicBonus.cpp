/*
 * Works out the recurring bonus from values the caller supplies: the number of earlier
 * collections, the time of the last one and the interval. The payout and the pip row both follow
 * that count in cycles of five, while readiness and the remaining text measure the same wait.
 * Nothing is stored between calls.
 */
#include "rules/PeriodicBonus.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

bool PeriodicBonus::isMega(int collected) { return collected != 0 && (collected + 1) % PIPS == 0; }

std::int32_t PeriodicBonus::amount(int collected, std::int32_t baseCredits, bool doubled) {
    // Both boosts multiply: a base of 500 with 4 collected pays 1500, or 3000 when doubled.
    std::int32_t credits = baseCredits * (isMega(collected) ? MEGA_MULTIPLIER : 1);
    if (doubled) credits *= 2;
    return credits;
}

int PeriodicBonus::pips(int collected, bool ready) {
    const int step = ((collected % PIPS) + PIPS) % PIPS;
    if (ready && step == PIPS - 1) return PIPS;
    return step;
}

bool PeriodicBonus::isReady(const base::DateTime& last, const base::DateTime& now, std::int32_t intervalSeconds) {
    // Widening before the product keeps it from overflowing 32 bits. At exactly the interval this
    // is still false, while the text already reads 0:00:00.
    return (now - last).ticks() > static_cast<std::int64_t>(intervalSeconds) * base::TimeSpan::TICKS_PER_SECOND;
}

std::string PeriodicBonus::remainingText(const base::DateTime& last, const base::DateTime& now,
                                         std::int32_t intervalSeconds) {
    const std::int64_t left =
        (last - now).ticks() + static_cast<std::int64_t>(intervalSeconds) * base::TimeSpan::TICKS_PER_SECOND;
    // A negative span reads as its parts with the sign in front, as a clock
    // that ran past the end would show it.
    const bool negative = left < 0;
    const std::int64_t ticks = negative ? -left : left;
    const auto hours = static_cast<int>(ticks / base::TimeSpan::TICKS_PER_HOUR % 24);
    const auto minutes = static_cast<int>(ticks / base::TimeSpan::TICKS_PER_MINUTE % 60);
    const auto seconds = static_cast<int>(ticks / base::TimeSpan::TICKS_PER_SECOND % 60);
    char text[32];
    std::snprintf(text, sizeof text, "%s%d:%02d:%02d", negative ? "-" : "", hours, minutes, seconds);
    return text;
}

std::optional<std::array<int, 3>> PeriodicBonus::panelPackages(const std::string& lastPurchase, int count) {
    if (lastPurchase == " ") return std::array<int, 3>{1, 2, 3};
    if (lastPurchase.empty()) return std::nullopt;
    const char last = lastPurchase.back();
    if (last < '0' || last > '9') return std::nullopt;
    // With count 8, a last digit of 3 gives 2, 3, 4; a 7 is held at 6 and gives 4, 5, 6.
    const int c = std::max(std::min(last - '0' + 1, count - 2), 0);
    return std::array<int, 3>{std::max(c - 2, 0), std::max(c - 1, 0), c};
}
