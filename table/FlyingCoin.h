// One coin of a falling coin stack: it flies to where collected coins go and
// reports its arrival, then is destroyed by its stack.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Vec.h"

class FlyingCoin : public engine::Component {
public:
    // Flies (easing in) to a world point after a delay; `arrived` runs on landing.
    void Fly(engine::Vec3 targetWorld, double durationSeconds, double delaySeconds, std::function<void()> arrived);
    bool isFlying() const { return flying_; }

private:
    bool flying_ = false;
};
