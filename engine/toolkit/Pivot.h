// The nine anchor points of a widget: where its own position sits on its rectangle.
#pragma once

#include "engine/toolkit/Rect.h"

namespace engine::ui {

enum class Pivot {
    TopLeft = 0,
    Top = 1,
    TopRight = 2,
    Left = 3,
    Center = 4,
    Right = 5,
    BottomLeft = 6,
    Bottom = 7,
    BottomRight = 8,
};

// Fraction of the width and height that lies left of and below the pivot
// (0, 0 for BottomLeft; 0.5, 0.5 for Center; 1, 1 for TopRight).
struct PivotOffset {
    float x;
    float y;
};

constexpr PivotOffset pivotOffset(Pivot pivot) {
    const int index = static_cast<int>(pivot);
    const int column = index % 3;
    const int row = index / 3;
    return {column * 0.5f, 1.0f - row * 0.5f};
}

// The rectangle of a width by height area whose pivot sits at the origin.
inline Rect pivotRect(Pivot pivot, float width, float height) {
    const PivotOffset offset = pivotOffset(pivot);
    const float left = -offset.x * width;
    const float bottom = -offset.y * height;
    return {left, bottom, left + width, bottom + height};
}

}  // namespace engine::ui
