// Scales its object (local scale) from `from` to `to`.
#pragma once

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace engine {

// Writes each eased sample to the local scale; begin takes `from` from the scale at the moment of
// the call, so replacing a running tween starts from the size shown.
class TweenScale : public Tween {
public:
    Vec3 from = Vec3::one();
    Vec3 to = Vec3::one();

    Vec3 value() const { return transform().localScale(); }
    void setValue(Vec3 v) { transform().setLocalScale(v); }

    static TweenScale& begin(GameObject& object, double duration, Vec3 to) {
        return beginTween<TweenScale>(object, duration, to);
    }

protected:
    void onSample(float t, bool) override { setValue(Vec3::lerp(from, to, t)); }
};

}  // namespace engine
