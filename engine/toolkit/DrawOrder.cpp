/*
 * Collects the visible widgets on layers the camera sees and sorts them from lowest to highest
 * draw depth, back to front.
 */
#include "engine/toolkit/DrawOrder.h"

#include <algorithm>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/toolkit/Widget.h"

namespace engine::ui {

std::vector<Widget*> drawOrder(const Engine& engine, const Camera& camera) {
    struct Entry {
        Widget* widget;
        int depth;
    };
    std::vector<Entry> entries;
    for (Widget* widget : engine.findObjectsOfType<Widget>()) {
        if (!widget->isVisible() || !camera.seesLayer(widget->gameObject().layer())) continue;
        entries.push_back({widget, widget->drawDepth()});
    }
    // Stability keeps scene order among equals: A, B, C at depths 5, 3, 5 come out as B, A, C.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.depth < b.depth; });
    std::vector<Widget*> ordered;
    ordered.reserve(entries.size());
    for (const Entry& entry : entries) ordered.push_back(entry.widget);
    return ordered;
}

}  // namespace engine::ui
