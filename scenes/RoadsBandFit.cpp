/*
 * Scales and places its object within a strip of a portrait screen, and switches `board` on or off
 * with the result. apply() does the work from the public fields; it runs on enable, on the layout
 * changes the manager reports, and when called from outside. The manager subscribed to in awake()
 * is remembered, so onDestroy() unsubscribes from that same one.
 */
#include "scenes/RoadsBandFit.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "scenes/PortraitTable.h"
#include "ui/UISavedLayoutsManager.h"

void RoadsBandFit::awake() {
    if (UISavedLayoutsManager* manager = UISavedLayoutsManager::Instance()) {
        manager_ = manager;
        engine::WeakRef<RoadsBandFit> self(this);
        subscription_ = manager->addLayoutChanged([self](UISavedLayoutsManager&) {
            if (RoadsBandFit* fit = self.get()) fit->apply();
        });
    }
}

void RoadsBandFit::onDestroy() {
    if (UISavedLayoutsManager* manager = manager_.get(); manager && subscription_)
        manager->removeLayoutChanged(subscription_);
}

bool RoadsBandFit::shown() const {
    const engine::GameObject* shows = board.get();
    return shows != nullptr && shows->activeInHierarchy();
}

void RoadsBandFit::apply() {
    engine::GameObject* shows = board.get();
    // Width and height are divisors below, so nothing is touched while they are still zero.
    if (shows == nullptr || width <= 0 || height <= 0) return;
    const bool portrait = UISavedLayoutsManager::currentLayoutType() == UISavedLayoutType::Portrait;
    const float extra = PortraitEdge::extraHalfHeight(engine().screen().width(), engine().screen().height());
    const float top = roomTop + extra;
    // With roomTop 400, roomBottom 398 and an extra of 100, the room runs from 500 down to 298:
    // 202 units.
    const float room = top - (roomBottom - extra);
    scale_ = std::min((PortraitTable::LOGICAL_WIDTH - 2 * sideMargin) / width, room / height);
    const bool fits = portrait && scale_ >= minScale;
    if (fits) {
        transform().setLocalPosition({0, top - height * scale_ * 0.5f, 0});
        transform().setLocalScale({scale_, scale_, 1});
    }
    if (shows->activeSelf() != fits) shows->setActive(fits);
}
