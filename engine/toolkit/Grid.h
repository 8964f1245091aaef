// Lays its active children out in cells of a fixed size, line by line
// (horizontal: rows left to right, then down; vertical: columns top to bottom,
// then right), wrapping after `maxPerLine` (0: one line). The pivot says which
// point of the laid-out block sits at the grid's origin.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vec.h"
#include "engine/toolkit/Pivot.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

enum class Arrangement { Horizontal = 0, Vertical = 1 };
enum class ChildSorting { None = 0, Alphabetic = 1, Custom = 2 };

// The children of `parent` a layout places, in order: those not being destroyed,
// without the inactive ones when asked, sorted as asked (stable).
std::vector<GameObject*> layoutOrder(const GameObject& parent, bool skipInactive, ChildSorting sorting,
                                     const std::function<bool(const GameObject&, const GameObject&)>& less);

class Grid : public Component {
public:
    using Less = std::function<bool(const GameObject& a, const GameObject& b)>;

    Arrangement arrangement = Arrangement::Horizontal;
    float cellWidth = 200.0f;
    float cellHeight = 200.0f;
    int maxPerLine = 0;
    Pivot pivot = Pivot::TopLeft;
    ChildSorting sorting = ChildSorting::None;
    Less customLess;  // for ChildSorting::Custom
    // Inactive children keep their place out of the layout (they take no cell).
    bool hideInactive = true;
    // Set to lay out again at the next update (after children were added this frame).
    bool repositionNow = false;
    std::vector<std::function<void()>> onReposition;

    // Moves the children to their cells now.
    void reposition();
    // The children the layout places, in cell order.
    std::vector<GameObject*> layoutChildren() const;
    // Local position of the cell at `index` before the pivot shift.
    Vec2 cellPosition(int index) const;

protected:
    void start() override { reposition(); }
    void update() override;
};

}  // namespace engine::ui
