// What a finished leaderboard period pays the player for a final rank of 20 or
// better: a board's base prize times a factor for the rank. "all_time" never
// finishes and pays nothing.
#pragma once

#include <cstdint>
#include <string_view>

class LeaderboardPrize {
public:
    static constexpr int BEST_PAID_RANK = 20;
    static constexpr std::int64_t HOURLY_BASE = 2'000;
    static constexpr std::int64_t DAILY_BASE = 10'000;
    static constexpr std::int64_t WEEKLY_BASE = 50'000;

    // The factor of a rank: 10 for 1st, 6 for 2nd, 4 for 3rd, 2 for 4th to
    // 10th, 1 for 11th to 20th, 0 below.
    static int rankFactor(int rank);
    // Credits for finishing a period of `board` at `rank`; 0 when nothing is paid.
    static std::int64_t credits(std::string_view board, int rank);
};
