// Fades the Tintable on its object (a widget or panel) from `from` to `to`.
#pragma once

#include "engine/core/Tintable.h"
#include "engine/tween/Tween.h"

namespace engine {

class TweenAlpha : public Tween {
public:
    float from = 1;
    float to = 1;

    Tintable* target() const { return gameObject().getComponent<Tintable>(); }
    float value() const {
        const Tintable* t = target();
        return t ? t->alpha() : 1.0f;
    }
    void setValue(float alpha) {
        if (Tintable* t = target()) t->setAlpha(alpha);
    }

    static TweenAlpha& begin(GameObject& object, double duration, float to) {
        return beginTween<TweenAlpha>(object, duration, to);
    }

protected:
    void onSample(float t, bool) override { setValue(from + (to - from) * t); }
};

}  // namespace engine
