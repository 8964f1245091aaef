/*
 * Works out the club points of a credit purchase and reports purchases to ClubManager.
 * ProcessPurchase writes its result into the ClubPurchase, and ServerValidatedPurchase later reads
 * the points from there, so the same object must pass through both in that order. The two hooks
 * live in the game session and may be unset.
 */
#include "social/ClubsBonusHandler.h"

#include <algorithm>

#include "engine/toolkit/Localization.h"
#include "social/ClubManager.h"
#include "storage/GameSession.h"

namespace {

// The hooks the game's session set.
struct Hooks {
    ClubsBonusHandler::FeatureLookup featureLocker;
    std::function<int()> vipClubPoints;
};

Hooks& hooks() { return halvorn::storage::GameSession::current().get<Hooks>(); }

}  // namespace

ClubsBonusHandler::FeatureLookup& ClubsBonusHandler::featureLocker() { return hooks().featureLocker; }

std::function<int()>& ClubsBonusHandler::vipClubPoints() { return hooks().vipClubPoints; }

int ClubsBonusHandler::clubPoints(int vipPoints, const base::Decimal& salePrice) {
    // Halves go to the even dollar: 4.50 counts as 4, 5.50 as 6, while 4.99 counts as 5.
    const auto dollars = salePrice.round(0, base::RoundingMode::HalfEven).toInt64();
    return vipPoints + static_cast<int>(dollars) * ClubManager::ClubPointsEarned_PurchaseMultiplier;
}

void ClubsBonusHandler::ProcessPurchase(ClubPurchase& purchase) {
    if (!purchase.isCreditPurchase || !featureLocker()) return;
    const std::optional<bool> unlocked = featureLocker()("CLUBS", 999999);
    // An empty answer is treated like a locked feature, leaving the purchase untouched.
    if (!unlocked || !*unlocked) return;
    purchase.clubsApplied = true;
    // An unset VIP hook adds 0, so the price alone decides the points.
    purchase.clubsContribution = clubPoints(vipClubPoints() ? vipClubPoints()() : 0, purchase.salePrice);
}

void ClubsBonusHandler::ServerValidatedPurchase(const ClubPurchase& purchase) {
    ClubManager::contribute(purchase.clubsContribution, ContributionCondition::PURCHASE_PACKAGE, false);
}

std::string ClubScoreNotificationManager::GetLocalizedStringFromContext(int condition) {
    switch (static_cast<ContributionCondition>(condition)) {
        case ContributionCondition::LEVEL_UP: return engine::ui::Localization::text("LEVEL_UP");
        case ContributionCondition::PURCHASE_PACKAGE: return engine::ui::Localization::text("made_purchase");
        case ContributionCondition::BONUS_COLLECT: return engine::ui::Localization::text("bonus_collected");
        case ContributionCondition::BIG_WIN: {
            std::string text = engine::ui::Localization::text("big_win!");
            // The caption is flattened to one line.
            std::replace(text.begin(), text.end(), '\n', ' ');
            return text;
        }
        // Shares the diagnostic text below with values outside the enum.
        case ContributionCondition::FLUSH_OR_BETTER: break;
    }
    return "ClubScoreNotificationManager.GetLocalizedStringFromContext failed on " + ClubManager::conditionName(condition);
}
