// An axis-aligned rectangle by its edges; widget bounds, clip regions and
// screen rectangles (y up in world and local space, y down on the screen).
#pragma once

#include <algorithm>

namespace engine::ui {

struct Rect {
    float xMin = 0.0f;
    float yMin = 0.0f;
    float xMax = 0.0f;
    float yMax = 0.0f;

    static Rect fromCentre(float centreX, float centreY, float width, float height) {
        return {centreX - width * 0.5f, centreY - height * 0.5f, centreX + width * 0.5f, centreY + height * 0.5f};
    }

    float width() const { return xMax - xMin; }
    float height() const { return yMax - yMin; }
    float centreX() const { return (xMin + xMax) * 0.5f; }
    float centreY() const { return (yMin + yMax) * 0.5f; }
    bool empty() const { return xMax <= xMin || yMax <= yMin; }

    // Edges count as inside, so a tap on the border of two touching buttons hits one of them.
    bool contains(float x, float y) const { return x >= xMin && x <= xMax && y >= yMin && y <= yMax; }

    // The common part; an empty rectangle (possibly inverted) when they do not meet.
    Rect intersect(const Rect& other) const {
        return {std::max(xMin, other.xMin), std::max(yMin, other.yMin), std::min(xMax, other.xMax),
                std::min(yMax, other.yMax)};
    }

    // The smallest rectangle holding both.
    Rect unite(const Rect& other) const {
        return {std::min(xMin, other.xMin), std::min(yMin, other.yMin), std::max(xMax, other.xMax),
                std::max(yMax, other.yMax)};
    }

    // Grows the rectangle to hold the point.
    void include(float x, float y) {
        xMin = std::min(xMin, x);
        yMin = std::min(yMin, y);
        xMax = std::max(xMax, x);
        yMax = std::max(yMax, y);
    }

    bool operator==(const Rect&) const = default;
};

}  // namespace engine::ui
