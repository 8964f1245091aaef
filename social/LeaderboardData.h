// One leaderboard: its name ("hourly", "daily", "weekly", "all_time"), the
// player's score in the current period, and the generated opponents in index
// order.
#pragma once

#include <string>
#include <vector>

#include "base/Decimal.h"
#include "social/LeaderboardPlayer.h"

class LeaderboardData {
public:
    explicit LeaderboardData(std::string name, base::Decimal userCredits = 0)
        : name(std::move(name)), userCredits(userCredits) {}

    // Simulates `minuteCount` more minutes (never past the period's end); answers
    // whether the period has ended, after awarding it.
    bool update(int minuteCount);

    std::string name;
    base::Decimal userCredits;
    std::vector<LeaderboardPlayer> players;
};
