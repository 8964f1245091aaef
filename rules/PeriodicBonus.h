// The free bonus every few hours: how much the next collection pays (three
// times as much at every fifth), how many pips of the row towards the Mega
// Bonus are lit, whether the wait is over and how the rest of it reads.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "base/DateTime.h"

class PeriodicBonus {
public:
    static constexpr int PIPS = 5;
    static constexpr int MEGA_MULTIPLIER = 3;

    // The collection after `collected` earlier ones is a Mega Bonus (the 5th, 10th, ...).
    static bool isMega(int collected);
    // What that collection pays from the base amount, doubled while a double-bonus hour runs.
    static std::int32_t amount(int collected, std::int32_t baseCredits, bool doubled = false);
    // Lit pips: while the bonus waits, one per collection since the last Mega
    // Bonus; once ready, all five when the next one is the Mega Bonus.
    static int pips(int collected, bool ready);
    // Ready once strictly more than `intervalSeconds` have passed since `last`.
    static bool isReady(const base::DateTime& last, const base::DateTime& now, std::int32_t intervalSeconds);
    // The wait left as H:MM:SS, the hours without whole days. A clock set back
    // shows more than the interval.
    static std::string remainingText(const base::DateTime& last, const base::DateTime& now,
                                     std::int32_t intervalSeconds);

    // The three credit packages the collect panel offers beside the bonus, as
    // indices into a table of `count`: 1, 2, 3 for a player who never bought
    // (the last purchase " "), else the two below and the one above the last
    // purchase's number, kept inside the table. None when that number is not
    // a digit.
    static std::optional<std::array<int, 3>> panelPackages(const std::string& lastPurchase, int count);
};
