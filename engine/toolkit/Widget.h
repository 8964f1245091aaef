// The base of everything the UI draws: a rectangle of width by height around its
// pivot, with a depth (draw and hit order), a colour and an alpha that parent
// widgets and panels multiply down. Widgets are data; the renderer reads them.
#pragma once

#include <array>
#include <optional>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Tintable.h"
#include "engine/core/Vec.h"
#include "engine/toolkit/Pivot.h"
#include "engine/toolkit/Rect.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace engine::ui {

class Panel;

class Widget : public Component, public Tintable {
public:
    static constexpr std::uint32_t COMPONENT_KIND = ComponentKind::WIDGET;
    using ComponentKindOwner = Widget;
    Widget() { addKind(COMPONENT_KIND); }

    int depth() const { return depth_; }
    void setDepth(int depth);

    Color color() const override { return color_; }
    void setColor(const Color& color) override;
    float alpha() const override { return color_.a; }
    void setAlpha(float alpha) override;

    float width() const { return width_; }
    float height() const { return height_; }
    void setWidth(float width) { setSize(width, height_); }
    void setHeight(float height) { setSize(width_, height); }
    void setSize(float width, float height);
    Pivot pivot() const { return pivot_; }
    void setPivot(Pivot pivot);

    // Own alpha times the alpha of every widget and panel above it (and of a
    // panel on its own object).
    float finalAlpha() const;
    Color finalColor() const { return color_.withAlpha(finalAlpha()); }
    // Depth plus the depth offsets of the panels above: the order the renderer
    // draws in and the input router hits in.
    int drawDepth() const;

    // The rectangle in the object's own space (pivot at the origin).
    Rect localRect() const { return pivotRect(pivot_, width_, height_); }
    // Corners in world space: bottom left, top left, top right, bottom right.
    std::array<Vec3, 4> worldCorners() const;
    // Axis-aligned bounds of the corners in world space.
    Rect worldRect() const;
    // Axis-aligned bounds in screen pixels as `camera` shows them (origin top
    // left, so yMin is the top edge).
    Rect screenRect(const Camera& camera) const;
    // The part of the world the panels above let it draw in; none when no panel clips.
    std::optional<Rect> worldClip() const;
    std::optional<Rect> screenClip(const Camera& camera) const;

    // Drawn at all: enabled on an active object and not fully transparent.
    bool isVisible() const;

    // Tells the engine the picture changed, so the next frame draws.
    void markChanged() const;

    // Sets the size to the natural size of what it shows, when it knows one.
    virtual void makePixelPerfect() {}

protected:
    void onEnable() override { markChanged(); }
    void onDisable() override { markChanged(); }

private:
    int depth_ = 0;
    Color color_ = Color::white();
    float width_ = 100.0f;
    float height_ = 100.0f;
    Pivot pivot_ = Pivot::Center;
};

// Alpha that an object passes on to what lies below it: the product of the
// panels and first widgets on it and on all its ancestors.
float inheritedAlpha(const GameObject* object);
// Sum of the depth offsets of the panels on the object and its ancestors.
int inheritedDepthOffset(const GameObject* object);
// Intersection of the clip regions of the panels on the object and its ancestors.
std::optional<Rect> inheritedClip(const GameObject* object);
// Axis-aligned screen rectangle of a world rectangle as `camera` shows it.
Rect worldToScreenRect(const Camera& camera, const Rect& world);

}  // namespace engine::ui
