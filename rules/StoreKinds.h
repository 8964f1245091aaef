// The kinds of goods and the small enumerations the store shares with the
// rest of the game, with their fixed numeric values, and the two rules that
// tell a package's kind from its id.
#pragma once

#include <cstdint>
#include <string_view>

enum class Consumable : std::int32_t {
    credits = 0,
    powerups = 1,
    keys = 2,
    powerspins = 3,
    coupons = 4,
    bundles = 5,
    special = 6,
    chest = 7,
};

enum class PackageOrder : std::int32_t { DEFAULT = 0, PRICE = 1 };
enum class PackagePreference : std::int32_t { LAST_PURCHASE = 0, NEXT_VIP_LEVEL = 1 };
enum class ReceiptType : std::int32_t { PURCHASE = 0, AWARD = 1, GIFT = 2 };
enum class StoreOpenedContext : std::int32_t { NONE = 0, OUT_OF_CREDITS = 1 };
enum class StoreCurrencySprites : std::int32_t { Credits = 0, Coins = 1, Chips = 2, Cash = 3 };

// The enumeration names as the store writes them in logs and resource paths;
// "unknown" for a value outside the enumeration.
std::string_view consumableName(Consumable kind);
std::string_view receiptTypeName(ReceiptType type);
std::string_view storeOpenedContextName(StoreOpenedContext context);

// The table a package id belongs to: "credits", "keys", "powerups", "eggs",
// "bundles" or "special" (the first word the id contains wins).
std::string_view inferPackageKind(std::string_view id);
// The goods a package id grants; differs from inferPackageKind in that it
// knows the singular "powerup", coupons and spins, and not eggs.
Consumable consumableFromId(std::string_view id);
