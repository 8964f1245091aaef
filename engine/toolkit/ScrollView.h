// A clipped window whose content the pointer drags: the object (with its
// clipping panel) moves by the drag while its clip moves back by the same
// amount, so the window stays put and the content scrolls inside it. The drag
// scale picks the axes (1, 0) horizontal, (0, 1) vertical. Items inside get a
// DragScrollView so dragging them scrolls the view while taps still click.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vec.h"
#include "engine/core/WeakRef.h"
#include "engine/toolkit/Rect.h"

namespace engine::ui {

class Panel;

class ScrollView : public Component {
public:
    Vec3 dragScale{1, 1, 0};
    // Keep the content over the window (no scrolling past its edges).
    bool restrictWithinPanel = true;

    // Scrolls by a pointer movement in screen pixels.
    void drag(Vec2 deltaPixels);
    // Scrolls by an offset in the view's own units (positive x moves content
    // right) along the axes of a non-zero drag scale.
    void scroll(Vec2 offset);
    // Back to where the view was authored (the start of the content).
    void resetPosition();
    // How far the content has been scrolled from the authored place.
    Vec2 scrollOffset() const;

    // The content's bounds in the view's own space.
    Rect contentBounds() const;

    const MessageTable& messages() const override;
    void OnDrag(Vec2 delta) { drag(delta); }

protected:
    void awake() override;

private:
    Panel* panel() const;
    void place(Vec2 offset);
    Vec2 constrained(Vec2 offset) const;

    Vec3 homePosition_;
    Vec2 homeClipCentre_;
    bool homeKnown_ = false;
};

// On an item inside a scroll view: drags on the item scroll the view.
class DragScrollView : public Component {
public:
    // Without one set, the nearest scroll view above.
    ScrollView* scrollView() const;
    void setScrollView(ScrollView* view) { view_ = WeakRef<ScrollView>(view); }

    const MessageTable& messages() const override;
    void OnDrag(Vec2 delta);

private:
    WeakRef<ScrollView> view_;
};

}  // namespace engine::ui
