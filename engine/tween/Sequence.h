// Tweens and callbacks on one timeline: `append` starts a step when the
// timeline so far has ended, `join` starts it with the previous step,
// `appendInterval` waits, `appendCallback` calls at that point. The sequence
// drives its tweens itself (they need not be playing) and runs `onFinished`
// after its last step. Tweens destroyed meanwhile are skipped.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ticker.h"
#include "engine/core/WeakRef.h"
#include "engine/tween/Tween.h"

namespace engine {

class Sequence : public Component, public Ticker {
public:
    bool ignoreTimeScale = false;
    std::vector<std::function<void()>> onFinished;

    Sequence& append(Tween& tween);
    Sequence& join(Tween& tween);
    Sequence& appendInterval(double seconds);
    Sequence& appendCallback(std::function<void()> callback);
    Sequence& joinCallback(std::function<void()> callback);
    void clear();

    // From the beginning.
    void play();
    void stop();
    bool isPlaying() const { return playing_; }
    double duration() const { return end_; }
    double elapsed() const { return time_; }

protected:
    // Out of the animation step while its object is inactive, as tweens are.
    void onEnable() override;
    void onDisable() override;

private:
    struct Step {
        double start = 0;
        double length = 0;
        WeakRef<Tween> tween;
        std::function<void()> callback;
        bool done = false;
    };
    void tick(double deltaSeconds, double unscaledDeltaSeconds) override;
    void add(Step step, bool joined);
    void process();

    std::vector<Step> steps_;
    double lastStart_ = 0;
    double end_ = 0;
    double time_ = 0;
    bool playing_ = false;
};

}  // namespace engine
