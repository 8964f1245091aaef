/*
 * Holds the player's coins, keys, powerups and profile beside the main record, and keeps them in
 * the preferences. The constructor either sets a new player's starting values or reads the stored
 * ones, and writes nothing itself. Save puts the values into the preferences and flushes them;
 * Player::SaveState calls it after setting its own fields, so that one flush covers both.
 */
#include "storage/PlayerProperties.h"

#include <variant>

#include "base/Log.h"
#include "engine/core/Preferences.h"
#include "rules/Economy.h"
#include "storage/FlatJsonObject.h"
#include "storage/TextNumbers.h"

namespace halvorn::storage {

namespace {

const base::DateTime UNIX_TIME_ZERO(base::DateTime::UNIX_EPOCH_TICKS, base::DateTimeKind::Utc);

}  // namespace

// The date is set in the initialiser list because load() leaves it alone when the stored text is
// absent or no date.
PlayerProperties::PlayerProperties(bool isPlayerNew) : last_more_games_bonus(UNIX_TIME_ZERO) {
    if (isPlayerNew) {
        coins = Economy::initialCoins;
        keys = Economy::initialKeys;
        powerups.clear();
        scrapbooks_ = Json::object();
        profile_name_ = DEFAULT_PROFILE_NAME;
        profile_avatar_id = 0;
        lifetimeTournaments_ = 0;
        last_more_games_bonus = UNIX_TIME_ZERO;
    } else {
        load();
    }
}

void PlayerProperties::load() {
    using engine::Prefs;
    // A missing count reads as 0 for an existing player, not as the starting amount a new player
    // gets.
    coins = Prefs::getInt("player_coins", 0);
    keys = Prefs::getInt("player_keys", 0);
    powerups.clear();
    for (const FlatJsonEntry& entry : loadFlatJsonPreference("player_powerups", "PlayerProperties")) {
        // An entry without text is given an error result, so it takes the same warning path as
        // text that does not parse.
        const auto count = entry.text ? parseInt32(*entry.text) : Parsed<std::int32_t>(ErrorKind::InvalidCastError);
        if (const auto* value = std::get_if<std::int32_t>(&count)) {
            powerups[entry.key] = *value;
        } else {
            base::Log::warning("PlayerProperties :: powerup " + entry.key + " has no whole count; it is skipped");
        }
    }
    profile_name_ = Prefs::getString("player_profile_name", DEFAULT_PROFILE_NAME);
    profile_avatar_id = Prefs::getInt("player_profile_avatar_id", 0);
    lifetimeTournaments_ = Prefs::getInt("player_lifetime_tournaments", 0);
    if (Prefs::hasKey(last_more_games_key)) {
        const std::string text = Prefs::getString(last_more_games_key, "");
        if (const auto when = base::DateTime::parse(text)) {
            last_more_games_bonus = *when;
        } else {
            base::Log::warning("PlayerProperties :: last_more_games \"" + text + "\" is no date; it stays " +
                               last_more_games_bonus.toRoundTripString());
        }
    }
}

void PlayerProperties::Save() {
    using engine::Prefs;
    Prefs::setInt("player_coins", coins);
    Prefs::setInt("player_keys", keys);
    Json powerupObject = Json::object();
    for (const auto& [id, count] : powerups) {
        powerupObject[id] = count;
    }
    // The replace handler swaps invalid UTF-8 for the replacement character; the default handler
    // would throw and cut the save short before the later fields and the flush.
    Prefs::setString("player_powerups", powerupObject.dump(-1, ' ', false, Json::error_handler_t::replace));
    Prefs::setString("player_scrapbooks", scrapbooks_.dump(-1, ' ', false, Json::error_handler_t::replace));
    Prefs::setString("player_profile_name", profile_name_);
    Prefs::setInt("player_profile_avatar_id", profile_avatar_id);
    Prefs::setInt("player_lifetime_tournaments", lifetimeTournaments_);
    Prefs::setString(last_more_games_key, last_more_games_bonus.toRoundTripString());
    Prefs::save();
}

void PlayerProperties::set_profile_name(std::string name) {
    // An unchanged name returns early, which spares a full write and flush.
    if (name == profile_name_) {
        return;
    }
    profile_name_ = std::move(name);
    Save();
}

std::int64_t PlayerProperties::GetPowerupTotalQuantity() const {
    // Summed in 64 bits because the counts are read as 32-bit values: two of 2000000000 already
    // make 4000000000, past the 32-bit limit.
    std::int64_t total = 0;
    for (const auto& entry : powerups) {
        total += entry.second;
    }
    return total;
}

}  // namespace halvorn::storage
