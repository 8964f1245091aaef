// A progress bar that never jumps up: it fills smoothly to a new value,
// wrapping round through full once for every level gained on the way, with a
// glow while it moves. Tells a listener object "OnMaxUpReached" at each wrap
// and "OnProgressTweenComplete" at the end.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"
#include "engine/tween/Ease.h"
#include "ui/SliderFillSequence.h"

namespace engine::ui {
class Slider;
}
class SliderParticleEffect;

class SmoothUISlider : public engine::Component {
public:
    static constexpr float MIN_SHOWN_FILL = 0.01f;

    float mSliderValue = 0;
    float previousSliderValue = 0;
    float mSliderTween = 0;
    engine::WeakRef<engine::ui::Slider> _slider;
    double sliderTime = 2;
    double minimumTime = 1;
    engine::Ease easeType = engine::Ease::QuadInOut;
    engine::WeakRef<SliderParticleEffect> sliderParticleEffect;
    int maxUpTimes = 0;
    engine::WeakRef<engine::GameObject> sendMaxUpCallBackTo;
    SliderFillSequence chain;
    bool debug = false;

    float sliderValue() const { return mSliderValue; }
    void setSliderValue(float value);
    float sliderTween() const { return mSliderTween; }
    void SetSliderValue(float toValue, int maxUpTimes, engine::GameObject* sendMaxUpCallBackTo = nullptr);

    engine::ui::Slider* slider();

protected:
    void onDisable() override;
    void update() override;

private:
    void begin();
    void animate();
    void setAtOnce(float value);
    void onEvent(SliderFillSequence::Event event);
    void tell(const char* message);
    void glow(bool on);
    void writeFill(float fill);
};
