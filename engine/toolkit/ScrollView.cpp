/*
 * Scrolls content by moving the view's object away from a remembered home position while shifting
 * its panel's clip centre the opposite way. A drag in pixels is converted to UI units, added to
 * the present offset, limited to the content's edges if asked, and then placed. The offset is not
 * stored but read back from the transform, so the home values must be known before anything moves.
 * Items forward their own drags into the same path.
 */
#include "engine/toolkit/ScrollView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/toolkit/Panel.h"
#include "engine/toolkit/UIRoot.h"
#include "engine/toolkit/Widget.h"

namespace engine::ui {

void ScrollView::awake() {
    homePosition_ = transform().localPosition();
    if (const Panel* p = panel()) homeClipCentre_ = p->clipCentre();
    homeKnown_ = true;
}

Panel* ScrollView::panel() const { return gameObject().getComponent<Panel>(); }

void ScrollView::drag(Vec2 deltaPixels) {
    // Screen pixels to UI units: the root's adjustment, and y runs down on the screen.
    const UIRoot* root = UIRoot::find(gameObject());
    // With an adjustment of 2 and a drag scale of 1, moving the pointer up by 10 pixels, a delta
    // of -10, scrolls the content up by 20 units.
    const float adjustment = root ? root->pixelSizeAdjustment() : 1.0f;
    scroll({deltaPixels.x * adjustment * dragScale.x, -deltaPixels.y * adjustment * dragScale.y});
}

void ScrollView::scroll(Vec2 offset) {
    // A call may arrive before awake has run; the home is then taken from the present position,
    // since every offset is measured from it.
    if (!homeKnown_) awake();
    // Only the axes the view scrolls along move.
    const Vec2 wanted = scrollOffset() + Vec2{dragScale.x != 0 ? offset.x : 0, dragScale.y != 0 ? offset.y : 0};
    place(restrictWithinPanel ? constrained(wanted) : wanted);
}

void ScrollView::place(Vec2 offset) {
    transform().setLocalPosition({homePosition_.x + offset.x, homePosition_.y + offset.y, homePosition_.z});
    // The clip centre is in the object's own space and travels with it, so an offset of 30 needs a
    // clip shift of -30 to keep the window still.
    if (Panel* p = panel()) p->setClipRange({homeClipCentre_.x - offset.x, homeClipCentre_.y - offset.y}, p->clipSize());
}

void ScrollView::resetPosition() {
    if (!homeKnown_) awake();
    place({});
}

Vec2 ScrollView::scrollOffset() const {
    if (!homeKnown_) return {};
    const Vec3 p = transform().localPosition();
    return {p.x - homePosition_.x, p.y - homePosition_.y};
}

// Widgets on the view's own object and disabled ones do not count as content. With no widget left
// the result is a zero rectangle at the origin.
Rect ScrollView::contentBounds() const {
    bool any = false;
    Rect bounds;
    for (const Widget* widget : gameObject().getComponentsInChildren<Widget>()) {
        if (!widget->enabled() || &widget->gameObject() == &gameObject()) continue;
        for (const Vec3& corner : widget->worldCorners()) {
            // Measuring in the view's space keeps the bounds the same however far the view has
            // scrolled, which the limits in constrained rely on.
            const Vec3 p = transform().inverseTransformPoint(corner);
            // The first corner starts the rectangle; growing the default one would always pull the
            // origin into the bounds.
            if (!any) {
                bounds = {p.x, p.y, p.x, p.y};
                any = true;
            } else {
                bounds.include(p.x, p.y);
            }
        }
    }
    return bounds;
}

Vec2 ScrollView::constrained(Vec2 offset) const {
    const Panel* p = panel();
    if (!p) return offset;
    // The window in the view's space at the authored place; scrolling by
    // `offset` shows the part of the content at window − offset.
    const Rect window = Rect::fromCentre(homeClipCentre_.x, homeClipCentre_.y, p->clipSize().x, p->clipSize().y);
    const Rect content = contentBounds();
    const auto clampAxis = [](float value, float windowMin, float windowMax, float contentMin, float contentMax,
                              bool startAtMax) {
        const float windowSize = windowMax - windowMin;
        const float contentSize = contentMax - contentMin;
        if (contentSize <= windowSize) {
            // Content smaller than the window rests at its start (top, or left).
            return startAtMax ? windowMax - contentMax : windowMin - contentMin;
        }
        // The content is larger than the window here, so low is below high, as std::clamp
        // requires. For a window from -100 to 100 and content from -300 to 100, low is 0 and high
        // is 200, so a wanted offset of 250 becomes 200.
        const float low = windowMax - contentMax;   // content's far edge at the window's edge
        const float high = windowMin - contentMin;  // content's near edge at the window's edge
        return std::clamp(value, low, high);
    };
    Vec2 result = offset;
    if (dragScale.x != 0) result.x = clampAxis(offset.x, window.xMin, window.xMax, content.xMin, content.xMax, false);
    if (dragScale.y != 0) result.y = clampAxis(offset.y, window.yMin, window.yMax, content.yMin, content.yMax, true);
    return result;
}

const MessageTable& ScrollView::messages() const {
    return MessageTable::of<ScrollView>(Component::messages(), [](auto& t) { t.handle("OnDrag", &ScrollView::OnDrag); });
}

ScrollView* DragScrollView::scrollView() const {
    // A view set explicitly wins; the search through the parents runs only when the weak reference
    // yields nothing.
    if (ScrollView* view = view_.get()) return view;
    return gameObject().getComponentInParent<ScrollView>();
}

const MessageTable& DragScrollView::messages() const {
    return MessageTable::of<DragScrollView>(Component::messages(),
                                            [](auto& t) { t.handle("OnDrag", &DragScrollView::OnDrag); });
}

void DragScrollView::OnDrag(Vec2 delta) {
    if (!isActiveAndEnabled()) return;
    if (ScrollView* view = scrollView()) view->drag(delta);
}

}  // namespace engine::ui
