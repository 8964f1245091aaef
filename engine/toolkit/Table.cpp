/*
 * Places children in a grid whose column widths and row heights come from measured widget bounds.
 * A layout pass first measures every child, then takes the maximum per column and row, and finally
 * moves the children while a running x and y walk the cells. Setting repositionNow defers the pass
 * to the next update, and listeners are called at the end of each pass.
 */
#include "engine/toolkit/Table.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/toolkit/Widget.h"

namespace engine::ui {

std::vector<GameObject*> Table::layoutChildren() const {
    return layoutOrder(gameObject(), hideInactive, sorting, customLess);
}

namespace {

// Widgets of an object and of its active descendants; the object itself counts
// even when inactive, as a table may lay out inactive children.
void collectWidgets(const GameObject& object, std::vector<const Widget*>& found) {
    for (const Widget* widget : object.getComponents<Widget>())
        if (widget->enabled()) found.push_back(widget);
    // An inactive child hides its whole subtree, while a disabled widget leaves out only itself.
    for (std::size_t i = 0; i < object.childCount(); ++i)
        if (const GameObject* child = object.child(i); child->activeSelf()) collectWidgets(*child, found);
}

}  // namespace

Rect Table::childBounds(const GameObject& child) const {
    const Transform& table = transform();
    const Vec3 origin = child.transform().localPosition();
    bool any = false;
    Rect bounds;
    std::vector<const Widget*> widgets;
    collectWidgets(child, widgets);
    for (const Widget* widget : widgets) {
        for (const Vec3& corner : widget->worldCorners()) {
            // Subtracting the child's position leaves its rotation and scale in the result, so
            // repeated layouts measure the same size.
            const Vec3 p = table.inverseTransformPoint(corner) - origin;
            if (!any) {
                // The first corner seeds the rectangle; merging it into the default one would
                // stretch the bounds to the origin.
                bounds = {p.x, p.y, p.x, p.y};
                any = true;
            } else {
                bounds.include(p.x, p.y);
            }
        }
    }
    return bounds;
}

void Table::reposition() {
    // Cleared first, so a handler that sets it again gets another pass on the next update.
    repositionNow = false;
    const std::vector<GameObject*> children = layoutChildren();
    const std::size_t count = children.size();
    if (count > 0) {
        const std::size_t perRow = columns > 0 ? static_cast<std::size_t>(columns) : count;
        // Rounds up so a partial last row counts: 7 children in 3 columns give (7 + 2) / 3 = 3
        // rows.
        const std::size_t rows = (count + perRow - 1) / perRow;
        std::vector<Rect> bounds;
        bounds.reserve(count);
        for (GameObject* child : children) bounds.push_back(childBounds(*child));
        std::vector<float> columnWidth(perRow, 0.0f);
        std::vector<float> rowHeight(rows, 0.0f);
        for (std::size_t i = 0; i < count; ++i) {
            columnWidth[i % perRow] = std::max(columnWidth[i % perRow], bounds[i].width());
            rowHeight[i / perRow] = std::max(rowHeight[i / perRow], bounds[i].height());
        }
        float x = 0;
        float y = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t column = i % perRow;
            const Rect& b = bounds[i];
            // Each child's top-left corner (bottom-left going up) goes to its cell's corner.
            const float px = x + padding.x - b.xMin;
            // With y 0, padding 5 and yMax 20, going down gives -25, which puts the child's top
            // edge at -5.
            const float py = direction == TableDirection::Down ? -y - padding.y - b.yMax : y + padding.y - b.yMin;
            Transform& t = children[i]->transform();
            t.setLocalPosition({px, py, t.localPosition().z});
            x += columnWidth[column] + padding.x * 2;
            if (column + 1 == perRow) {
                x = 0;
                y += rowHeight[i / perRow] + padding.y * 2;
            }
        }
    }
    // Iterates over a copy so that a handler may change the list. This also runs when there are no
    // children.
    const auto handlers = onReposition;
    for (const auto& handler : handlers)
        if (handler) handler();
}

void Table::update() {
    if (repositionNow) reposition();
}

}  // namespace engine::ui
