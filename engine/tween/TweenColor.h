// Changes the colour of the Tintable on its object (a widget) from `from` to `to`.
#pragma once

#include "engine/core/Tintable.h"
#include "engine/tween/Tween.h"

namespace engine {

class TweenColor : public Tween {
public:
    Color from = Color::white();
    Color to = Color::white();

    Tintable* target() const { return gameObject().getComponent<Tintable>(); }
    Color value() const {
        const Tintable* t = target();
        return t ? t->color() : Color::white();
    }
    void setValue(const Color& c) {
        if (Tintable* t = target()) t->setColor(c);
    }

    static TweenColor& begin(GameObject& object, double duration, const Color& to) {
        return beginTween<TweenColor>(object, duration, to);
    }

protected:
    void onSample(float t, bool) override { setValue(Color::lerp(from, to, t)); }
};

}  // namespace engine
