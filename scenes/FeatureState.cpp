/*
 * Reads the feature objects as they stand at the moment of the call and packs them into one JSON
 * object; nothing is kept between calls. A part whose object is absent keeps its key and holds an
 * empty list or null.
 */
#include "scenes/FeatureState.h"

#include "engine/core/Engine.h"
#include "engine/toolkit/Label.h"
#include "progression/FeatureLocker.h"
#include "progression/FeatureTimeLine.h"
#include "progression/HappyHourLogic.h"
#include "progression/ItemsGrantedWindow.h"

using nlohmann::json;

namespace FeatureState {

namespace {

json features() {
    json list = json::array();
    const FeatureLocker* locker = FeatureLocker::Instance();
    if (!locker) return list;
    for (const LockedFeature& entry : locker->featureList)
        list.push_back({{"name", entry.featureName},
                        {"level", entry.unlockLevel},
                        {"open", FeatureLocker::IsFeatureUnlocked(entry.featureName, entry.unlockLevel)}});
    return list;
}

// A strip that is inactive in the hierarchy gives the same empty list as no strip at all.
json timeline() {
    json list = json::array();
    const FeatureTimeLine* strip = engine::Engine::current().findObjectOfType<FeatureTimeLine>(true);
    if (!strip || !strip->gameObject().activeInHierarchy()) return list;
    for (const TimelineItem* item : strip->shownItems())
        list.push_back({{"name", item->featureName()}, {"level", item->level()}});
    return list;
}

// Null stands for a window that is absent or inactive. A shown window that lacks a label still
// reports, with empty text in that place.
json granted() {
    const auto* window = engine::Engine::current().findObjectOfType<ItemsGrantedWithDescription>(true);
    if (!window || !window->gameObject().activeInHierarchy()) return nullptr;
    const engine::ui::Label* title = window->TitleLabel.get();
    const engine::ui::Label* details = window->DetailsLabel.get();
    return {{"title", title ? title->text() : ""},
            {"details", details ? details->text() : ""},
            {"credits", window->CreditsAmount}};
}

}  // namespace

json report() {
    // Both branches below are wrapped in json because the conditional needs one common type.
    const std::optional<HappyHour> active = HappyHourLogic::GetActive();
    return {{"features", features()},
            {"happy_hour", active ? json(active->desc()) : json(nullptr)},
            {"timeline", timeline()},
            {"granted", granted()}};
}

}  // namespace FeatureState
