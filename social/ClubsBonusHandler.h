// The club points of a credit purchase, and the report of a validated one to
// the club module. The store hands in what it knows of the purchase as a
// ClubPurchase and reads back whether club points apply and how many.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/Decimal.h"

struct ClubPurchase {
    bool isCreditPurchase = false;
    base::Decimal salePrice;  // in currency units, such as 4.99
    bool clubsApplied = false;
    int clubsContribution = 0;
};

class ClubsBonusHandler {
public:
    // The feature locker's answer for a feature at a level: none when there is
    // no locker or it has no entry of that name. Unset: no locker.
    using FeatureLookup = std::function<std::optional<bool>(const std::string& feature, int level)>;
    static FeatureLookup& featureLocker();
    // The VIP club points of the player's level. Unset: none.
    static std::function<int()>& vipClubPoints();

    // VIP points plus the price rounded to whole dollars (halves to even) times
    // the purchase multiplier.
    static int clubPoints(int vipPoints, const base::Decimal& salePrice);
    // Sets clubsApplied and clubsContribution for a credit purchase while the
    // "CLUBS" feature is unlocked; leaves any other purchase as it is.
    static void ProcessPurchase(ClubPurchase& purchase);
    // Reports the purchase's points to the club module.
    static void ServerValidatedPurchase(const ClubPurchase& purchase);
};

// The caption of the club points banner for a kind of action.
class ClubScoreNotificationManager {
public:
    static std::string GetLocalizedStringFromContext(int condition);
};
