/*
 * Places an object's children on a grid by writing their local positions. layoutOrder() picks and
 * sorts the children, cellPosition() turns each index into a cell origin, and reposition() shifts
 * the origins by the pivot before moving the children. update() runs a layout only when
 * repositionNow asks for one.
 */
#include "engine/toolkit/Grid.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine::ui {

std::vector<GameObject*> layoutOrder(const GameObject& self, bool skipInactive, ChildSorting sorting,
                                     const std::function<bool(const GameObject&, const GameObject&)>& less) {
    std::vector<GameObject*> children;
    for (std::size_t i = 0; i < self.childCount(); ++i) {
        GameObject* child = self.child(i);
        // A child awaiting destruction can still be in the child list and would take up a cell.
        if (child->isMarkedForDestroy()) continue;
        if (skipInactive && !child->activeSelf()) continue;
        children.push_back(child);
    }
    if (sorting == ChildSorting::Alphabetic) {
        std::stable_sort(children.begin(), children.end(),
                         [](const GameObject* a, const GameObject* b) { return a->name() < b->name(); });
    } else if (sorting == ChildSorting::Custom && less) {
        std::stable_sort(children.begin(), children.end(),
                         [&less](const GameObject* a, const GameObject* b) { return less(*a, *b); });
    }
    return children;
}

std::vector<GameObject*> Grid::layoutChildren() const {
    return layoutOrder(gameObject(), hideInactive, sorting, customLess);
}

Vec2 Grid::cellPosition(int index) const {
    const int along = maxPerLine > 0 ? index % maxPerLine : index;
    const int line = maxPerLine > 0 ? index / maxPerLine : 0;
    if (arrangement == Arrangement::Horizontal) return {along * cellWidth, -line * cellHeight};
    return {line * cellWidth, -along * cellHeight};
}

void Grid::reposition() {
    // Cleared first, so a handler below can set it to ask for another layout.
    repositionNow = false;
    const std::vector<GameObject*> children = layoutChildren();
    if (!children.empty()) {
        // Extent of the cell origins, for the pivot shift.
        float maxX = 0;
        float minY = 0;
        for (std::size_t i = 0; i < children.size(); ++i) {
            const Vec2 p = cellPosition(static_cast<int>(i));
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
        }
        const PivotOffset offset = pivotOffset(pivot);
        // Three columns 200 wide give maxX 400, and an offset.x of 0.5 shifts by 200, leaving
        // origins at -200, 0 and 200. An offset.y of 1 leaves y unshifted.
        const Vec2 shift{offset.x * maxX, minY * (1.0f - offset.y)};
        for (std::size_t i = 0; i < children.size(); ++i) {
            const Vec2 p = cellPosition(static_cast<int>(i)) - shift;
            Transform& t = children[i]->transform();
            t.setLocalPosition({p.x, p.y, t.localPosition().z});
        }
    }
    const auto handlers = onReposition;
    for (const auto& handler : handlers)
        if (handler) handler();
}

void Grid::update() {
    if (repositionNow) reposition();
}

}  // namespace engine::ui
