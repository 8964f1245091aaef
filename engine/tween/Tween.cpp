/*
 * Moves a factor between 0 and 1 and hands its eased value to the subclass through onSample. While
 * playing, tick advances the factor by time, direction and loop style; for a sequence,
 * sampleAtTime computes it directly from a time. tick fires the finished callbacks itself, whereas
 * sampleAtTime leaves that to its caller. Disabling stops the ticking but keeps playing_, which
 * lets onEnable resume.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

void Tween::sample(bool finished) { onSample(applyEase(ease, factor_), finished); }

void Tween::play(bool forward) {
    direction_ = forward ? 1 : -1;
    // Has to test playing_ before it is set below, or the delay would not be loaded.
    if (!playing_) delayLeft_ = delay;
    playing_ = true;
    if (isActiveAndEnabled()) startTicking();
    if (delayLeft_ <= 0) sample(false);
}

void Tween::onEnable() {
    if (playing_) startTicking();
}

void Tween::onDisable() { stopTicking(); }

void Tween::resetToBeginning() {
    factor_ = direction_ > 0 ? 0.0f : 1.0f;
    delayLeft_ = delay;
    sample(false);
}

void Tween::stop() {
    playing_ = false;
    stopTicking();
}

void Tween::setFactor(float factor) {
    factor_ = std::clamp(factor, 0.0f, 1.0f);
    sample(false);
}

void Tween::tick(double deltaSeconds, double unscaledDeltaSeconds) {
    if (!playing_ || !isActiveAndEnabled()) return;
    double step = ignoreTimeScale ? unscaledDeltaSeconds : deltaSeconds;
    if (delayLeft_ > 0) {
        delayLeft_ -= step;
        if (delayLeft_ > 0) return;
        // Time beyond the delay goes into the motion: 0.1 s left and a step of 0.25 s move the
        // tween by 0.15 s.
        step = -delayLeft_;
        delayLeft_ = 0;
    }
    bool finished = false;
    // Guards the division below; a tween without length finishes at once, whatever its loop style.
    if (duration <= 0) {
        factor_ = direction_ > 0 ? 1.0f : 0.0f;
        finished = true;
    } else {
        factor_ += static_cast<float>(direction_ * step / duration);
        switch (style) {
            case LoopStyle::Once:
                if (factor_ >= 1 && direction_ > 0) {
                    factor_ = 1;
                    finished = true;
                } else if (factor_ <= 0 && direction_ < 0) {
                    factor_ = 0;
                    finished = true;
                }
                break;
            case LoopStyle::Loop:
                // Wraps both ways: 1.25 becomes 0.25, and -0.25 becomes 0.75.
                if (factor_ > 1 || factor_ < 0) factor_ -= std::floor(factor_);
                break;
            case LoopStyle::PingPong:
                if (factor_ > 1) {
                    // Reflects the overshoot, so 1.25 becomes 0.75. The max holds a step longer
                    // than a whole pass at 0.
                    factor_ = std::max(0.0f, 2 - factor_);
                    direction_ = -1;
                } else if (factor_ < 0) {
                    factor_ = std::min(1.0f, -factor_);
                    direction_ = 1;
                }
                break;
        }
    }
    sample(finished);
    if (finished) {
        // Comes before the callbacks, so a replay started by one of them keeps running.
        stop();
        fireFinished();
    }
}

bool Tween::sampleAtTime(double seconds) {
    const bool atEnd = seconds >= delay + duration;
    if (duration <= 0)
        factor_ = seconds >= delay ? 1.0f : 0.0f;
    else
        factor_ = static_cast<float>(std::clamp((seconds - delay) / duration, 0.0, 1.0));
    sample(atEnd);
    return atEnd;
}

void Tween::fireFinished() {
    // Copies: a callback may replay this tween or add callbacks.
    auto every = onFinished;
    // Emptied before the calls, so a callback added by one of them waits for the next finish.
    auto once = std::move(onFinishedOnce);
    onFinishedOnce.clear();
    for (auto& callback : every)
        if (callback) callback();
    for (auto& callback : once)
        if (callback) callback();
}

void Tween::playGroup(GameObject& object, int group, bool forward, bool includeChildren) {
    const std::vector<Tween*> tweens =
        includeChildren ? object.getComponentsInChildren<Tween>(true) : object.getComponents<Tween>();
    for (Tween* tween : tweens)
        if (tween->tweenGroup == group) tween->play(forward);
}

}  // namespace engine
