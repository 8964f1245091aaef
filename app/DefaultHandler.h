// The base of the game's reward handlers: the player record it caches, the
// grant of credits or keys, and the package lookups of the catalogue.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/Decimal.h"
#include "engine/core/Component.h"
#include "rules/StoreKinds.h"
#include "storage/PackagesManager.h"

namespace halvorn::storage {
class Player;
}

class DefaultHandler : public engine::Component {
public:
    static constexpr const char* CREDITS = "credits";
    static constexpr const char* POWERUPS = "powerups";
    static constexpr const char* KEYS = "keys";
    static constexpr const char* EGGS = "eggs";
    static constexpr const char* POWERSPINS = "powerspin";
    static constexpr const char* CHEST = "chest";
    static constexpr const char* COUPONS = "coupon";
    static constexpr const char* BUNDLES = "bundle";
    static constexpr const char* SPECIAL = "special";
    static constexpr const char* COUPON_FIRST_TIME = "first_time";
    static constexpr const char* COUPON_BOGO = "bogo";
    static constexpr const char* COUPON_DISCOUNT = "discount";
    static constexpr const char* COUPON_BONUS = "bonus";
    static constexpr const char* COUPON_SPECIAL = "special";

    // The host's player record, cached; none before the host has one.
    halvorn::storage::Player* Player();

    // Credits or keys grow by `amount`, saved at once; any other kind: nothing.
    void RewardPlayer(Consumable theType, const base::Decimal& amount);
    // The package's amount of that kind ("credits") with its bonus.
    static long long GetTotalAmountByPackage(const PackagesManager::Package& packageDictionary,
                                             std::string_view packageType);
    static std::optional<PackagesManager::Package> GetPackage(std::string_view id);

private:
    halvorn::storage::Player* player_ = nullptr;
    halvorn::storage::Player* playerSeen_ = nullptr;
};
