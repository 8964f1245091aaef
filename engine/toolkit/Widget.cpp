/*
 * Works out what a widget ends up with once everything above it counts: alpha, draw depth, clip,
 * and its bounds in world and screen space. The free functions climb from an object through its
 * parents, folding in what enabled panels (and, for alpha, widgets) contribute. Widget's getters
 * start that climb anew on each call, so nothing inherited is stored or can go stale. Setters
 * store a value only when it differs, then request a redraw.
 */
#include "engine/toolkit/Widget.h"

#include <algorithm>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/toolkit/Panel.h"

namespace engine::ui {

namespace {

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// The object's enabled panels, in order, without a list made for them.
template <class Visit>
void forEachEnabledPanel(const GameObject& object, Visit&& visit) {
    for (const auto& component : object.components()) {
        if (const Panel* panel = GameObject::componentAs<const Panel>(component.get()); panel && panel->enabled()) {
            visit(*panel);
        }
    }
}

// Alpha a single object contributes to its subtree (enabled panels and its first widget).
float ownAlpha(const GameObject& object, const Widget* skip) {
    float alpha = 1.0f;
    const Widget* widget = nullptr;
    for (const auto& component : object.components()) {
        Component* c = component.get();
        if (const Panel* panel = GameObject::componentAs<const Panel>(c)) {
            if (panel->enabled()) alpha *= panel->alpha();
        } else if (widget == nullptr) {
            // The first widget takes this slot even when disabled; a later widget on the object
            // then adds nothing in its place.
            widget = GameObject::componentAs<const Widget>(c);
        }
    }
    // `skip` is the widget asking through finalAlpha, which has already multiplied in its own
    // alpha; counting it here would square it.
    if (widget && widget != skip && widget->enabled()) alpha *= widget->alpha();
    return alpha;
}

}  // namespace

float inheritedAlpha(const GameObject* object) {
    float alpha = 1.0f;
    for (const GameObject* o = object; o; o = o->parent()) alpha *= ownAlpha(*o, nullptr);
    return alpha;
}

int inheritedDepthOffset(const GameObject* object) {
    int offset = 0;
    for (const GameObject* o = object; o; o = o->parent())
        forEachEnabledPanel(*o, [&offset](const Panel& panel) { offset += panel.depthOffset(); });
    return offset;
}

std::optional<Rect> inheritedClip(const GameObject* object) {
    std::optional<Rect> clip;
    for (const GameObject* o = object; o; o = o->parent()) {
        forEachEnabledPanel(*o, [&clip](const Panel& panel) {
            // The first clip found is taken whole and later ones narrow it. An empty optional
            // means unclipped, unlike an empty rectangle.
            if (std::optional<Rect> own = panel.worldClipRect()) clip = clip ? clip->intersect(*own) : *own;
        });
    }
    return clip;
}

Rect worldToScreenRect(const Camera& camera, const Rect& world) {
    const Vec2 a = camera.worldToScreen({world.xMin, world.yMin, 0});
    const Vec2 b = camera.worldToScreen({world.xMax, world.yMax, 0});
    // Screen y grows downward, so the world's lower corner lands at the larger y; min and max
    // restore the order.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

void Widget::setDepth(int depth) {
    if (depth == depth_) return;
    depth_ = depth;
    markChanged();
}

void Widget::setColor(const Color& color) {
    // Clamped before comparing, so alpha 1.5 on an opaque widget of the same colour counts as no
    // change.
    const Color clamped{color.r, color.g, color.b, clamp01(color.a)};
    if (clamped == color_) return;
    color_ = clamped;
    markChanged();
}

void Widget::setAlpha(float alpha) { setColor(color_.withAlpha(alpha)); }

void Widget::setSize(float width, float height) {
    width = std::max(width, 0.0f);
    height = std::max(height, 0.0f);
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    markChanged();
}

void Widget::setPivot(Pivot pivot) {
    if (pivot == pivot_) return;
    pivot_ = pivot;
    markChanged();
}

float Widget::finalAlpha() const {
    // With own alpha 0.5, a panel of 0.8 on the same object and a parent widget of 0.5, the result
    // is 0.2.
    return color_.a * ownAlpha(gameObject(), this) * inheritedAlpha(gameObject().parent());
}

int Widget::drawDepth() const { return depth_ + inheritedDepthOffset(&gameObject()); }

std::array<Vec3, 4> Widget::worldCorners() const {
    const Rect r = localRect();
    const Transform& t = transform();
    return {t.transformPoint({r.xMin, r.yMin, 0}), t.transformPoint({r.xMin, r.yMax, 0}),
            t.transformPoint({r.xMax, r.yMax, 0}), t.transformPoint({r.xMax, r.yMin, 0})};
}

Rect Widget::worldRect() const {
    const auto corners = worldCorners();
    // Starts from a real corner, since an all-zero rectangle would pull the world origin into the
    // bounds.
    Rect bounds{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const Vec3& c : corners) bounds.include(c.x, c.y);
    return bounds;
}

Rect Widget::screenRect(const Camera& camera) const { return worldToScreenRect(camera, worldRect()); }

std::optional<Rect> Widget::worldClip() const { return inheritedClip(&gameObject()); }

std::optional<Rect> Widget::screenClip(const Camera& camera) const {
    std::optional<Rect> clip = worldClip();
    if (!clip) return std::nullopt;
    return worldToScreenRect(camera, *clip);
}

bool Widget::isVisible() const { return isActiveAndEnabled() && finalAlpha() > 0.001f; }

void Widget::markChanged() const {
    // An inactive object shows nothing, so its changes wait for the redraw that onEnable requests.
    if (gameObject().activeInHierarchy()) engine().requestRedraw();
}

}  // namespace engine::ui
