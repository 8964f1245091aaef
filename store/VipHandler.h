// The VIP arithmetic over the player's record: the level reached by the money
// spent (plus 1.99 once the free item was taken), what the next level still
// needs, and the bonus credits of a credit purchase at the level reached.
#pragma once

#include <string>

class PurchaseModel;
namespace halvorn::storage {
class Player;
}

class VipHandler {
public:
    static constexpr const char* FREE_ITEM_PREF = "player_got_free_item";

    // Dollars spent as the ladder counts them.
    static float TotalPlayerPurchase(const halvorn::storage::Player& player);
    static int GetVIPLevel(const halvorn::storage::Player& player);
    static int GetMaxVIPLevel();
    static bool IsMaxLevel(const halvorn::storage::Player& player);
    static float AmountNeededForNextVIPLevel(const halvorn::storage::Player& player);
    static float GetAdditionalPercentageByLevel(const halvorn::storage::Player& player);
    static float GetAmountSpentThisLevel(const halvorn::storage::Player& player);
    static float GetTotalAmountToSpendThisLevel(const halvorn::storage::Player& player);
    // 1 at the top level, else the share of the current level's band spent.
    static float GetLevelProgressPercent(const halvorn::storage::Player& player);
    // "$5 / $25": spent this level and the level's band.
    static std::string GetVIPProgressInfo(const halvorn::storage::Player& player);
    // The VIP level the player stands at once `price` more is spent.
    static int LevelAfterSpending(const halvorn::storage::Player& player, float price);
    // Records the VIP share of a credit purchase on it (level, applied,
    // contribution) at the player's level; nothing for a purchase without
    // credits. The caller grants the share with the package's credits.
    static void ProcessPurchase(PurchaseModel& purchase, const halvorn::storage::Player& player);
};
