// The player's secondary goods and profile: coins, keys, powerups, scrapbooks,
// the profile name and avatar, the tournament count and the date of the last
// more-games bonus. Owned by the player record and saved with it.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "base/DateTime.h"
#include "storage/JsonDictionary.h"

namespace halvorn::storage {

class PlayerProperties {
public:
    static constexpr std::string_view last_more_games_key = "last_more_games";

    // Sets the initial values, then the new-player values when `isPlayerNew`,
    // otherwise what the preferences hold.
    explicit PlayerProperties(bool isPlayerNew);

    // Writes every field to the preferences and flushes them.
    void Save();

    // The name a new player starts with; shown in the player's language until they choose one.
    static constexpr const char* DEFAULT_PROFILE_NAME = "Player";
    const std::string& profile_name() const { return profile_name_; }
    // A different name is saved at once; the same name writes nothing.
    void set_profile_name(std::string name);

    std::int64_t GetPowerupTotalQuantity() const;

    int LifetimeTournaments() const { return lifetimeTournaments_; }
    void setLifetimeTournaments(int count) { lifetimeTournaments_ = count; }
    const Json& Scrapbooks() const { return scrapbooks_; }

    int coins = 10;
    int keys = 10;
    std::map<std::string, int> powerups;  // powerup id to count
    int profile_avatar_id = 1;
    base::DateTime last_more_games_bonus;

private:
    void load();

    Json scrapbooks_ = Json::object();  // scrapbook id to an object of values; written, never read back
    std::string profile_name_ = "default";
    int lifetimeTournaments_ = 0;
};

}  // namespace halvorn::storage
