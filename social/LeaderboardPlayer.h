// One generated opponent of a leaderboard: its place on the board, the seed
// its generator starts from, and the credits it has earned over the minutes
// of the period simulated so far. Rebuilt from the seed, it earns the same
// credits minute by minute every time.
#pragma once

#include <cstdint>

#include "base/Random.h"

class LeaderboardPlayer {
public:
    LeaderboardPlayer(int index, std::int64_t seed);

    // Earns credits for `minuteCount` minutes of a period of `periodMinutes`
    // minutes whose whole-period score lies between the two thresholds.
    void GainCredits(int minuteCount, int lowThreshold, int highThreshold, int periodMinutes);

    int index_ = 0;
    std::int64_t seed = 0;
    base::Random random;
    int credits = 0;
    int minutes = 0;  // minutes of the period already simulated
};
