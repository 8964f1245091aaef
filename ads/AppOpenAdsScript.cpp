#include "ads/AppOpenAdsScript.h"

#include "ads/AdManager.h"
#include "base/Log.h"
#include "engine/core/Preferences.h"

void AppOpenAdsScript::start() {
    if (engine::Prefs::getInt(APP_OPEN_LAUNCH_KEY, 0) != 1) return;
    if (AdManager* manager = AdManager::Instance()) manager->ShowAppOpenAds();
    else base::Log::warning("AppOpenAdsScript :: no AdManager; the app-open ad is skipped.");
    // Cleared even without a manager, so a later start does not show a stale launch ad.
    engine::Prefs::setInt(APP_OPEN_LAUNCH_KEY, 0);
    engine::Prefs::save();
}
