#include "table/RoundInFlight.h"

#include "base/Log.h"
#include "base/NumberFormat.h"
#include "engine/core/Preferences.h"
#include "storage/GameSession.h"
#include "storage/Player.h"

std::optional<base::Decimal> RoundInFlight::pending() {
    return halvorn::storage::Account::roundInFlight();
}

base::Decimal RoundInFlight::refundOnce(halvorn::storage::Player& player) {
    bool& checked = halvorn::storage::GameSession::current().roundInFlightChecked;
    if (checked) return {};
    checked = true;
    const base::Decimal refunded = refund(player);
    // The rewards of a level-up whose window the stop took away.
    halvorn::storage::Account(player).payAllOwed();
    return refunded;
}

base::Decimal RoundInFlight::refund(halvorn::storage::Player& player) {
    const halvorn::storage::Account::Credited refunded = halvorn::storage::Account(player).refundRoundInFlight();
    return refunded.added + refunded.notAdded;
}
