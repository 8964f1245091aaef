// Turns its object about z (local rotation, degrees) from `from` to `to`.
#pragma once

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace engine {

class TweenRotation : public Tween {
public:
    float from = 0;
    float to = 0;

    float value() const { return transform().localRotation(); }
    void setValue(float degrees) { transform().setLocalRotation(degrees); }

    static TweenRotation& begin(GameObject& object, double duration, float to) {
        return beginTween<TweenRotation>(object, duration, to);
    }

protected:
    void onSample(float t, bool) override { setValue(from + (to - from) * t); }
};

}  // namespace engine
