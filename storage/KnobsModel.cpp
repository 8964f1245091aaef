/*
 * Answers each tuning question by reading a named object of the loaded document and then one
 * setting in it, with the default passed at the call. Two configurations look in the preferences
 * first, through `overridableKnob`. Values are read afresh at each call; the model itself keeps
 * only the payout problem it last logged.
 */
#include "storage/KnobsModel.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/Log.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Preferences.h"
#include "engine/core/Settings.h"
#include "storage/StorageManager.h"

namespace halvorn::storage {

// A name that is absent, or whose value is not an object, gives an empty view, so a getter chained
// on it falls to its default without a null check.
JsonDictionary KnobsModel::knob(std::string_view name) const { return getData().getJsonDictionary(name); }

// A stored override replaces the shipped knob whole and is not merged with it: a stored
// {"enabled":true} hides the document's other settings for that knob, which then read as absent.
// Empty text, or text that is not an object, falls through to the document.
JsonDictionary KnobsModel::overridableKnob(std::string_view name) const {
    const auto& names = StorageManager::RequiredUpdatedKnobs;
    if (std::find(names.begin(), names.end(), name) != names.end()) {
        const std::string stored = engine::Prefs::getString(name, "");
        if (!stored.empty()) {
            auto read = engine::JsonReader::readOrdered(stored);
            if (read.value.is_object()) {
                return JsonDictionary(std::move(read.value));
            }
            base::Log::warning("KnobsModel :: the stored override of " + std::string(name) +
                               " is not a JSON object; the shipped value applies");
        }
    }
    return knob(name);
}

bool KnobsModel::isPlayerCardEnabled() const { return knob("playercard").getBool("enabled"); }

std::optional<Json> KnobsModel::getPlayerCardConfiguration() const { return knob("playercard").getList("values"); }

JsonDictionary KnobsModel::playerCardTier(int index) const {
    const auto tiers = getPlayerCardConfiguration();
    if (!tiers || index < 0 || static_cast<std::size_t>(index) >= tiers->size()) {
        base::Log::warning("KnobsModel :: no player-card tier " + std::to_string(index));
        return JsonDictionary();
    }
    // `tiers` is a local copy of the list, so the tier goes into a view with a document of its
    // own, which stays usable after the return.
    return JsonDictionary((*tiers)[static_cast<std::size_t>(index)]);
}

int KnobsModel::getPlayerCardAmountByIndex(int index) const { return playerCardTier(index).getInt("amount", 0); }

int KnobsModel::getPlayerCardBonusByIndex(int index) const { return playerCardTier(index).getInt("bonus", 0); }

// With amounts 10, 50 and 100, a total of 49.2 rounds up to 50 and gives level 2. The result is a
// count, so the tier last reached sits at index level - 1. A tier without an amount reads as 0.
int KnobsModel::getPlayerCardLevel(double totalPurchased) const {
    const auto tiers = getPlayerCardConfiguration();
    if (!tiers) {
        return 0;
    }
    const double roundedUp = std::ceil(totalPurchased);
    int level = 0;
    for (const Json& tier : *tiers) {
        if (JsonDictionary(tier).getInt("amount", 0) > roundedUp) {
            // Counting ends at the first tier out of reach, so the list must be in rising order:
            // with 10, 100, 50 a total of 60 gives level 1, though 50 is covered.
            break;
        }
        ++level;
    }
    return level;
}

JsonDictionary KnobsModel::getLeaderboardConfiguration() const { return overridableKnob("leaderboard"); }

JsonDictionary KnobsModel::getUpdatePromptConfiguration() const { return overridableKnob("update_prompt"); }

JsonDictionary KnobsModel::getCouponsDefinition() const { return knob("coupon"); }

bool KnobsModel::getCouponsEnabled() const { return knob("coupon").getBool("enabled"); }

int KnobsModel::getMaximumCoupons() const { return knob("coupon").getInt("max", 6); }

int KnobsModel::getCouponsRefreshTime() const { return knob("coupon").getInt("refresh", 40); }

int KnobsModel::getPurchaseCouponRefreshTime() const { return knob("coupon").getInt("purchase", 12); }

int KnobsModel::getFirstTimeBuyerCouponRefresh() const { return knob("coupon").getInt("escalation", 48); }

std::string KnobsModel::getVipEmailAddress() const {
    const JsonDictionary vip = knob("vip");
    if (vip.hasKey("email")) {
        return vip.getString("email", engine::Settings::get("vip_email_placeholder", VIP_EMAIL_PLACEHOLDER));
    }
    return engine::Settings::get("vip_email_placeholder", VIP_EMAIL_PLACEHOLDER);
}

JsonDictionary KnobsModel::getProgressiveJackpotConfiguration() const { return knob("progressive_jackpot"); }

// Tells an absent knob from an empty one: a key that is there but holds no object still gives a
// view, over an empty object.
std::optional<JsonDictionary> KnobsModel::getNewsFlashConfiguration() const {
    const JsonDictionary data = getData();
    if (!data.hasKey("news_flash")) {
        return std::nullopt;
    }
    return data.getJsonDictionary("news_flash");
}

JsonDictionary KnobsModel::getLevelUpGiftConfiguration() const { return knob("level_up_gift"); }

JsonDictionary KnobsModel::getBribeCycleConfiguration() const { return knob("bribe_cycle"); }

bool KnobsModel::isFeatureEnabled(std::string_view featureKey) const { return knob(featureKey).getBool("enabled"); }

int KnobsModel::getScrapbookCompletionValue() const { return knob("scrapbook").getInt("completion_value", 0); }

bool KnobsModel::IsRNGGodEnabled() const { return knob("rnggod").getBool("masterenable"); }

int KnobsModel::highBalanceThreshold() const { return knob("rnggod").getInt("highbalancethreshold", 0); }

float KnobsModel::highBalanceDrain() const { return knob("rnggod").getFloat("highbalancedrain", 0.f); }

int KnobsModel::ftuxBetChangeCount() const { return knob("ad_display").getInt("ftux_bet_change_count", 12); }

int KnobsModel::ftuxBetChangeDayTolerance() const {
    return knob("ad_display").getInt("ftux_bet_change_day_tolerance", 5);
}

TablePayouts KnobsModel::tablePayouts() const {
    std::string problem;
    // The whole document is passed, not one knob. `problem` stays empty unless a value was
    // refused.
    TablePayouts payouts = TablePayouts::fromKnobs(getData().getData(), &problem);
    // Asked for at every settlement and by the odds: a bad value is said once.
    if (!problem.empty() && problem != loggedPayoutsProblem_) {
        // Remembering the text silences the same problem at later calls, while a different one is
        // still logged. The member is mutable because this method is const.
        loggedPayoutsProblem_ = problem;
        base::Log::warning("KnobsModel :: " + problem);
    }
    return payouts;
}

}  // namespace halvorn::storage
