// The record of a round whose stakes were charged but whose returns were not
// yet credited. It is written in the same preferences flush that charges the
// stakes and removed in the same flush that credits the returns, so a process
// stopped in between leaves it behind; the next start refunds the stakes once.
#pragma once

#include <optional>

#include "base/Decimal.h"

namespace halvorn::storage {
class Player;
}

class RoundInFlight {
public:
    static constexpr const char* PREF_KEY = "table_round_in_flight";

    // Marks the charged stakes; the caller's save flushes it with the charge.
    static void record(const base::Decimal& chargedStakes);
    // Forgets the round; the caller's save flushes it with the credit.
    static void clear();
    // The charged stakes of an unsettled round, if one is recorded.
    static std::optional<base::Decimal> pending();
    // Once per game session, at the first start with a player: refund().
    static base::Decimal refundOnce(halvorn::storage::Player& player);
    // Credits the stakes of a recorded round back, logs it, clears the record
    // and saves. The refunded amount (0 when there was nothing to refund).
    static base::Decimal refund(halvorn::storage::Player& player);
};
