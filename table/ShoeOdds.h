// The exact odds of the six spots for the cards left in the table's shoe, beside those of
// a full shoe, settled with the table's tuned payouts: worked out again only when the
// cards left (or the payouts) have changed, so a window or the driver may ask every frame.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "rules/BaccaratOdds.h"
#include "rules/Shoe.h"

class ShoeOdds {
public:
    struct Spot {
        double probability = 0;  // that the spot wins (a Tie for the Tie spot)
        double returned = 0;     // credits back per credit staked, the stake included
    };
    using Spots = std::array<Spot, BET_CHOICES_NUMBER>;

    // The odds of the cards left in `shoe`; nothing when too few are left to deal a round.
    static const std::optional<Spots>& ofShoe(const Shoe& shoe);
    // The odds of a full shoe of Shoe::NUM_DECKS decks.
    static const Spots& fullShoe();

    static Spots spotsOf(const BaccaratOdds& odds, const TablePayouts& payouts);
};
