/*
 * Turns the store's enumerations into fixed names, and package ids into kinds by plain,
 * case-sensitive substring search. Both id rules test their words in a set order and the first hit
 * decides, so reordering the tests changes the answer for an id that holds two of the words. The
 * rules are separate lists and can disagree about the same id.
 */
#include "rules/StoreKinds.h"

namespace {

bool contains(std::string_view text, std::string_view word) { return text.find(word) != std::string_view::npos; }

}  // namespace

std::string_view consumableName(Consumable kind) {
    switch (kind) {
        case Consumable::credits: return "credits";
        case Consumable::powerups: return "powerups";
        case Consumable::keys: return "keys";
        case Consumable::powerspins: return "powerspins";
        case Consumable::coupons: return "coupons";
        case Consumable::bundles: return "bundles";
        case Consumable::special: return "special";
        case Consumable::chest: return "chest";
    }
    // Reached only by a number cast from outside the enumeration; without a default label, the
    // compiler can warn when a new enumerator has no case.
    return "unknown";
}

std::string_view receiptTypeName(ReceiptType type) {
    switch (type) {
        case ReceiptType::PURCHASE: return "PURCHASE";
        case ReceiptType::AWARD: return "AWARD";
        case ReceiptType::GIFT: return "GIFT";
    }
    return "unknown";
}

std::string_view storeOpenedContextName(StoreOpenedContext context) {
    switch (context) {
        case StoreOpenedContext::NONE: return "NONE";
        case StoreOpenedContext::OUT_OF_CREDITS: return "OUT_OF_CREDITS";
    }
    return "unknown";
}

std::string_view inferPackageKind(std::string_view id) {
    if (contains(id, "credits")) return "credits";
    if (contains(id, "keys")) return "keys";
    if (contains(id, "powerups")) return "powerups";
    if (contains(id, "eggs")) return "eggs";
    if (contains(id, "bundle")) return "bundles";
    return "special";
}

Consumable consumableFromId(std::string_view id) {
    if (contains(id, "credits")) return Consumable::credits;
    if (contains(id, "keys")) return Consumable::keys;
    // The singular also matches "powerups". An id such as "powerup_5" is therefore powerups here,
    // while inferPackageKind() calls it "special".
    if (contains(id, "powerup")) return Consumable::powerups;
    if (contains(id, "bundle")) return Consumable::bundles;
    if (contains(id, "coupon")) return Consumable::coupons;
    if (contains(id, "spins")) return Consumable::powerspins;
    return Consumable::special;
}
