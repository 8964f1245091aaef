#include "progression/FeatureCreeper.h"

#include "base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/toolkit/Button.h"
#include "progression/FeatureLocker.h"

void FeatureCreeper::awake() { FeatureLocker::subscribeCheck(this); }

void FeatureCreeper::start() {
    if (!loadSceneButton) loadSceneButton = gameObject().getComponentInChildren<engine::ui::Button>(true);
    if (unlockLevel == 0) Check(true);
    if (!FeatureLocker::featureToLaunch().empty()) Launch(FeatureLocker::featureToLaunch());
}

void FeatureCreeper::onDestroy() { FeatureLocker::unsubscribe(this); }

bool FeatureCreeper::setUp() {
    FeatureLocker* locker = FeatureLocker::Instance();
    const LockedFeature* entry = locker ? locker->GetFeatureFromName(featureName) : nullptr;
    if (!entry) {
        // Not a locked feature here: the object stays as the scene left it.
        FeatureLocker::unsubscribe(this);
        engine::GameObject::destroy(this);
        return false;
    }
    unlockLevel = entry->unlockLevel;
    purchaseRequired = entry->purchaseRequired;
    launchOptions = entry->launchOptions;
    if (launchOptions) {
        FeatureLocker::subscribeLaunch(this);
        bool registered = false;
        for (const auto& ref : locker->registeredLaunchCreeps) registered = registered || ref.get() == this;
        if (!registered) locker->registeredLaunchCreeps.emplace_back(this);
    }
    return true;
}

void FeatureCreeper::Check(bool init) {
    if (alreadyUnlocked) return;
    // A check before the set-up would read level 0 as open: set up first.
    if ((init || unlockLevel == 0) && !setUp()) return;
    FeatureLocker* locker = FeatureLocker::Instance();
    const int level = locker ? locker->playerLevel : 1;
    if ((!purchaseRequired || FeatureLocker::IsPurchaser()) && level >= unlockLevel) {
        alreadyUnlocked = true;
        // An open feature can still be launched from its announcement, which
        // comes right after this: only the checks are left.
        FeatureLocker::unsubscribeCheck(this);
        show(!hidesInstead);
    } else {
        show(hidesInstead);
    }
}

void FeatureCreeper::Launch(const std::string& name) {
    if (!launchOptions || featureName != name) return;
    if (engine::ui::Button* button = loadSceneButton.get()) {
        button->click();
        FeatureLocker::featureToLaunch().clear();
    } else {
        base::Log::error("GameScene creeper launching");
    }
    FeatureLocker::unsubscribeLaunch(this);
}

void FeatureCreeper::show(bool visible) { gameObject().setActive(visible); }
