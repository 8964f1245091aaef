// The glow that runs along a progress bar while it fills: particles plus
// optional scale, alpha and colour tweens played forwards on and backwards off.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

namespace engine {
class Tween;
}
class SimpleParticles;

class SliderParticleEffect : public engine::Component {
public:
    engine::WeakRef<engine::Tween> energyOrbsAlpha;
    engine::WeakRef<engine::Tween> energyOrbsScale;
    engine::WeakRef<SimpleParticles> energyOrbs;
    engine::WeakRef<engine::Tween> energyOrbsColor;

    void PowerUpSliderEffect(bool on);
    void StartEffect() { PowerUpSliderEffect(true); }
    void StopEffect() { PowerUpSliderEffect(false); }
};
