/*
 * Keeps the stakes of an unsettled round as decimal text under one preferences key and gives them
 * back to the player. The key's presence is the whole state: pending() reads it, and refund()
 * credits the amount and removes it.
 */
#include "table/RoundInFlight.h"

#include "base/Log.h"
#include "base/NumberFormat.h"
#include "engine/core/Preferences.h"
#include "storage/Player.h"

// The round's stakes agree with the credits they were charged from.
static_assert(std::string_view(RoundInFlight::PREF_KEY) == halvorn::storage::Player::KEYS_THAT_AGREE_WITH_CREDITS[2]);

void RoundInFlight::record(const base::Decimal& chargedStakes) {
    engine::Prefs::setString(PREF_KEY, chargedStakes.toString());
}

void RoundInFlight::clear() {
    if (engine::Prefs::hasKey(PREF_KEY)) engine::Prefs::deleteKey(PREF_KEY);
}

std::optional<base::Decimal> RoundInFlight::pending() {
    if (!engine::Prefs::hasKey(PREF_KEY)) return std::nullopt;
    const std::string text = engine::Prefs::getString(PREF_KEY);
    std::optional<base::Decimal> amount = base::Decimal::parse(text);
    // An unreadable record gives 0 rather than nullopt, so refund() still goes on to clear it;
    // otherwise the same warning would return at the next start.
    if (!amount) {
        base::Log::warning("RoundInFlight :: unreadable charged stakes \"" + text + "\", nothing refunded");
        return base::Decimal();
    }
    return amount;
}

base::Decimal RoundInFlight::refundOnce(halvorn::storage::Player& player) {
    if (checked_) return {};
    // Set before looking for a record, so a first call that finds none also uses up the session's
    // one check.
    checked_ = true;
    return refund(player);
}

base::Decimal RoundInFlight::refund(halvorn::storage::Player& player) {
    const std::optional<base::Decimal> stakes = pending();
    if (!stakes) return {};
    // No round stakes more than the most a player can hold.
    const base::Decimal refund = halvorn::storage::Player::boundValue(*stakes);
    player.AddCredits(refund);
    // Cleared before the save, so that the credit and the removal are saved together.
    clear();
    player.SaveState();
    base::Log::info("Baccarat :: Refunded " + base::formatNumber(refund, "#,##0") +
                    " credits staked on a round that did not finish");
    return refund;
}
