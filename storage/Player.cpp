#include "storage/Player.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <optional>
#include <string_view>
#include <variant>

#include "storage/DeviceIdPlugin.h"
#include "base/Log.h"
#include "base/Random.h"
#include "engine/core/Engine.h"
#include "engine/core/Preferences.h"
#include "engine/core/WallClock.h"
#include "rules/Economy.h"
#include "storage/FlatJsonObject.h"
#include "storage/JsonDictionary.h"
#include "storage/TextNumbers.h"
#include "storage/GameSession.h"

namespace halvorn::storage {

namespace {

using engine::Prefs;

// The "nothing yet" text of the id, coupon and last-package fields. Kept as a
// string object: assigning the one-character literal trips a false -Wrestrict
// in GCC 12 at -O3.
const std::string SINGLE_SPACE = " ";

// The running engine's wall clock, which tests and the headless driver may set;
// with no engine (tools, benchmarks) a clock that follows the system.
base::DateTime utcNow() {
    return engine::Engine::exists() ? engine::Engine::current().wallClock().utcNow() : engine::WallClock().utcNow();
}

// An A/B group drawn once: 1 to 10 uniformly, "B" above 5.
std::string drawBucket() {
    return base::Random::shared().nextInt(1, 11) > 5 ? "B" : "A";
}

base::DateTime minimumDate() { return base::DateTime::minValue().specifyKind(base::DateTimeKind::Utc); }

// A decimal stored as text; an older integer preference under the same key,
// or a number stored with the floating type (as another tool may write it), is
// read too. Never below zero. Anything else reads as 0 and its text is kept
// under `key` + "_unreadable": the next save writes the key afresh, and what
// the player had must not go with it.
base::Decimal loadDecimal(std::string_view key) {
    const auto stored = Prefs::value(key);
    if (!stored) {
        return 0;
    }
    std::string text;
    std::optional<base::Decimal> value;
    if (const auto* number = std::get_if<int>(&*stored)) {
        value = base::Decimal(*number);
    } else if (const auto* real = std::get_if<float>(&*stored)) {
        // A float's shortest text is the number it holds, with no binary tail.
        text = std::isfinite(*real) ? floatText(*real) : std::to_string(*real);
        value = std::isfinite(*real) ? base::Decimal::parse(text) : std::nullopt;
        if (value) {
            base::Log::warning("Player :: " + std::string(key) +
                               " is stored as a floating number; it reads as " + text);
        }
    } else {
        text = std::get<std::string>(*stored);
        if (text.empty()) {
            return 0;
        }
        value = base::Decimal::parse(text);
    }
    if (!value) {
        const std::string aside = std::string(key) + "_unreadable";
        base::Log::warning("Player :: " + std::string(key) + " \"" + text +
                           "\" is no number; it reads as 0 and the text is kept under " + aside);
        Prefs::setString(aside, text);
        return 0;
    }
    if (value->isNegative()) {
        base::Log::warning("Player :: " + std::string(key) + " " + value->toString() +
                           " is below zero; it reads as 0");
    }
    return Player::boundValue(*value);
}

// A date stored as text; `fallback` (the value the record already has) when
// the text is absent or no date.
base::DateTime loadDate(std::string_view key, const base::DateTime& fallback) {
    if (!Prefs::hasKey(key)) {
        return fallback;
    }
    const std::string text = Prefs::getString(key, "");
    if (const auto value = base::DateTime::parse(text)) {
        return *value;
    }
    base::Log::warning("Player :: " + std::string(key) + " \"" + text + "\" is no date; it reads as " +
                       fallback.toRoundTripString());
    return fallback;
}

Player::PurchaseLogTable loadPurchaseLog() {
    Player::PurchaseLogTable log;
    for (const FlatJsonEntry& entry : loadFlatJsonPreference("player_purchase_log", "Player")) {
        const auto price = parseFloat(entry.key);
        const auto count = entry.text ? parseInt32(*entry.text) : Parsed<std::int32_t>(ErrorKind::InvalidCastError);
        if (std::holds_alternative<float>(price) && std::holds_alternative<std::int32_t>(count)) {
            log[std::get<float>(price)] = std::get<std::int32_t>(count);
        } else {
            base::Log::warning("Player :: purchase log entry \"" + entry.key + "\" is no price and count; it is skipped");
        }
    }
    return log;
}

Player::StatsTable loadStats() {
    Player::StatsTable stats;
    for (const FlatJsonEntry& entry : loadFlatJsonPreference("player_stats", "Player")) {
        const auto value = entry.text ? base::Decimal::parse(*entry.text) : std::nullopt;
        if (value) {
            stats[entry.key] = *value;
        } else {
            base::Log::warning("Player :: stat \"" + entry.key + "\" is no number; it is skipped");
        }
    }
    return stats;
}

std::string purchaseLogText(const Player::PurchaseLogTable& log) {
    Json object = Json::object();
    for (const auto& [price, count] : log) {
        object[floatText(price)] = count;
    }
    return object.dump();
}

// Written by hand so that each value keeps its exact decimal text.
std::string statsText(const Player::StatsTable& stats) {
    std::string text = "{";
    for (const auto& [name, value] : stats) {
        if (text.size() > 1) {
            text += ',';
        }
        text += jsonQuoted(name);
        text += ':';
        text += value.toString();
    }
    text += '}';
    return text;
}

// The creation marker. Stored under another type (a text "1", a float) it still
// says a record exists: reading it as absent would overwrite that record with
// a new player.
int clientCreatedMarker() {
    constexpr std::string_view KEY = "player_client_created";
    if (!Prefs::hasKey(KEY)) {
        return 0;
    }
    constexpr int NOT_AN_INT = std::numeric_limits<int>::min();
    if (const int value = Prefs::getInt(KEY, NOT_AN_INT); value != NOT_AN_INT) {
        return value;
    }
    const std::string text = Prefs::getString(KEY, "");
    const auto parsed = parseInt32(text);
    const float asFloat = Prefs::getFloat(KEY, 0.f);
    const int value = std::holds_alternative<std::int32_t>(parsed) ? std::get<std::int32_t>(parsed)
                      : asFloat >= 1.f                               ? 1
                                                                     : 0;
    base::Log::warning("Player :: player_client_created is not stored as an integer; it reads as " +
                       std::to_string(value));
    return value;
}

}  // namespace

Player::Player() {
    const base::DateTime now = utcNow();
    created_at = now;
    last_daily_credits = minimumDate();
    last_coupon = now.addSeconds(-259200);
    last_fresh_player_coupon = now.addSeconds(-1209600);
    last_purchase = now.addSeconds(-172800);
}

void Player::createNew() {
    const base::DateTime now = utcNow();
    if (GameSession* session = GameSession::running()) session->economy().setLevel(1);
    id = SINGLE_SPACE;
    uuid = std::string(DeviceIdPlugin::GetDeviceId());
    support = "00-00-00";
    credits_ = boundValue(static_cast<std::int64_t>(Economy::initialCredits));
    experience_ = 0;
    created_at = now;
    playerBucket = drawBucket();
    last_daily_credits = minimumDate();
    clientCreated = 1;
    level = 1;
    no_ads = 1;
    lifetimePlays = 0;
    bonuses_collected = 0;
    last_coupon = now.addSeconds(-259200);
    fresh_player_coupon = SINGLE_SPACE;
    last_fresh_player_coupon = now.addSeconds(-1209600);
    last_used_coupon.clear();
    last_purchase = now.addSeconds(-172800);
    max_item_purchased = SINGLE_SPACE;
    purchase_log.clear();
    total_purchased = 0.f;
    num_purchase = 0;
    totalRevenue = 0;
    lastPurchasePrice = 0.f;
    playerStats.clear();
    levelGift = 0;
    levelRewardOwed_ = 0;
    levelGiftOwed_ = 0;
}

void Player::load() {
    id = Prefs::getString("player_id", "");
    uuid = Prefs::getString("player_uuid", "");
    support = Prefs::getString("player_support", "00-00-00");
    credits_ = loadDecimal("player_credits");
    experience_ = loadDecimal("player_experience");
    created_at = loadDate("player_created_at", created_at);
    playerBucket = Prefs::hasKey("player_bucket") ? Prefs::getString("player_bucket", "") : drawBucket();
    last_daily_credits = loadDate("player_last_daily_credits", last_daily_credits);
    // Loaded, the record exists, also when its marker was lost with a damaged file.
    clientCreated = std::max(1, clientCreatedMarker());
    level = Prefs::getInt("player_level", 0);
    if (level < 1) {
        // The level table loads level 1 for anything lower; the record says the same.
        base::Log::warning("Player :: stored level " + std::to_string(level) + " is below 1; the player is at level 1");
        level = 1;
    }
    no_ads = Prefs::getInt("player_no_ads", 1);
    lifetimePlays = Prefs::getInt("player_lifetime_plays", 0);
    bonuses_collected = Prefs::getInt("player_bonuses_collected", 0);
    last_purchase = loadDate("player_last_purchase", last_purchase);
    max_item_purchased = Prefs::getString("player_max_item_purchased", "");
    purchase_log = loadPurchaseLog();
    total_purchased = Prefs::getFloat("player_total_purchased", 0.f);
    num_purchase = Prefs::getInt("player_num_purchase", 0);
    totalRevenue = Prefs::getInt("player_total_revenue", 0);
    lastPurchasePrice = Prefs::getFloat("player_last_purchase_price", 0.f);
    playerStats = loadStats();
    levelGift = Prefs::getInt("player_levelGift", 0);
    levelRewardOwed_ = loadDecimal("player_level_reward_owed");
    levelGiftOwed_ = loadDecimal("player_level_gift_owed");
    if (GameSession* session = GameSession::running()) session->economy().setLevel(level);
}

bool Player::Initialize() {
    if (!Prefs::reach()) {
        if (!unreachable_) {
            base::Log::error("Player :: the preferences file cannot be read; no player is loaded or "
                             "created, and nothing is saved until it can be");
        }
        unreachable_ = true;
        return false;
    }
    unreachable_ = false;
    Prefs::keepOnlyWith({KEYS_THAT_AGREE_WITH_CREDITS[0], KEYS_THAT_AGREE_WITH_CREDITS[1],
                         KEYS_THAT_AGREE_WITH_CREDITS[2]},
                        {CREDITS_KEY});
    // A record whose marker was lost with a damaged file, while its credits
    // still read, is still the player's record.
    const bool markerLost = Prefs::mayHaveLost("player_client_created") && Prefs::hasKey("player_credits");
    const bool isNew = clientCreatedMarker() <= 0 && !markerLost;
    if (isNew) {
        createNew();
    } else {
        load();
    }
    properties_ = std::make_unique<PlayerProperties>(isNew);
    loaded_ = true;
    SaveState();
    return true;
}

void Player::SaveState() {
    if (unreachable_) {
        base::Log::error("Player :: not saved: the record was never read from the preferences file");
        return;
    }
    Prefs::setString("player_id", id);
    Prefs::setString("player_uuid", uuid);
    Prefs::setString("player_support", support);
    Prefs::setString("player_credits", credits_.toString());
    Prefs::setString("player_experience", experience_.toString());
    Prefs::setString("player_created_at", created_at.toRoundTripString());
    Prefs::setString("player_bucket", playerBucket);
    Prefs::setString("player_last_daily_credits", last_daily_credits.toRoundTripString());
    Prefs::setInt("player_client_created", clientCreated);
    Prefs::setInt("player_level", level);
    Prefs::setInt("player_no_ads", no_ads);
    Prefs::setInt("player_lifetime_plays", lifetimePlays);
    Prefs::setInt("player_bonuses_collected", bonuses_collected);
    Prefs::setString("player_last_coupon", last_coupon.toRoundTripString());
    Prefs::setString("player_fresh_coupon", fresh_player_coupon);
    Prefs::setString("player_last_fresh_coupon", last_fresh_player_coupon.toRoundTripString());
    Prefs::setString("player_last_used_coupon", last_used_coupon);
    Prefs::setString("player_last_purchase", last_purchase.toRoundTripString());
    Prefs::setString("player_max_item_purchased", max_item_purchased);
    Prefs::setString("player_purchase_log", purchaseLogText(purchase_log));
    Prefs::setFloat("player_total_purchased", total_purchased);
    Prefs::setInt("player_num_purchase", num_purchase);
    Prefs::setInt("player_total_revenue", totalRevenue);
    Prefs::setFloat("player_last_purchase_price", lastPurchasePrice);
    Prefs::setString("player_stats", statsText(playerStats));
    Prefs::setInt("player_levelGift", levelGift);
    Prefs::setString("player_level_reward_owed", levelRewardOwed_.toString());
    Prefs::setString("player_level_gift_owed", levelGiftOwed_.toString());
    // No flush here: the properties' save below flushes the record and the
    // properties in one commit (one disk sync instead of two, and never a
    // stored record without its properties). Should the properties fail, the
    // flush after them still writes the record.
    if (properties_) {
        try {
            properties_->Save();
        } catch (const std::exception& failure) {
            base::Log::error(std::string("Player :: WARNING exception while saving player properties : ") +
                             failure.what() + ", (no stack trace)");
        }
    }
    Prefs::save();
}

base::Decimal Player::AddCredits(const base::Decimal& amount) {
    // Clamped first, so that no amount can overflow the sum.
    const base::Decimal step = std::clamp(amount, -base::MAX_CREDITS, base::MAX_CREDITS);
    const base::Decimal sum = credits_ + step;
    const base::Decimal notAdded = sum > base::MAX_CREDITS ? amount - (base::MAX_CREDITS - credits_) : base::Decimal(0);
    if (!notAdded.isZero())
        base::Log::warning("Player :: credits stop at their ceiling of " + base::MAX_CREDITS.toString() + "; " +
                           notAdded.toString() + " more were not added");
    credits_ = boundValue(sum);
    return notAdded;
}

}  // namespace halvorn::storage
