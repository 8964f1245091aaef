// The betting state of the table as plain data: the chip value chosen, the
// stakes on the six spots and the last round's, their totals, the shortcuts'
// flags, and the limits that the player's credits set on them. The table
// component owns one and shows it; tests can check it without a scene.
#pragma once

#include <array>
#include <cstdint>

#include "base/Decimal.h"
#include "rules/HandRules.h"
#include "rules/Settlement.h"

struct TableBets {
    // Chip i is worth CHIP_DENOMINATIONS[i] x 100 credits and unlocks at level i.
    static constexpr std::array<std::int32_t, 7> CHIP_DENOMINATIONS = {1, 5, 10, 50, 100, 250, 500};
    // The least a stake or a side stake can be, and the credits under which,
    // with nothing staked, every spot tap shows the out-of-credits message.
    static constexpr std::int64_t MIN_BET = 100;

    base::Decimal bet = 100;              // what one tap on a spot adds
    base::Decimal lastSelectedBet = 100;  // the chip chosen last, restored after a clear
    std::array<base::Decimal, 7> betSetpoints{};
    std::array<base::Decimal, 7> sideBetSetpoints{};
    Stakes playerBetAmount{};    // this round's stakes by spot number
    Stakes playerRebetAmount{};  // the last round's, for rebet
    base::Decimal totalBet;
    base::Decimal prevTotalBet;
    base::Decimal betsOnTable;  // totalBet less the side stake
    base::Decimal sideBet;      // the side stake being chosen
    bool playerIsMaxBetting = false;
    bool showMaxBetSet = false;
    bool prevMaxBet = false;
    bool playerRebetOrDblOrComb = false;
    bool isShowingRebet = false;
    bool isBettingDisabled = false;
    bool isClearSideBet = false;
    bool isDelayOver = true;  // the double waits a moment after some taps

    static base::Decimal chipValue(int chip) { return base::Decimal(CHIP_DENOMINATIONS[chip]) * 100; }
    // Bet all stakes the credits, at least 10, rounded down to a multiple of 10.
    static base::Decimal maxBet(const base::Decimal& credits);

    const base::Decimal& sideStake() const { return playerBetAmount[BET_CHOICE_SIDEBET]; }
    base::Decimal rebetTotal() const;
    // Player and Banker exclude each other: a stake on one keeps the other's spot closed.
    bool isExcluded(int spot) const;
    // True when `amount` more on a main spot would take the stakes, less the
    // side stake, above the credits.
    bool exceeds(const base::Decimal& credits, const base::Decimal& amount) const;
    // What the credits leave for the side stake.
    base::Decimal sideBetRoom(const base::Decimal& credits) const { return credits - totalBet + sideStake(); }
    // The double is greyed when doubling would pass the credits or nothing is staked.
    bool doubleGreyed(const base::Decimal& credits) const { return totalBet * 2 > credits || totalBet <= 0; }

    // Every stake to 0, and the total.
    void dropAllStakes();
    // A new betting phase: this round's stakes become the ones to rebet.
    void keepForRebet();
};
