/*
 * Reruns one check whenever the button state may have changed: on start, on enabling, and on each
 * of three notifications observed from awake to onDestroy. The check sets both buttons afresh from
 * current values, so repeated or reordered notifications do no harm.
 */
#include "progression/EarnMoreBuyMoreManager.h"

#include "app/App.h"
#include "app/NotificationCenter.h"
#include "progression/FeatureLocker.h"
#include "storage/Player.h"

namespace {
// Registration and removal both walk this list. A name added here also needs a handler in
// messages().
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

bool EarnMoreBuyMoreManager::watchVideosUnlocked(int level) {
    // The player's own level: the locker may hear of a level-up after this does.
    const FeatureLocker* locker = FeatureLocker::Instance();
    const LockedFeature* entry = locker ? locker->GetFeatureFromName(WATCH_VIDEOS_FEATURE) : nullptr;
    // The default also applies when a locker exists but has no such entry: level 2 is then locked
    // and level 3 open.
    return level >= (entry ? entry->unlockLevel : WATCH_VIDEOS_DEFAULT_LEVEL);
}

void EarnMoreBuyMoreManager::Check() {
    // When this is false the whole check is skipped and both buttons keep their state.
    if (!buttonsCanBeNull) return;
    if (engine::GameObject* buy = BuyMoreButton.get()) buy->setActive(showBuyMoreForNonPurchasers);
    if (engine::GameObject* earn = EarnMoreButton.get()) {
        const halvorn::storage::Player* player = App::created() ? App::Player() : nullptr;
        earn->setActive(player && watchVideosUnlocked(player->level));
    }
}
