// The layout components: each keeps a portrait and a landscape set of a few
// values of its object (its transform, its widget's pivot, its collider, its
// panel's clip, its parent, whether a target shows, an alpha, a scroll
// target, a slider's size, a tween's ends, a grid's or table's arrangement,
// a particle's placement, the UI root's reference height) and applies the set
// of the orientation in force.
#pragma once

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Vec.h"
#include "engine/core/WeakRef.h"
#include "engine/toolkit/Grid.h"
#include "engine/toolkit/Pivot.h"
#include "engine/toolkit/Table.h"
#include "ui/UISavedLayout.h"
#include "ui/UISavedLayoutsManager.h"

namespace engine {
class GameObject;
namespace ui {
class Panel;
class ScrollView;
class Widget;
}  // namespace ui
}  // namespace engine

// One value per orientation, and for a phone on its side the landscape one
// unless it has one of its own.
template <class T>
struct LayoutPair {
    T portrait{};
    T landscape{};
    std::optional<T> sideways{};
    const T& of(UISavedLayoutType layout) const {
        if (layout == UISavedLayoutType::Portrait) return portrait;
        return layout == UISavedLayoutType::Sideways && sideways ? *sideways : landscape;
    }
    T& of(UISavedLayoutType layout) {
        if (layout == UISavedLayoutType::Portrait) return portrait;
        return layout == UISavedLayoutType::Sideways && sideways ? *sideways : landscape;
    }
};

struct SavedTransform {
    engine::Vec3 position;
    engine::Vec3 rotation;  // Euler angles in degrees; the flat UI turns about z only
    engine::Vec3 scale = engine::Vec3::one();
    // The object's place as it stands now.
    static SavedTransform of(const engine::GameObject& object) {
        return {object.transform().localPosition(), {0, 0, object.transform().localRotation()},
                object.transform().localScale()};
    }
};

class UISavedLayoutTransform : public UISavedLayout {
public:
    LayoutPair<SavedTransform> values;
    void Reposition(UISavedLayoutType layout) override;
};

class UISavedLayoutTransformPivot : public UISavedLayout {
public:
    LayoutPair<engine::ui::Pivot> pivot{engine::ui::Pivot::Center, engine::ui::Pivot::Center};
    bool zeroX = false;  // once the frame's layout has run, the object's x goes back to 0
    void Reposition(UISavedLayoutType layout) override;
};

struct SavedBox {
    engine::Vec3 centre;
    engine::Vec3 size = engine::Vec3::one();
};

class UISavedLayoutBoxCollider : public UISavedLayout {
public:
    LayoutPair<SavedBox> values;
    void Reposition(UISavedLayoutType layout) override;
};

struct SavedClip {
    engine::Vec2 centre;
    engine::Vec2 size;
    engine::Vec2 softness;
};

class UISavedLayoutPanel : public UISavedLayout {
public:
    LayoutPair<SavedClip> values;
    void Reposition(UISavedLayoutType layout) override;
};

class UISavedLayoutParent : public UISavedLayout {
public:
    LayoutPair<engine::WeakRef<engine::GameObject>> parent;
    bool SendRepositionMessage = false;  // the new parent's table lays out again
    void Reposition(UISavedLayoutType layout) override;
};

class UISavedLayoutSetActive : public UISavedLayout {
public:
    LayoutPair<bool> active{true, true};
    engine::WeakRef<engine::GameObject> target;
    void Reposition(UISavedLayoutType layout) override;
};

class UISavedLayoutSetAlpha : public UISavedLayout {
public:
    LayoutPair<float> alpha{1, 1};
    // The panel's alpha when one is set, else the widget's; with neither, those on the object.
    engine::WeakRef<engine::ui::Panel> panel;
    engine::WeakRef<engine::ui::Widget> widget;
    void Reposition(UISavedLayoutType layout) override;
};

// Scrolls a view so that the orientation's target sits in its middle, a
// quarter of a second after the change (when the grids have laid out).
class UISavedLayoutSetCenterOnTarget : public UISavedLayout {
public:
    static constexpr double DELAY_SECONDS = 0.25;
    LayoutPair<engine::WeakRef<engine::GameObject>> target;
    engine::WeakRef<engine::ui::ScrollView> centerOnChild;  // the scroll view on the object when unset
    void Reposition(UISavedLayoutType layout) override;
    void centerOnTarget();

private:
    UISavedLayoutType pending_ = UISavedLayoutType::Landscape;

    engine::TimerId centerCall_;
};

class UISavedLayoutSlider : public UISavedLayout {
public:
    LayoutPair<engine::Vec2> fullSize;
    void Reposition(UISavedLayoutType layout) override;
};

// A widget's size (a window's frame, a label's box) per orientation: a
// portrait window is its own shape, not the landscape one turned smaller.
class UISavedLayoutWidgetSize : public UISavedLayout {
public:
    LayoutPair<engine::Vec2> size;
    // A label's wrapping width with its box; negative leaves it as it is.
    LayoutPair<int> lineWidth{-1, -1};
    void Reposition(UISavedLayoutType layout) override;
};

struct SavedRotationTween {
    engine::Vec3 from;
    engine::Vec3 to;
};

class UISavedLayoutTweenRotation : public UISavedLayout {
public:
    LayoutPair<SavedRotationTween> values;
    void Reposition(UISavedLayoutType layout) override;
};

struct SavedScaleTween {
    engine::Vec3 from = engine::Vec3::one();
    engine::Vec3 to = engine::Vec3::one();
};

class UISavedLayoutTweenScale : public UISavedLayout {
public:
    LayoutPair<SavedScaleTween> values;
    void Reposition(UISavedLayoutType layout) override;
};

struct SavedPositionTween {
    engine::Vec3 from;
    engine::Vec3 to;
};

// The position tween's ends (a panel that slides in from off screen).
class UISavedLayoutTweenPosition : public UISavedLayout {
public:
    LayoutPair<SavedPositionTween> values;
    void Reposition(UISavedLayoutType layout) override;
};

struct SavedGrid {
    engine::ui::Arrangement arrangement = engine::ui::Arrangement::Vertical;
    int maxPerLine = 0;
    int cellWidth = 160;
    int cellHeight = 150;
};

class UISavedLayoutUIGrid : public UISavedLayout {
public:
    LayoutPair<SavedGrid> values;
    bool repositionOnLayoutChange = false;
    void Reposition(UISavedLayoutType layout) override;
};

struct SavedTable {
    int columns = 0;
    engine::ui::TableDirection direction = engine::ui::TableDirection::Down;
    engine::Vec2 padding;
};

class UISavedLayoutUITable : public UISavedLayout {
public:
    LayoutPair<SavedTable> values;
    bool repositionOnLayoutChange = false;
    void Reposition(UISavedLayoutType layout) override;
};

// Only chooses the set: the particle system reads `current()` when it emits.
class UISavedLayoutParticle : public UISavedLayout {
public:
    LayoutPair<SavedTransform> values;
    const SavedTransform& current() const { return values.of(selected_); }
    void Reposition(UISavedLayoutType layout) override { selected_ = layout; }

private:
    UISavedLayoutType selected_ = UISavedLayoutType::Landscape;
};

// Sets the UI root's reference height: the height in UI units the screen shows.
class UISavedLayoutUIRoot : public UISavedLayout {
public:
    engine::Vec2 baseAspectRatio{3, 2};
    int landscapeBaseHeight = 480;
    int portraitBaseHeight = 480;
    bool scaleToFitAspect = true;
    // When set, the world height follows the reference height at this many world
    // units per UI unit, so the tree keeps its size in the world and the camera
    // zooms instead; at 0 the root scales the tree so the reference height fills
    // its world height.
    float worldUnitsPerUnit = 0;

    // The reference height for a screen of W by H pixels in an orientation.
    static int referenceHeight(UISavedLayoutType layout, int screenWidth, int screenHeight, engine::Vec2 aspect,
                               int landscapeBase, int portraitBase, bool scaleToFitAspect);
    int referenceHeightFor(UISavedLayoutType layout, int screenWidth, int screenHeight) const;
    void Reposition(UISavedLayoutType layout) override;
};

// Adds a layout component with its two sets and applies the one in force. A layout
// component applies its set as soon as it is added, while its sets are still the class
// defaults: so the landscape set must be read from the object before it is added.
template <class Layout, class Values>
Layout& addSavedLayout(engine::GameObject& object, const Values& landscape, const Values& portrait) {
    auto& layout = object.addComponent<Layout>();
    layout.values.landscape = landscape;
    layout.values.portrait = portrait;
    layout.Reposition(UISavedLayoutsManager::currentLayoutType());
    return layout;
}

// Gives the object's layout component of that kind its value for a phone on its
// side, adding the component (its portrait and landscape values `now`, where the
// object is while nothing moves it) when the object has none.
template <class Layout, class Values>
Layout& addSidewaysLayout(engine::GameObject& object, const Values& now, const Values& sideways) {
    Layout* layout = object.getComponent<Layout>();
    if (!layout) layout = &addSavedLayout<Layout>(object, now, now);
    layout->values.sideways = sideways;
    // In another arrangement the object stays as it is: what else places it there
    // (an edge anchor after the layout component) has done so already.
    if (UISavedLayoutsManager::currentLayoutType() == UISavedLayoutType::Sideways)
        layout->Reposition(UISavedLayoutType::Sideways);
    return *layout;
}
