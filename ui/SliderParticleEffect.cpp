/*
 * Switches the particles and up to three tweens together; a reference that is not set is skipped.
 */
#include "ui/SliderParticleEffect.h"

#include "engine/tween/Tween.h"
#include "ui/SimpleParticles.h"

void SliderParticleEffect::PowerUpSliderEffect(bool on) {
    if (auto* orbs = energyOrbs.get()) on ? orbs->Play() : orbs->Stop();
    for (engine::Tween* tween : {energyOrbsScale.get(), energyOrbsAlpha.get(), energyOrbsColor.get()}) {
        if (!tween) continue;
        if (on) {
            // Switching on restarts the tween from its beginning, even in mid-play; switching off
            // does no such reset.
            tween->resetToBeginning();
            tween->playForward();
        } else {
            tween->playBackward();
        }
    }
}
