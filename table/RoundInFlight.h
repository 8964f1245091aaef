// The record of a round whose stakes were charged but whose returns were not
// yet credited. The account writes it in the same preferences flush that
// charges the stakes and removes it in the same flush that credits the
// returns (storage/Account.h), so a process stopped in between leaves it
// behind; the next start refunds the stakes once.
#pragma once

#include <optional>

#include "base/Decimal.h"
#include "storage/Account.h"

namespace halvorn::storage {
class Player;
}

class RoundInFlight {
public:
    static constexpr const char* PREF_KEY = halvorn::storage::Account::ROUND_IN_FLIGHT_PREF;

    // The charged stakes of an unsettled round, if one is recorded.
    static std::optional<base::Decimal> pending();
    // Once per game session, at the first start with a player: refund(), then
    // the rewards a level-up still owes are paid.
    static base::Decimal refundOnce(halvorn::storage::Player& player);
    // Credits the stakes of a recorded round back, logs it, clears the record
    // and saves. The refunded amount (0 when there was nothing to refund).
    static base::Decimal refund(halvorn::storage::Player& player);
};
