/*
 * Keeps a value from 0 to 1 and shows it through a foreground widget. Pointer presses and drags
 * are turned into a share of the full bar and go through the same setter as values from code, so
 * clamping, snapping and change handlers apply to both. Changing the foreground, full size or
 * direction redraws the bar without calling the handlers.
 */
#include "engine/toolkit/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/toolkit/Sprite.h"
#include "engine/toolkit/UIInput.h"
#include "engine/toolkit/Widget.h"

namespace engine::ui {

namespace {

bool isHorizontal(SliderDirection direction) {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
}

// True where the value grows towards smaller coordinates, as y runs up in local space.
bool isReversed(SliderDirection direction) {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

}  // namespace

void Slider::setValue(float value) {
    // NaN would pass through the clamp and never equal the stored value, so each call would notify
    // again.
    if (std::isnan(value)) value = 0.0f;
    value = std::clamp(value, 0.0f, 1.0f);
    if (steps_ > 1) {
        // With 5 steps, last is 4, so 0.6 becomes 2.4, rounds to 2 and ends as 0.5.
        const float last = static_cast<float>(steps_ - 1);
        value = std::round(value * last) / last;
    }
    if (value == value_) return;
    value_ = value;
    applyForeground();
    // Looping over a copy lets a handler add or remove handlers. If one sets a new value, the
    // handlers after it receive that new value.
    const std::vector<ChangeHandler> handlers = onChange;
    for (const ChangeHandler& handler : handlers)
        if (handler) handler(value_);
}

void Slider::setNumberOfSteps(int steps) {
    steps_ = std::max(steps, 0);
    // Setting the value again snaps it to the new steps, and the handlers run if that moves it.
    setValue(value_);
}

void Slider::setForeground(Widget* widget) {
    foreground_ = WeakRef<Widget>(widget);
    // A full size of zero means none was set, so the widget should still have its full extent when
    // it is first attached.
    if (widget && fullSize_ == Vec2{}) fullSize_ = {widget->width(), widget->height()};
    applyForeground();
}

void Slider::setFullSize(Vec2 size) {
    fullSize_ = {std::max(size.x, 0.0f), std::max(size.y, 0.0f)};
    applyForeground();
}

void Slider::setDirection(SliderDirection direction) {
    direction_ = direction;
    applyForeground();
}

const MessageTable& Slider::messages() const {
    return MessageTable::of<Slider>(Component::messages(), [](auto& t) {
        t.handle("OnPress", &Slider::OnPress);
        t.handle("OnDrag", &Slider::OnDrag);
    });
}

void Slider::OnPress(bool pressed) {
    if (pressed) followPointer();
}

void Slider::OnDrag(Vec2) { followPointer(); }

void Slider::applyForeground() {
    Widget* widget = foreground_.get();
    if (!widget) return;
    if (auto* sprite = dynamic_cast<Sprite*>(widget); sprite && sprite->type() == SpriteType::Filled) {
        sprite->setFillDirection(isHorizontal(direction_) ? FillDirection::Horizontal : FillDirection::Vertical);
        sprite->setInvertFill(isReversed(direction_));
        sprite->setFillAmount(value_);
        return;
    }
    if (isHorizontal(direction_)) {
        widget->setSize(fullSize_.x * value_, fullSize_.y);
    } else {
        widget->setSize(fullSize_.x, fullSize_.y * value_);
    }
}

void Slider::followPointer() {
    if (!interactive_ || !isActiveAndEnabled()) return;
    const UIInput* input = UIInput::installed();
    Widget* widget = foreground_.get();
    if (!input || !widget || !input->currentCamera()) return;
    // The full bar in the foreground's space: its rectangle at value 1.
    const Vec3 local = widget->transform().inverseTransformPoint(input->currentCamera()->screenToWorld(input->currentPosition()));
    // Built from the full size, because a resized foreground covers only the current share and
    // could not be dragged beyond it.
    const Rect bar = pivotRect(widget->pivot(), fullSize_.x, fullSize_.y);
    // For a 200 wide bar with a left pivot, a local x of 50 gives 0.25, or 0.75 when reversed. A
    // pointer outside the bar gives a share outside 0 to 1, which setValue clamps.
    float share = isHorizontal(direction_) ? (bar.width() > 0 ? (local.x - bar.xMin) / bar.width() : 0.0f)
                                           : (bar.height() > 0 ? (local.y - bar.yMin) / bar.height() : 0.0f);
    if (isReversed(direction_)) share = 1.0f - share;
    setValue(share);
}

}  // namespace engine::ui
