/*
 * Answers whether a world point falls in the box and how the collider ranks against others,
 * working from the box's own fields, the object's transform and its widgets.
 */
#include "engine/toolkit/BoxCollider.h"

#include <algorithm>
#include <climits>

#include "engine/core/GameObject.h"
#include "engine/toolkit/Widget.h"

namespace engine::ui {

void BoxCollider::fitToWidget() {
    const Widget* widget = gameObject().getComponent<Widget>();
    if (!widget) return;
    const Rect r = widget->localRect();
    // The widget supplies only x and y, so the z of both fields is carried over.
    centre_ = {r.centreX(), r.centreY(), centre_.z};
    size_ = {r.width(), r.height(), size_.z};
}

bool BoxCollider::containsWorldPoint(Vec3 world) const {
    const Vec3 local = transform().inverseTransformPoint(world);
    // A zero scale maps every point onto the centre; such a collider covers nothing.
    const Vec3 scale = transform().lossyScale();
    if (scale.x == 0 || scale.y == 0) return false;
    return localRect().contains(local.x, local.y);
}

int BoxCollider::hitDepth() const {
    if (depthOverride_) return *depthOverride_;
    if (const Widget* own = gameObject().getComponent<Widget>()) return own->drawDepth();
    // INT_MIN marks that no enabled widget was found, in which case the inherited offset decides.
    int best = INT_MIN;
    for (const Widget* widget : gameObject().getComponentsInChildren<Widget>())
        if (widget->isActiveAndEnabled()) best = std::max(best, widget->drawDepth());
    return best == INT_MIN ? inheritedDepthOffset(&gameObject()) : best;
}

}  // namespace engine::ui
