// The touchable area of an object: a box around `centre` of `size` in the
// object's own space. The input router hits colliders; what is drawn does not
// catch taps by itself.
#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Vec.h"
#include "engine/toolkit/Rect.h"

namespace engine::ui {

class BoxCollider : public Component {
public:
    Vec3 centre() const { return centre_; }
    void setCentre(Vec3 centre) { centre_ = centre; }
    Vec3 size() const { return size_; }
    void setSize(Vec3 size) { size_ = size; }

    // Centre and size taken from the widget on the same object (no change without one).
    void fitToWidget();

    Rect localRect() const { return Rect::fromCentre(centre_.x, centre_.y, size_.x, size_.y); }
    // Whether a world point lies in the box (x and y; the UI is flat).
    bool containsWorldPoint(Vec3 world) const;

    // Order among colliders under the same point, highest first: the set depth,
    // else the draw depth of the widget on the object, else the highest draw
    // depth of the enabled widgets below it, else the panels' depth offset.
    int hitDepth() const;
    std::optional<int> depthOverride() const { return depthOverride_; }
    // A click blocker sets a depth above everything it must cover.
    void setDepthOverride(std::optional<int> depth) { depthOverride_ = depth; }

private:
    Vec3 centre_;
    Vec3 size_ = Vec3::one();
    std::optional<int> depthOverride_;
};

}  // namespace engine::ui
