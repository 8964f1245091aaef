#include "store/Upsell.h"

#include "app/App.h"
#include "engine/core/Preferences.h"
#include "storage/Player.h"

// The scene sets the template after the component is added, so the group is
// made on the first frame, before the first opening is counted.
void Upsell::start() {
    if (!EarnMoreVideosGroup && EarnMoreVideosTemplate) EarnMoreVideosGroup = EarnMoreVideosTemplate(&gameObject());
    hasInitialized = true;
    opened();
}

void Upsell::onEnable() {
    if (hasInitialized) opened();
}

void Upsell::opened() {
    timesOpened = engine::Prefs::getInt(TIMES_PREF, 0);
    engine::Prefs::setInt(TIMES_PREF, timesOpened + 1);
    if (timesOpened % 2 != 0)
        ShowOmniPurchase();
    else
        ShowEarnMoreVideos();
}

void Upsell::ShowOmniPurchase() {
    if (engine::GameObject* group = EarnMoreVideosGroup.get()) group->setActive(false);
}

void Upsell::ShowEarnMoreVideos() {
    if (engine::GameObject* group = EarnMoreVideosGroup.get()) group->setActive(true);
    // The player's save carries the count written with it.
    if (halvorn::storage::Player* player = App::created() ? App::Player() : nullptr) player->SaveState();
}
