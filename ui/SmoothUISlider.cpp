/*
 * Drives a slider through a SliderFillSequence. A new value either starts the chain or is written
 * at once; update then advances the chain and copies its fill to the bar. The chain's events come
 * back through onEvent, which handles the glow, the messages and the final value.
 * previousSliderValue is where the next animation starts from: 0 after a wrap, the reached value
 * after completion.
 */
#include "ui/SmoothUISlider.h"

#include <algorithm>
#include <string>

#include "base/Log.h"
#include "engine/core/Engine.h"
#include "engine/toolkit/Slider.h"
#include "ui/SliderParticleEffect.h"

engine::ui::Slider* SmoothUISlider::slider() {
    if (!_slider) _slider = gameObject().getComponent<engine::ui::Slider>();
    return _slider.get();
}

void SmoothUISlider::setSliderValue(float value) {
    mSliderValue = value;
    begin();
}

void SmoothUISlider::SetSliderValue(float toValue, int upTimes, engine::GameObject* target) {
    maxUpTimes = upTimes;
    // Without a target the receiver set earlier stays.
    if (target) sendMaxUpCallBackTo = target;
    mSliderValue = toValue;
    begin();
}

void SmoothUISlider::begin() {
    // A value that does not grow is animated only if wraps are due.
    if (gameObject().activeInHierarchy() && (mSliderValue > previousSliderValue || maxUpTimes > 0))
        animate();
    else
        setAtOnce(mSliderValue);
}

void SmoothUISlider::animate() {
    if (debug)
        base::Log::error("StartTweeningSlider ---------> slider up (toValue: " + std::to_string(mSliderValue) +
                         ", maxUpTimes: " + std::to_string(maxUpTimes) + ")");
    auto steps = SliderFillSequence::build(previousSliderValue, mSliderValue, maxUpTimes, sliderTime, minimumTime);
    // The wraps are now part of the steps; left standing, they would run again with the next
    // value.
    maxUpTimes = 0;
    // start reports the first step before it returns, so the glow is already on when the fill is
    // written.
    chain.start(std::move(steps), easeType, [this](SliderFillSequence::Event e) { onEvent(e); });
    writeFill(static_cast<float>(chain.fill()));
}

void SmoothUISlider::onEvent(SliderFillSequence::Event event) {
    switch (event) {
        case SliderFillSequence::Event::StepStarted: glow(true); break;
        case SliderFillSequence::Event::Wrapped:
            if (debug) base::Log::error("OnMaxUpReached!");
            tell("OnMaxUpReached");
            // The next step's StepStarted switches the glow on again, so it restarts with every
            // fill.
            glow(false);
            previousSliderValue = 0;
            mSliderTween = 0;
            break;
        case SliderFillSequence::Event::Completed:
            // The exact target is in place and the glow off before the receiver hears of the end.
            setAtOnce(mSliderValue);
            tell("OnProgressTweenComplete");
            break;
    }
}

void SmoothUISlider::tell(const char* message) {
    engine::GameObject* target = sendMaxUpCallBackTo.get();
    if (!target || target == &gameObject() || !target->activeInHierarchy()) return;
    target->sendMessage(message);
}

void SmoothUISlider::glow(bool on) {
    if (auto* effect = sliderParticleEffect.get()) effect->PowerUpSliderEffect(on);
}

void SmoothUISlider::writeFill(float fill) {
    mSliderTween = fill;
    // An empty bar still shows 0.01, while mSliderTween keeps the true fill of 0.
    if (auto* s = slider()) s->setValue(std::max(fill, MIN_SHOWN_FILL));
}

void SmoothUISlider::setAtOnce(float value) {
    if (auto* s = slider()) s->setValue(std::max(value, MIN_SHOWN_FILL));
    glow(false);
    previousSliderValue = value;
    mSliderTween = value;
}

void SmoothUISlider::update() {
    if (!chain.running()) return;
    chain.advance(engine().clock().deltaTime(), [this](SliderFillSequence::Event e) { onEvent(e); });
    // When the chain has just ended, setAtOnce has already written the final value.
    if (chain.running()) writeFill(static_cast<float>(chain.fill()));
}

// The remaining steps are dropped without a Completed event.
void SmoothUISlider::onDisable() { chain.stop(); }
