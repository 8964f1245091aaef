/*
 * Decides which features are open from the player's level and purchases, and tells the creepers
 * and popups about it. Creepers subscribe to two lists in the session state, one for checks and
 * one for launches. Data, level-up and purchase notifications rerun the checks; level-ups and the
 * first purchase also queue announcement popups. playerLevel is a copy, so handlers that depend on
 * a new level refresh it before calling the creepers.
 */
#include "progression/FeatureLocker.h"

#include <algorithm>

#include "app/App.h"
#include "app/NotificationCenter.h"
#include "base/Log.h"
#include "engine/core/Engine.h"
#include "progression/FeatureCreeper.h"
#include "progression/FeaturePopUp.h"
#include "ui/AbstractWindowsManager.h"
#include "storage/GameSession.h"

namespace {

// The live subscribers, copied first: a creeper leaves the lists while it is called.
std::vector<FeatureCreeper*> live(const std::vector<engine::WeakRef<FeatureCreeper>>& list) {
    std::vector<FeatureCreeper*> found;
    for (const auto& ref : list)
        if (FeatureCreeper* c = ref.get()) found.push_back(c);
    return found;
}

void removeFrom(std::vector<engine::WeakRef<FeatureCreeper>>& list, FeatureCreeper* creeper) {
    list.erase(std::remove_if(list.begin(), list.end(),
                              [creeper](const engine::WeakRef<FeatureCreeper>& ref) {
                                  // References to destroyed creepers are swept out along with the
                                  // requested one.
                                  return !ref || ref.get() == creeper;
                              }),
               list.end());
}

void addTo(std::vector<engine::WeakRef<FeatureCreeper>>& list, FeatureCreeper* creeper) {
    // A creeper is listed once however often it subscribes, so one pass calls it once.
    for (const auto& ref : list)
        if (ref.get() == creeper) return;
    list.emplace_back(creeper);
}

}  // namespace

FeatureLocker::State& FeatureLocker::state() { return halvorn::storage::GameSession::current().get<State>(); }

FeatureLocker* FeatureLocker::Instance() {
    if (!engine::Engine::exists()) return nullptr;
    engine::WeakRef<FeatureLocker>& instance = state().instance;
    // The found locker is cached weakly: once it is destroyed the reference reads null and the
    // next call searches again.
    if (FeatureLocker* cached = instance.get()) return cached;
    instance = engine::Engine::current().findObjectOfType<FeatureLocker>(true);
    return instance.get();
}

const halvorn::storage::Player* FeatureLocker::record() {
    // A player set on the locker takes precedence over the application's player.
    if (const FeatureLocker* locker = Instance(); locker && locker->player) return locker->player;
    return App::created() ? App::Player() : nullptr;
}

bool FeatureLocker::IsPurchaser() {
    const halvorn::storage::Player* p = record();
    return p && p->total_purchased > 0.f;
}

bool FeatureLocker::IsFeatureUnlocked(const std::string& featureName, int defaultUnlockLevel) {
    FeatureLocker* locker = Instance();
    int unlockLevel = defaultUnlockLevel;
    if (locker) {
        if (const LockedFeature* entry = locker->GetFeatureFromName(featureName)) {
            unlockLevel = entry->unlockLevel;
            // A missing purchase closes the feature at any level. Otherwise the entry's level
            // replaces the caller's default: with an entry at 5 and a default of 3, level 4 is
            // still locked.
            if (entry->purchaseRequired && !IsPurchaser()) return false;
        }
    }
    // Level 1 is assumed when there is neither a locker nor a player.
    int level = 1;
    if (locker) {
        level = locker->playerLevel;
    } else if (const halvorn::storage::Player* p = record()) {
        level = p->level;
    }
    return level >= unlockLevel;
}

bool FeatureLocker::HasFeature(const std::string& name) const { return GetFeatureFromName(name) != nullptr; }

const LockedFeature* FeatureLocker::GetFeatureFromName(const std::string& name) const {
    for (const LockedFeature& entry : featureList)
        if (entry.featureName == name) return &entry;
    return nullptr;
}

std::vector<LockedFeature> FeatureLocker::TimelineFeatures() const {
    return timelineFeatures(featureList, playerLevel, {continuousTimeLine, milestoneSpriteName, milestoneLevelGap});
}

void FeatureLocker::LaunchingFeature(const std::string& name) {
    // The name is kept in the session so a creeper that starts later can still launch it;
    // FeatureCreeper::Launch clears it after pressing its button.
    state().featureToLaunch = name;
    justLaunchedFeature = true;
    for (const auto& ref : registeredLaunchCreeps) {
        FeatureCreeper* creeper = ref.get();
        if (creeper && creeper->featureName == name) {
            // Launch unsubscribes the creeper, which erases it from the list this loop is walking.
            // Returning right away is required, as the loop's iterators are no longer valid.
            creeper->Launch(name);
            return;
        }
    }
}

void FeatureLocker::CheckFeatureCreepers(bool init) {
    for (FeatureCreeper* creeper : live(state().checkSubscribers)) creeper->Check(init);
}

void FeatureLocker::LaunchFeatureCreepers(const std::string& name) {
    for (FeatureCreeper* creeper : live(state().launchSubscribers)) creeper->Launch(name);
}

void FeatureLocker::subscribeCheck(FeatureCreeper* creeper) { addTo(state().checkSubscribers, creeper); }
void FeatureLocker::subscribeLaunch(FeatureCreeper* creeper) { addTo(state().launchSubscribers, creeper); }

void FeatureLocker::unsubscribe(FeatureCreeper* creeper) {
    unsubscribeCheck(creeper);
    unsubscribeLaunch(creeper);
}

void FeatureLocker::unsubscribeCheck(FeatureCreeper* creeper) { removeFrom(state().checkSubscribers, creeper); }

void FeatureLocker::unsubscribeLaunch(FeatureCreeper* creeper) {
    removeFrom(state().launchSubscribers, creeper);
    // Reads the cached instance directly instead of calling Instance(), so unsubscribing, which
    // also happens while a creeper is destroyed, never starts a search for a locker.
    if (FeatureLocker* locker = state().instance.get()) removeFrom(locker->registeredLaunchCreeps, creeper);
}


const engine::MessageTable& FeatureLocker::messages() const {
    return engine::MessageTable::of<FeatureLocker>(Component::messages(), [](auto& t) {
        t.handle("OnDataReady", &FeatureLocker::OnDataReady);
        t.handle("OnLevelUp", &FeatureLocker::OnLevelUp);
        t.handle("OnPurchaseCompleted", &FeatureLocker::OnPurchaseCompleted);
        t.handle("OnNoAdsPurchaseCompleted", &FeatureLocker::OnNoAdsPurchaseCompleted);
    });
}

void FeatureLocker::takePlayerLevel() {
    const halvorn::storage::Player* p = player ? player : App::created() ? App::Player() : nullptr;
    // With no player available the previous level is kept.
    if (p) playerLevel = p->level;
}

void FeatureLocker::awake() {
    NotificationCenter& center = NotificationCenter::DefaultCenter();
    for (const char* name : {"OnDataReady", "OnLevelUp", "OnPurchaseCompleted", "OnNoAdsPurchaseCompleted"})
        center.AddObserver(this, name);
    if (App::Storage() || player) takePlayerLevel();
}

void FeatureLocker::start() {
    // A root already set is kept; otherwise popups are placed under the windows manager's object.
    if (!rootNode)
        if (AbstractWindowsManager* windows = AbstractWindowsManager::Instance()) rootNode = &windows->gameObject();
    takePlayerLevel();
    // Remembers whether the player had already purchased, so that a later purchase by such a
    // player announces nothing.
    wasPurchaserBefore = IsPurchaser();
}

void FeatureLocker::OnDataReady() {
    // The order matters: creepers compare against playerLevel, so it is refreshed first. The check
    // with init set then lets creepers with launch options subscribe, and the pending launch can
    // reach them.
    takePlayerLevel();
    CheckFeatureCreepers(true);
    LaunchFeatureCreepers(state().featureToLaunch);
}

void FeatureLocker::OnLevelUp() {
    takePlayerLevel();
    // Creepers already set up keep the values read from their entry; one whose level is still 0
    // sets itself up even without init.
    CheckFeatureCreepers(false);
    popupsOnLevelUp();
}

void FeatureLocker::OnPurchaseCompleted() {
    CheckFeatureCreepers(false);
    // Popups for purchase-only features follow the first purchase alone; later ones just rerun the
    // checks.
    if (wasPurchaserBefore) return;
    popupsOnPurchase();
    wasPurchaserBefore = true;
}

void FeatureLocker::popupsOnLevelUp() {
    const bool purchaser = IsPurchaser();
    // Equality announces a feature on its own level: reaching level 5 shows entries for 5 and does
    // not repeat those for 4.
    for (const LockedFeature& entry : featureList)
        if (entry.unlockLevel == playerLevel && entry.displaysPopUp && (!entry.purchaseRequired || purchaser))
            ShowPopup(entry);
}

void FeatureLocker::popupsOnPurchase() {
    const halvorn::storage::Player* p = record();
    const int level = p ? p->level : playerLevel;
    // Takes in purchase-only features whose level was reached earlier. At level 10, entries for 5
    // and 10 are announced now, while one for 12 is left to popupsOnLevelUp.
    for (const LockedFeature& entry : featureList)
        if (entry.purchaseRequired && entry.displaysPopUp && entry.unlockLevel <= level) ShowPopup(entry);
}

void FeatureLocker::ShowPopup(const LockedFeature& feature) {
    engine::GameObject* parent = rootNode.get();
    if (!parent || !engine().templates().has(popupTemplate)) {
        base::Log::error("FeatureLocker :: cannot announce " + feature.featureName + ": no popup template or root");
        return;
    }
    engine::GameObject* made = engine().templates().instantiate(popupTemplate, parent);
    FeaturePopUp* popup = made ? made->getComponentInChildren<FeaturePopUp>(true) : nullptr;
    if (!popup) {
        base::Log::error("FeatureLocker :: the popup template " + popupTemplate + " holds no FeaturePopUp");
        return;
    }
    // The popup is kept inactive while it is filled in and queued; without a windows manager it
    // stays that way.
    made->setActive(false);
    made->transform().setLocalPosition({0, 0, 0});
    popup->Setup(feature.featureName, feature.spriteName, feature.spriteAtlas, feature.launchOptions,
                 announcementText(feature));
    // References to popups already destroyed are dropped before the new one is added, so the list
    // does not grow with closed popups.
    shownPopups_.erase(std::remove_if(shownPopups_.begin(), shownPopups_.end(), [](const auto& p) { return !p; }),
                       shownPopups_.end());
    shownPopups_.emplace_back(popup);
    if (AbstractWindowsManager* windows = AbstractWindowsManager::Instance())
        windows->AddToQueue(made, feature.launchOptions ? LAUNCH_POPUP_PRIORITY : POPUP_PRIORITY);
}
