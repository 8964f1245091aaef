// A plain number from `from` to `to`, handed to `onUpdate` at every sample
// (counters, bars, anything without a transform or colour).
#pragma once

#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

class TweenValue : public Tween {
public:
    float from = 0;
    float to = 1;
    std::function<void(float value, bool finished)> onUpdate;

    float value() const { return value_; }

    static TweenValue& begin(GameObject& object, double duration, float to) {
        return beginTween<TweenValue>(object, duration, to);
    }

protected:
    void onSample(float t, bool finished) override {
        value_ = from + (to - from) * t;
        if (onUpdate) onUpdate(value_, finished);
    }

private:
    float value_ = 0;
};

}  // namespace engine
