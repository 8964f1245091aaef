// Moves its object's local (or world) position from `from` to `to`.
#pragma once

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace engine {

// Writes each eased sample to the transform as a point between two positions, with worldSpace
// choosing the space for both reading and writing.
class TweenPosition : public Tween {
public:
    Vec3 from;
    Vec3 to;
    bool worldSpace = false;

    Vec3 value() const { return worldSpace ? transform().position() : transform().localPosition(); }
    void setValue(Vec3 v) { worldSpace ? transform().setPosition(v) : transform().setLocalPosition(v); }

    // A tween newly added here takes `from` in local space, as worldSpace is still false.
    static TweenPosition& begin(GameObject& object, double duration, Vec3 to) {
        return beginTween<TweenPosition>(object, duration, to);
    }

protected:
    void onSample(float t, bool) override { setValue(Vec3::lerp(from, to, t)); }
};

}  // namespace engine
