// The base of the tween components: a factor that runs from 0 to 1 (forward)
// or back (backward) over `duration` seconds after `delay`, eased, looping
// once, over and over, or back and forth. Playing tweens advance in the
// engine's animation step while their component is enabled on an active
// object. `onFinished` runs when a once-style tween reaches its end.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ticker.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class LoopStyle { Once = 0, Loop = 1, PingPong = 2 };

class Tween : public Component, public Ticker {
public:
    using Callback = std::function<void()>;

    double duration = 1;  // seconds
    double delay = 0;     // seconds before a play from rest begins to move
    Ease ease = Ease::Linear;
    LoopStyle style = LoopStyle::Once;
    int tweenGroup = 0;
    bool ignoreTimeScale = false;
    std::vector<Callback> onFinished;      // every time it finishes
    std::vector<Callback> onFinishedOnce;  // the next time only

    // Plays from where it stands; the delay applies when it was at rest.
    void play(bool forward);
    void playForward() { play(true); }
    void playBackward() { play(false); }
    void toggle() { play(direction_ < 0); }
    // Back to the start of the current direction, shown at once.
    void resetToBeginning();
    // Halts where it stands.
    void stop();
    // Jumps to a factor (0..1) and shows it.
    void setFactor(float factor);

    float factor() const { return factor_; }
    bool isPlaying() const { return playing_; }
    bool isForward() const { return direction_ > 0; }
    double totalSeconds() const { return delay + duration; }

    // For sequences: shows the state `seconds` after a forward start, as a
    // once-style tween, without playing. True at the end.
    bool sampleAtTime(double seconds);
    void fireFinished();

    // Plays every tween of `group` on the object (and its descendants when asked).
    static void playGroup(GameObject& object, int group, bool forward, bool includeChildren = false);

protected:
    // Shows the eased factor; `finished` on the last sample of a play.
    virtual void onSample(float eased, bool finished) = 0;
    void sample(bool finished);
    // A tween whose object is inactive leaves the animation step (it would only
    // keep the engine turning with nothing to show) and comes back, where it
    // stood, when the object is active again.
    void onEnable() override;
    void onDisable() override;

private:
    void tick(double deltaSeconds, double unscaledDeltaSeconds) override;

    float factor_ = 0;
    int direction_ = 1;
    bool playing_ = false;
    double delayLeft_ = 0;
};

// Gets or adds a tween of type T on the object, aims it from its current
// value to `to` over `duration`, and plays it forward from the start.
template <class T, class V>
T& beginTween(GameObject& object, double duration, const V& to);

template <class T, class V>
T& beginTween(GameObject& object, double duration, const V& to) {
    T* tween = object.getComponent<T>();
    if (!tween) tween = &object.addComponent<T>();
    tween->from = tween->value();
    tween->to = to;
    tween->duration = duration;
    tween->stop();
    tween->setFactor(0);
    tween->playForward();
    return *tween;
}

}  // namespace engine
