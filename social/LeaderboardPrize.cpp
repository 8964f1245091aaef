/*
 * Multiplies the board's base by the rank's factor, so 3rd on the daily board pays 10,000 * 4 =
 * 40,000; an unknown board or a rank outside 1 to 20 pays 0.
 */
#include "social/LeaderboardPrize.h"

int LeaderboardPrize::rankFactor(int rank) {
    if (rank < 1 || rank > BEST_PAID_RANK) return 0;
    if (rank == 1) return 10;
    if (rank == 2) return 6;
    if (rank == 3) return 4;
    if (rank <= 10) return 2;
    return 1;
}

std::int64_t LeaderboardPrize::credits(std::string_view board, int rank) {
    std::int64_t base = 0;
    if (board == "hourly") base = HOURLY_BASE;
    if (board == "daily") base = DAILY_BASE;
    if (board == "weekly") base = WEEKLY_BASE;
    return base * rankFactor(rank);
}
