/*
 * Subscribes to three notifications for the life of the component, maps each name to a handler,
 * and decides whether the buy-more and earn-more buttons show. Subscribing and unsubscribing walk
 * the same list of names, so they stay matched; a name added there needs a handler in the message
 * table as well.
 */
#include "store/EarnMoreBuyMoreManager.h"

#include "app/App.h"
#include "app/NotificationCenter.h"
#include "storage/Player.h"

namespace {
constexpr const char* NOTIFICATIONS[] = {"OnDataReady", "OnServerUpdate", "OnLevelUp"};
}

const engine::MessageTable& EarnMoreBuyMoreManager::messages() const {
    return engine::MessageTable::of<EarnMoreBuyMoreManager>(Component::messages(), [](auto& t) {
        t.handle("OnDataReady", &EarnMoreBuyMoreManager::OnDataReady);
        t.handle("OnServerUpdate", &EarnMoreBuyMoreManager::OnServerUpdate);
        t.handle("OnLevelUp", &EarnMoreBuyMoreManager::OnLevelUp);
    });
}

void EarnMoreBuyMoreManager::awake() {
    for (const char* name : NOTIFICATIONS) NotificationCenter::DefaultCenter().AddObserver(this, name);
}

void EarnMoreBuyMoreManager::onDestroy() {
    for (const char* name : NOTIFICATIONS) NotificationCenter::DefaultCenter().RemoveObserver(this, name);
}

void EarnMoreBuyMoreManager::Check() {
    if (!buttonsCanBeNull) return;
    if (engine::GameObject* buy = BuyMoreButton.get()) buy->setActive(showBuyMoreForNonPurchasers);
    if (engine::GameObject* earn = EarnMoreButton.get()) {
        // Without an app or a player there is no level to test, so the earn button is hidden.
        const halvorn::storage::Player* player = App::created() ? App::Player() : nullptr;
        earn->setActive(player && watchVideosUnlocked(player->level));
    }
}
