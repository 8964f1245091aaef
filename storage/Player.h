// The one record of the person playing: credits, experience and level, purchase
// history, bonus bookkeeping, coupon dates and a few flags, kept in the
// preferences under keys beginning with "player_". Credits and experience are
// exact decimals from zero to their ceilings (base/Credits.h).
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "base/Credits.h"
#include "base/DateTime.h"
#include "base/Decimal.h"
#include "storage/PlayerProperties.h"

namespace halvorn::storage {

class Player {
public:
    using PurchaseLogTable = std::map<float, int>;                // price to number of purchases
    using StatsTable = std::map<std::string, base::Decimal, std::less<>>;  // stat name to value

    // The dates already stand as for a new player, taken from the engine's wall clock.
    Player();

    // The keys that agree with the credits: the purchases counted and the
    // transactions consumed (what the credits already hold) and the stakes of
    // a round in flight (what they were charged). A damaged file that may have
    // lost the credits gives these up too: a refund or a purchase granted
    // again is then measured against nothing it agrees with.
    static constexpr std::string_view CREDITS_KEY = "player_credits";
    static constexpr std::array<std::string_view, 3> KEYS_THAT_AGREE_WITH_CREDITS = {
        "player_num_purchase", "store_consumed_transactions", "table_round_in_flight"};

    // Loads the player from the preferences, or creates a new one when none is
    // stored; then creates the properties and saves everything. Also loads the
    // player's level into the level table.
    //
    // While the preferences file cannot be reached (locked by another program,
    // an unreadable folder) it does neither: an absent record there may only be
    // one that could not be read, and a new player saved now would be written
    // over it once the file is reached. The record then stays unreachable,
    // nothing is saved, and a later call tries the file again. True once the
    // record is loaded or created.
    bool Initialize();
    // False after an Initialize that could not reach the preferences file, until
    // one that could.
    bool reachable() const { return !unreachable_; }
    // True once Initialize has loaded or created the record.
    bool loaded() const { return loaded_; }
    // Writes every field, then the properties, and flushes the preferences.
    // Refused (with a log line) while the record is unreachable.
    void SaveState();

    const base::Decimal& credits() const { return credits_; }
    // The record's arithmetic of credits: a negative amount takes credits; the
    // result is never below zero, and never past base::MAX_CREDITS: what would
    // pass it is not added (logged) and returned. The game changes credits
    // only through the Account (storage/Account.h), which saves each change
    // with what must agree with it.
    base::Decimal AddCredits(const base::Decimal& amount);
    // A starting balance (tools, test set-ups), within 0 and base::MAX_CREDITS.
    // Play changes the credits only through the Account (storage/Account.h).
    void SetCredits(const base::Decimal& amount) { credits_ = boundValue(amount); }
    // The value within 0 to base::MAX_CREDITS (the same as base::MAX_EXPERIENCE).
    static base::Decimal boundValue(const base::Decimal& value) {
        return value < 0 ? base::Decimal(0) : value > base::MAX_CREDITS ? base::MAX_CREDITS : value;
    }
    base::Decimal GetMinimumBet() const { return 100; }

    const base::Decimal& experience() const { return experience_; }
    void setExperience(const base::Decimal& value) { experience_ = boundValue(value); }

    float TotalPurchase() const { return total_purchased; }
    int NumPurchase() const { return num_purchase; }
    int TotalRevenue() const { return totalRevenue; }
    float LastPurchasePrice() const { return lastPurchasePrice; }
    const std::string& MaxItemPurchased() const { return max_item_purchased; }
    const PurchaseLogTable& PurchaseLog() const { return purchase_log; }
    int LifetimePlays() const { return lifetimePlays; }
    StatsTable& PLAYER_STATS() { return playerStats; }
    const StatsTable& PLAYER_STATS() const { return playerStats; }
    void setPLAYER_STATS(StatsTable stats) { playerStats = std::move(stats); }
    // Null until Initialize has run.
    PlayerProperties* Properties() const { return properties_.get(); }
    void setProperties(std::unique_ptr<PlayerProperties> properties) { properties_ = std::move(properties); }

    std::string id = " ";
    std::string uuid;
    std::string support = "00-00-00";
    base::DateTime created_at;
    std::string playerBucket;
    base::DateTime last_daily_credits;  // when the periodic bonus was last collected
    int clientCreated = 0;
    int level = 1;
    int no_ads = 1;
    int lifetimePlays = 0;
    int bonuses_collected = 0;
    base::DateTime last_coupon;
    std::string fresh_player_coupon = " ";
    base::DateTime last_fresh_player_coupon;
    std::string last_used_coupon;
    base::DateTime last_purchase;
    // The last package bought; a single space means never bought anything.
    std::string max_item_purchased = " ";
    PurchaseLogTable purchase_log;
    float total_purchased = 0.f;  // money spent, in currency units
    int num_purchase = 0;
    int totalRevenue = 0;  // money spent, in hundredths
    float lastPurchasePrice = 0.f;
    StatsTable playerStats;
    int levelGift = 0;

private:
    friend class Account;

    void createNew();
    void load();

    base::Decimal credits_;
    base::Decimal experience_;
    // Rewards of a level-up not yet paid (the level's reward, the level-5
    // gift); saved with the level they belong to.
    base::Decimal levelRewardOwed_;
    base::Decimal levelGiftOwed_;
    std::unique_ptr<PlayerProperties> properties_;
    bool unreachable_ = false;
    bool loaded_ = false;
};

}  // namespace halvorn::storage
