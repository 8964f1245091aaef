/*
 * Does the arithmetic on the stakes by spot and their total. The owner must keep totalBet in step
 * with the spots, as it is used here without adding them up again.
 */
#include "table/TableBets.h"

#include <algorithm>

using base::Decimal;

// 805 credits give 800; 7 credits count as 10 and give 10.
Decimal TableBets::maxBet(const Decimal& credits) { return (std::max(credits, Decimal(10)) / 10).floor() * 10; }

Decimal TableBets::rebetTotal() const {
    Decimal sum;
    for (const Decimal& amount : playerRebetAmount) sum += amount;
    return sum;
}

bool TableBets::isExcluded(int spot) const {
    return (spot == BET_CHOICE_BANKER && playerBetAmount[BET_CHOICE_PLAYER] > 0) ||
           (spot == BET_CHOICE_PLAYER && playerBetAmount[BET_CHOICE_BANKER] > 0);
}

bool TableBets::exceeds(const Decimal& credits, const Decimal& amount) const {
    return credits < totalBet + amount - sideStake();
}

void TableBets::dropAllStakes() {
    totalBet = 0;
    for (Decimal& stake : playerBetAmount) stake = 0;
}

void TableBets::keepForRebet() {
    prevTotalBet = totalBet;
    for (int spot = 0; spot < BET_CHOICES_NUMBER; ++spot) {
        playerRebetAmount[spot] = playerBetAmount[spot];
        playerBetAmount[spot] = 0;
    }
    totalBet = 0;
    // The loop has already cleared the side stake, so this comes to 0.
    betsOnTable = 0 - sideStake();
}
