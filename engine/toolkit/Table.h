// Lays its active children out in rows of `columns` (0: one row), each cell as
// wide as the widest child of its column and as tall as the tallest of its row,
// sized by the widgets each child holds, with `padding` around every cell.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vec.h"
#include "engine/toolkit/Grid.h"
#include "engine/toolkit/Rect.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

enum class TableDirection { Down = 0, Up = 1 };

class Table : public Component {
public:
    int columns = 0;
    TableDirection direction = TableDirection::Down;
    Vec2 padding;
    ChildSorting sorting = ChildSorting::None;
    Grid::Less customLess;
    bool hideInactive = true;
    bool repositionNow = false;
    std::vector<std::function<void()>> onReposition;

    void reposition();
    std::vector<GameObject*> layoutChildren() const;
    // The rectangle a child's enabled widgets cover, in the table's space,
    // relative to the child's own position (so it does not depend on where
    // the child sits now). Empty at the origin for a child without widgets.
    Rect childBounds(const GameObject& child) const;

protected:
    void start() override { reposition(); }
    void update() override;
};

}  // namespace engine::ui
