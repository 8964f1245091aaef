// Stretches a sprite along a bar's axis with the bar's value, between two
// scale limits, so a bar's end cap or glow follows the fill.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vec.h"
#include "engine/core/WeakRef.h"

namespace engine::ui {
class Slider;
class Widget;
}  // namespace engine::ui

class SliderSpriteLimits : public engine::Component {
public:
    engine::WeakRef<engine::ui::Widget> sprite;
    engine::Vec2 limits{0, 1};
    engine::WeakRef<engine::ui::Slider> slider;

    // Applies the bar's value p: scale on the axis = limits.x + (limits.y - limits.x) * p.
    void onValueChange(float p);

protected:
    void start() override;
};
