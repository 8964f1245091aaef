/*
 * Writes the set of values for one orientation into the object or the component it belongs to. The
 * base class calls Reposition on enabling and on each layout change, so every override must bear
 * being run again with the same layout. Components are looked up at each call, and an absent one
 * is skipped without a report. Most overrides take effect at once; zeroing a pivot's x on an
 * active object and centring a scroll view wait until other layout work has run.
 */
#include "ui/UISavedLayouts.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "engine/toolkit/BoxCollider.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/Panel.h"
#include "engine/toolkit/ScrollView.h"
#include "engine/toolkit/Slider.h"
#include "engine/toolkit/UIRoot.h"
#include "engine/toolkit/Widget.h"
#include "engine/toolkit/Widget.h"
#include "engine/tween/TweenPosition.h"
#include "engine/tween/TweenRotation.h"
#include "engine/tween/TweenScale.h"

// Position, z angle and scale are all overwritten, so a change made to them elsewhere lasts only
// until the next enabling or layout change.
void UISavedLayoutTransform::Reposition(UISavedLayoutType layout) {
    const SavedTransform& v = values.of(layout);
    transform().setLocalPosition(v.position);
    transform().setLocalRotation(v.rotation.z);
    transform().setLocalScale(v.scale);
}

namespace {

// The weak reference is taken by value because the object may be destroyed during the wait. The
// position is read after the wait, so y and z keep what the frame's layout gave them.
engine::Routine zeroXAtEndOfFrame(engine::WeakRef<engine::GameObject> object) {
    co_await engine::endOfFrame();
    if (engine::GameObject* o = object.get()) {
        engine::Vec3 at = o->transform().localPosition();
        at.x = 0;
        o->transform().setLocalPosition(at);
    }
}

}  // namespace

void UISavedLayoutTransformPivot::Reposition(UISavedLayoutType layout) {
    if (auto* widget = gameObject().getComponent<engine::ui::Widget>()) widget->setPivot(pivot.of(layout));
    if (!zeroX) return;
    // A grid or table above may still move the object this frame; x goes to 0 after it.
    if (gameObject().activeInHierarchy()) {
        startCoroutine(zeroXAtEndOfFrame(engine::WeakRef<engine::GameObject>(&gameObject())));
    } else {
        engine::Vec3 at = transform().localPosition();
        at.x = 0;
        transform().setLocalPosition(at);
    }
}

void UISavedLayoutBoxCollider::Reposition(UISavedLayoutType layout) {
    auto* collider = gameObject().getComponent<engine::ui::BoxCollider>();
    if (!collider) return;
    collider->setCentre(values.of(layout).centre);
    collider->setSize(values.of(layout).size);
}

void UISavedLayoutPanel::Reposition(UISavedLayoutType layout) {
    auto* panel = gameObject().getComponent<engine::ui::Panel>();
    if (!panel) return;
    const SavedClip& clip = values.of(layout);
    panel->setClipRange(clip.centre, clip.size);
    panel->setClipSoftness(clip.softness);
}

void UISavedLayoutParent::Reposition(UISavedLayoutType layout) {
    engine::GameObject* newParent = parent.of(layout).get();
    // An orientation without a parent leaves the object where it is, and one already in place is
    // not attached again.
    if (!newParent || gameObject().parent() == newParent) return;
    gameObject().setParent(newParent, false);
    if (!SendRepositionMessage) return;
    if (auto* table = newParent->getComponent<engine::ui::Table>()) table->reposition();
}

void UISavedLayoutSetActive::Reposition(UISavedLayoutType layout) {
    if (engine::GameObject* t = target.get()) t->setActive(active.of(layout));
}

void UISavedLayoutSetAlpha::Reposition(UISavedLayoutType layout) {
    engine::ui::Panel* p = panel.get();
    // With a widget set, the object's own panel is not looked up; otherwise it would win over that
    // widget.
    if (!p && !widget.get()) p = gameObject().getComponent<engine::ui::Panel>();
    if (p) {
        p->setAlpha(alpha.of(layout));
        return;
    }
    engine::ui::Widget* w = widget.get();
    if (!w) w = gameObject().getComponent<engine::ui::Widget>();
    if (w) w->setAlpha(alpha.of(layout));
}

void UISavedLayoutSetCenterOnTarget::Reposition(UISavedLayoutType layout) {
    pending_ = layout;
    // A second change within the delay replaces the waiting call, so the view scrolls once, for
    // the last layout.
    cancelCall(centerCall_);
    centerCall_ = callLater(DELAY_SECONDS, [this] { centerOnTarget(); });
}

// Target and view are looked up when the timer fires, and the scroll is dropped if either is
// absent.
void UISavedLayoutSetCenterOnTarget::centerOnTarget() {
    engine::ui::ScrollView* view = centerOnChild.get();
    if (!view) view = gameObject().getComponent<engine::ui::ScrollView>();
    engine::GameObject* goal = target.of(pending_).get();
    if (!view || !goal) return;
    const engine::Transform& viewSpace = view->transform();
    // The target's place is brought into the view's own space to compare it with the clip centre.
    // With the centre at x 50 and the target at 300, the view scrolls by -250.
    const engine::Vec3 at = viewSpace.inverseTransformPoint(goal->transform().position());
    engine::Vec2 middle;
    if (auto* panel = view->gameObject().getComponent<engine::ui::Panel>()) middle = panel->clipCentre();
    view->scroll({middle.x - at.x, middle.y - at.y});
}

void UISavedLayoutSlider::Reposition(UISavedLayoutType layout) {
    if (auto* slider = gameObject().getComponent<engine::ui::Slider>()) slider->setFullSize(fullSize.of(layout));
}

void UISavedLayoutWidgetSize::Reposition(UISavedLayoutType layout) {
    if (auto* widget = gameObject().getComponent<engine::ui::Widget>()) widget->setSize(size.of(layout).x, size.of(layout).y);
    if (auto* label = gameObject().getComponent<engine::ui::Label>(); label && lineWidth.of(layout) >= 0)
        label->setLineWidth(lineWidth.of(layout));
}

// Only the z angles reach the tween; the object's present rotation is not touched here.
void UISavedLayoutTweenRotation::Reposition(UISavedLayoutType layout) {
    if (auto* tween = gameObject().getComponent<engine::TweenRotation>()) {
        tween->from = values.of(layout).from.z;
        tween->to = values.of(layout).to.z;
    }
}

void UISavedLayoutTweenScale::Reposition(UISavedLayoutType layout) {
    if (auto* tween = gameObject().getComponent<engine::TweenScale>()) {
        tween->from = values.of(layout).from;
        tween->to = values.of(layout).to;
    }
}

void UISavedLayoutTweenPosition::Reposition(UISavedLayoutType layout) {
    auto* tween = gameObject().getComponent<engine::TweenPosition>();
    if (!tween) return;
    // An object resting at one end of its tween stays at that end.
    const engine::Vec3 at = transform().localPosition();
    const auto near = [](engine::Vec3 a, engine::Vec3 b) {
        return std::abs(a.x - b.x) < 0.5f && std::abs(a.y - b.y) < 0.5f && std::abs(a.z - b.z) < 0.5f;
    };
    // Both ends are compared before they are overwritten, as the old ones tell where the object
    // rests. At x 799.7 with an old end of 800 it counts as being there, and moves along to a new
    // end of 600. Between the ends it keeps its position, and if both ends match, the from end
    // wins.
    const bool atFrom = near(at, tween->from);
    const bool atTo = !atFrom && near(at, tween->to);
    tween->from = values.of(layout).from;
    tween->to = values.of(layout).to;
    if (atFrom) transform().setLocalPosition(tween->from);
    if (atTo) transform().setLocalPosition(tween->to);
}

void UISavedLayoutUIGrid::Reposition(UISavedLayoutType layout) {
    auto* grid = gameObject().getComponent<engine::ui::Grid>();
    if (!grid) return;
    const SavedGrid& v = values.of(layout);
    grid->arrangement = v.arrangement;
    grid->maxPerLine = v.maxPerLine;
    grid->cellWidth = static_cast<float>(v.cellWidth);
    grid->cellHeight = static_cast<float>(v.cellHeight);
    // The flag also governs enabling, which comes through here too. Without it the new values wait
    // for the next time the grid is laid out.
    if (repositionOnLayoutChange) grid->reposition();
}

void UISavedLayoutUITable::Reposition(UISavedLayoutType layout) {
    auto* table = gameObject().getComponent<engine::ui::Table>();
    if (!table) return;
    const SavedTable& v = values.of(layout);
    table->columns = v.columns;
    table->direction = v.direction;
    table->padding = v.padding;
    if (repositionOnLayoutChange) table->reposition();
}

// Fits the base shape into the screen by raising the height where the screen is too narrow for it.
// The aspect is given long side first for both orientations. The layout matters only when fitting
// is off or a size is not positive; otherwise the screen's own shape picks the base, and a square
// screen counts as portrait.
int UISavedLayoutUIRoot::referenceHeight(UISavedLayoutType layout, int screenWidth, int screenHeight,
                                         engine::Vec2 aspect, int landscapeBase, int portraitBase,
                                         bool scaleToFitAspect) {
    if (!scaleToFitAspect || screenWidth <= 0 || screenHeight <= 0 || aspect.x <= 0 || aspect.y <= 0)
        return layout == UISavedLayoutType::Portrait ? portraitBase : landscapeBase;
    // In doubles, so that a screen of exactly the base shape is not pushed
    // over the edge by single-precision rounding.
    const double w = screenWidth;
    const double h = screenHeight;
    const double x = aspect.x;
    const double y = aspect.y;
    double height;
    // With aspect 3:2 and base 480, a 1024 by 768 screen gives 540, which keeps the base width of
    // 720 in view; 1920 by 1080 is wider than the base and stays at 480. Upright at 1080 by 1920
    // the result is 568.9, cut to 568.
    if (w > h)
        height = h / w > y / x ? (x / w) / (y / h) * landscapeBase : landscapeBase;
    else
        height = w / h > y / x ? portraitBase : (y / w) / (x / h) * portraitBase;
    return static_cast<int>(height);
}

int UISavedLayoutUIRoot::referenceHeightFor(UISavedLayoutType layout, int screenWidth, int screenHeight) const {
    return referenceHeight(layout, screenWidth, screenHeight, baseAspectRatio, landscapeBaseHeight,
                           portraitBaseHeight, scaleToFitAspect);
}

void UISavedLayoutUIRoot::Reposition(UISavedLayoutType layout) {
    auto* root = gameObject().getComponent<engine::ui::UIRoot>();
    if (!root) return;
    const engine::Screen& screen = engine().screen();
    const int height = referenceHeightFor(layout, screen.width(), screen.height());
    // At 0.01 world units per unit, a reference height of 540 makes the world height 5.4.
    if (worldUnitsPerUnit > 0) root->setWorldHeight(worldUnitsPerUnit * static_cast<float>(height));
    root->setReferenceHeight(height);
}
