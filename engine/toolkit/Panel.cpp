/*
 * Holds a panel's alpha, depth offset and clip settings, and works out the combined alpha and the
 * world clip area from them on request. The setters return early when nothing changes, and
 * otherwise store the value and ask for a redraw.
 */
#include "engine/toolkit/Panel.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/toolkit/Widget.h"

namespace engine::ui {

void Panel::setAlpha(float alpha) {
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    if (alpha == alpha_) return;
    alpha_ = alpha;
    refresh();
}

// A disabled panel counts as 1 here. With an own alpha of 0.5, an enabled widget on the object at
// 0.8 and 0.5 inherited from the parent, the result is 0.2.
float Panel::finalAlpha() const {
    float alpha = enabled() ? alpha_ : 1.0f;
    for (const Panel* other : gameObject().getComponents<Panel>())
        if (other != this && other->enabled()) alpha *= other->alpha();
    if (const Widget* widget = gameObject().getComponent<Widget>(); widget && widget->enabled()) alpha *= widget->alpha();
    return alpha * inheritedAlpha(gameObject().parent());
}

void Panel::setDepthOffset(int offset) {
    if (offset == depthOffset_) return;
    depthOffset_ = offset;
    refresh();
}

void Panel::setClipping(Clipping clipping) {
    if (clipping == clipping_) return;
    clipping_ = clipping;
    refresh();
}

void Panel::setClipRange(Vec2 centre, Vec2 size) {
    size = {std::max(size.x, 0.0f), std::max(size.y, 0.0f)};
    if (centre == clipCentre_ && size == clipSize_) return;
    clipCentre_ = centre;
    clipSize_ = size;
    refresh();
}

void Panel::setClipSoftness(Vec2 softness) {
    if (softness == clipSoftness_) return;
    clipSoftness_ = softness;
    refresh();
}

std::optional<Rect> Panel::worldClipRect() const {
    if (clipping_ == Clipping::None) return std::nullopt;
    const Rect local = Rect::fromCentre(clipCentre_.x, clipCentre_.y, clipSize_.x, clipSize_.y);
    const Transform& t = transform();
    // All four corners are needed because the object may be rotated: a 100 by 100 clip turned by
    // 45 degrees gives bounds of about 141 by 141.
    const Vec3 corners[] = {t.transformPoint({local.xMin, local.yMin, 0}), t.transformPoint({local.xMin, local.yMax, 0}),
                            t.transformPoint({local.xMax, local.yMax, 0}), t.transformPoint({local.xMax, local.yMin, 0})};
    Rect bounds{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const Vec3& c : corners) bounds.include(c.x, c.y);
    return bounds;
}

void Panel::refresh() const {
    if (gameObject().activeInHierarchy()) engine().requestRedraw();
}

}  // namespace engine::ui
