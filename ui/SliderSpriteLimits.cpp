/*
 * Subscribes to the slider's changes at start and turns each reported value into a local scale of
 * the sprite.
 */
#include "ui/SliderSpriteLimits.h"

#include "engine/core/GameObject.h"
#include "engine/toolkit/Slider.h"
#include "engine/toolkit/Widget.h"

void SliderSpriteLimits::start() {
    if (!slider) slider = gameObject().getComponent<engine::ui::Slider>();
    if (auto* s = slider.get()) {
        // The slider holds the callback and may outlive this component, so the callback keeps only
        // a weak reference.
        engine::WeakRef<SliderSpriteLimits> self = this;
        s->onChange.push_back([self](float value) {
            if (auto* limits = self.get()) limits->onValueChange(value);
        });
        // Brings the sprite in line before the first change is reported.
        onValueChange(s->value());
    }
}

void SliderSpriteLimits::onValueChange(float p) {
    engine::ui::Widget* widget = sprite.get();
    engine::ui::Slider* s = slider.get();
    if (!widget || !s) return;
    const bool horizontal = s->direction() == engine::ui::SliderDirection::LeftToRight ||
                            s->direction() == engine::ui::SliderDirection::RightToLeft;
    engine::Vec3 scale = widget->transform().localScale();
    // Limits of 0.5 and 2 with p = 0.4 give 0.5 + 1.5 * 0.4 = 1.1. p is not clamped here, and the
    // other axes keep their scale.
    const float length = limits.x + (limits.y - limits.x) * p;
    (horizontal ? scale.x : scale.y) = length;
    widget->transform().setLocalScale(scale);
}
