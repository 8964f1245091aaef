/*
 * Feeds the money a player has spent into VipTable, which holds the ladder itself. Nothing is
 * cached: each call reads the player's total and the free-item preference again, so the answers
 * follow the record as it changes. ProcessPurchase is the one method that writes, and it writes
 * only to the purchase it is given.
 */
#include "store/VipHandler.h"

#include "engine/core/Preferences.h"
#include "engine/toolkit/Localization.h"
#include "rules/VipTable.h"
#include "storage/Player.h"
#include "store/PurchaseModel.h"

float VipHandler::TotalPlayerPurchase(const halvorn::storage::Player& player) {
    float spent = player.TotalPurchase();
    // Added once however high the preference stands: 10 spent counts as 11.99 for a value of 1 or
    // of 3.
    if (engine::Prefs::getInt(FREE_ITEM_PREF, 0) > 0) spent += 1.99f;
    return spent;
}

int VipHandler::GetVIPLevel(const halvorn::storage::Player& player) {
    return VipTable::levelFor(TotalPlayerPurchase(player));
}

int VipHandler::GetMaxVIPLevel() { return VipTable::MAX_LEVEL; }

bool VipHandler::IsMaxLevel(const halvorn::storage::Player& player) { return GetVIPLevel(player) >= GetMaxVIPLevel(); }

float VipHandler::AmountNeededForNextVIPLevel(const halvorn::storage::Player& player) {
    return VipTable::amountNeededForNextLevel(TotalPlayerPurchase(player));
}

float VipHandler::GetAdditionalPercentageByLevel(const halvorn::storage::Player& player) {
    return VipTable::additionalPercentage(GetVIPLevel(player));
}

float VipHandler::GetAmountSpentThisLevel(const halvorn::storage::Player& player) {
    return VipTable::amountSpentThisLevel(TotalPlayerPurchase(player));
}

float VipHandler::GetTotalAmountToSpendThisLevel(const halvorn::storage::Player& player) {
    return VipTable::totalAmountToSpendThisLevel(TotalPlayerPurchase(player));
}

float VipHandler::GetLevelProgressPercent(const halvorn::storage::Player& player) {
    return VipTable::levelProgress(TotalPlayerPurchase(player));
}

std::string VipHandler::GetVIPProgressInfo(const halvorn::storage::Player& player) {
    return VipTable::progressText(TotalPlayerPurchase(player), engine::ui::Localization::numbers());
}

int VipHandler::LevelAfterSpending(const halvorn::storage::Player& player, float price) {
    // Summed in the order the purchase statistics are: the spent total first.
    float spent = player.TotalPurchase() + price;
    // Added last, as in TotalPlayerPurchase: floats summed in another order can round differently
    // and miss a level's threshold.
    if (engine::Prefs::getInt(FREE_ITEM_PREF, 0) > 0) spent += 1.99f;
    return VipTable::levelFor(spent);
}

void VipHandler::ProcessPurchase(PurchaseModel& purchase, const halvorn::storage::Player& player) {
    const base::Decimal credits = purchase.Credits();
    if (credits <= 0) return;
    // The level comes from the total as it stands now, so it matters whether the caller has
    // already added this purchase to the player's record.
    const int level = GetVIPLevel(player);
    // Fractions of a credit are dropped before the bonus is worked out: 1999.9 counts as 1999.
    const std::int32_t extra = VipTable::purchaseBonus(credits.truncate().toInt64(), level);
    purchase.setVipLevel(level);
    purchase.setVipApplied(true);
    purchase.setVipContribution(extra);
}
