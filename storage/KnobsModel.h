// The game's tuning values ("knobs"): one document whose top-level entries are
// usually objects of named settings. Every accessor answers a fixed default when
// its setting is absent, so a missing or damaged document leaves the game tuned
// by those defaults.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "rules/TablePayouts.h"
#include "storage/DefaultModel.h"

namespace halvorn::storage {

class KnobsModel : public DefaultModel {
public:
    static constexpr const char* DATA_KEY = "knobs";
    // The support address answered when the document names none, unless the
    // setting "vip_email_placeholder" gives another.
    static constexpr std::string_view VIP_EMAIL_PLACEHOLDER = "vip-support@example.com";

    using DefaultModel::DefaultModel;

    bool isPlayerCardEnabled() const;
    // The tier list, or none when absent or not an array.
    std::optional<Json> getPlayerCardConfiguration() const;
    // Callers ask only for an index below the tier count; past it the answer is 0.
    int getPlayerCardAmountByIndex(int index) const;
    int getPlayerCardBonusByIndex(int index) const;
    // The number of leading tiers whose amount is at most the total purchases
    // rounded up to a whole number; 0 when no tier is reached.
    int getPlayerCardLevel(double totalPurchased) const;

    // These two may be replaced by a JSON text stored in the preferences under
    // the knob's name (see StorageManager::RequiredUpdatedKnobs).
    JsonDictionary getLeaderboardConfiguration() const;
    JsonDictionary getUpdatePromptConfiguration() const;

    JsonDictionary getCouponsDefinition() const;
    bool getCouponsEnabled() const;
    int getMaximumCoupons() const;             // default 6
    int getCouponsRefreshTime() const;         // hours, default 40
    int getPurchaseCouponRefreshTime() const;  // hours, default 12
    int getFirstTimeBuyerCouponRefresh() const;  // hours, default 48
    std::string getVipEmailAddress() const;

    JsonDictionary getProgressiveJackpotConfiguration() const;
    // None when the knob is absent.
    std::optional<JsonDictionary> getNewsFlashConfiguration() const;
    JsonDictionary getLevelUpGiftConfiguration() const;
    JsonDictionary getBribeCycleConfiguration() const;
    // featureKey."enabled"; false when the knob is absent.
    bool isFeatureEnabled(std::string_view featureKey) const;
    int getScrapbookCompletionValue() const;  // default 0

    bool IsRNGGodEnabled() const;
    int highBalanceThreshold() const;   // default 0
    float highBalanceDrain() const;     // default 0
    int ftuxBetChangeCount() const;     // default 12
    int ftuxBetChangeDayTolerance() const;  // default 5

    // "natural_side_bet"."pays": what the natural side bet pays to 1, default
    // 1.75; a value that is not a ratio is logged and the default applies.
    TablePayouts tablePayouts() const;

private:
    JsonDictionary knob(std::string_view name) const;
    // The knob from the preferences when it is overridable and one is stored there.
    JsonDictionary overridableKnob(std::string_view name) const;
    JsonDictionary playerCardTier(int index) const;

    mutable std::string loggedPayoutsProblem_;
};

}  // namespace halvorn::storage
