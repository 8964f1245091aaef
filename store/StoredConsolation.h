// The consolation award kept for a big spender, in the preferences: a purchase
// raises it to a share of the package's credits (never lowers it); the award
// window reads it and spends it. The purchase's own flush saves the raise.
#pragma once

#include <string>

class StoredConsolation {
public:
    static constexpr const char* AWARD_PREF = "locred_award";
    // The share of a purchase's credits that a later consolation gives back.
    static constexpr double SHARE_OF_PURCHASE = 0.25;

    static float amount();
    // Raises the stored amount to the share of `packageId`'s credits when that is
    // more; an unknown package changes nothing. Does not flush.
    static void raiseForPackage(const std::string& packageId);
};
