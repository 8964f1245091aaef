/*
 * Copies the values of the orientation in force into a grid, its scroll view and its clip panel.
 * start subscribes to the layouts manager and applies once; later notifications apply again, as
 * does enabling, but only after start and with a drag panel set.
 */
#include "ui/UIGridOrientation.h"

#include "engine/toolkit/Panel.h"
#include "engine/toolkit/ScrollView.h"

void UIGridOrientation::start() {
    if (UISavedLayoutsManager* manager = UISavedLayoutsManager::Instance()) {
        manager_ = manager;
        // The callback holds a weak reference, so a notification after this component is gone does
        // nothing.
        engine::WeakRef<UIGridOrientation> self(this);
        subscription_ = manager->addLayoutChanged([self](UISavedLayoutsManager&) {
            if (UIGridOrientation* g = self.get()) g->apply();
        });
    }
    apply();
    initialized = true;
}

void UIGridOrientation::onEnable() {
    if (initialized && dragPanel.get()) apply();
}

void UIGridOrientation::onDestroy() {
    if (UISavedLayoutsManager* manager = manager_.get(); manager && subscription_)
        manager->removeLayoutChanged(subscription_);
    subscription_ = 0;
}

void UIGridOrientation::apply() {
    const UISavedLayoutType layout = UISavedLayoutsManager::currentLayoutType();
    engine::ui::ScrollView* view = dragPanel.get();
    if (view) view->dragScale = dragScale.of(layout);
    if (engine::ui::Grid* g = grid.get()) {
        g->maxPerLine = itemsPerLine.of(layout);
        g->arrangement = arrangement.of(layout);
        g->cellWidth = cellWidth.of(layout);
        g->cellHeight = cellHeight.of(layout);
        g->reposition();
        g->repositionNow = true;
    }
    if (engine::ui::Panel* clip = clipPanel.get()) clip->setClipRange(clipRange.of(layout).centre, clipRange.of(layout).size);
    // The view is reset last, once the cells and the clip have their new values.
    if (view) view->resetPosition();
}
