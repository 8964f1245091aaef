/*
 * Gives reward handlers one place to find the player record and to pay out credits or keys, and
 * forwards package lookups to PackagesManager. RewardPlayer() fetches the record through Player()
 * on each call, so a reward goes to the host's present record.
 */
#include "app/DefaultHandler.h"

#include "app/App.h"
#include "storage/Account.h"
#include "storage/Player.h"
#include "storage/PlayerProperties.h"

halvorn::storage::Player* DefaultHandler::Player() {
    // The host's record is the one to change: a cached one that the host has
    // since replaced (a restart) is let go.
    halvorn::storage::Player* current = App::created() ? App::Player() : nullptr;
    // Without a created App, current is null, so the cached pointer is cleared too and callers
    // must expect null.
    if (!player_ || player_ != current) player_ = current;
    return player_;
}

void DefaultHandler::RewardPlayer(Consumable theType, const base::Decimal& amount) {
    halvorn::storage::Player* player = Player();
    if (!player) return;
    switch (theType) {
        case Consumable::keys:
            if (halvorn::storage::PlayerProperties* properties = player->Properties()) {
                // Keys are whole, so the fraction is dropped: an amount of 2.9 adds 2 keys.
                // Credits keep the full decimal amount.
                properties->keys += static_cast<int>(amount.truncate().toInt64());
                player->SaveState();
            }
            return;
        case Consumable::credits:
            halvorn::storage::Account(*player).grant(amount, "a reward");
            return;
        default:
            return;
    }
}

long long DefaultHandler::GetTotalAmountByPackage(const PackagesManager::Package& packageDictionary,
                                                  std::string_view packageType) {
    return PackagesManager::GetTotalAmountByPackage(packageDictionary, packageType);
}

std::optional<PackagesManager::Package> DefaultHandler::GetPackage(std::string_view id) {
    return PackagesManager::GetPackageById(id);
}
