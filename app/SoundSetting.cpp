/*
 * Turns a stored integer into the engine's sound state, skipping whichever side is unavailable.
 */
#include "app/SoundSetting.h"

#include "app/App.h"
#include "engine/core/Engine.h"
#include "engine/core/Preferences.h"

bool SoundSetting::IsOn() {
    return engine::Prefs::getInt(PREF, 1) != 0;
}

void SoundSetting::Set(bool on) {
    // When this is true the stored choice stays unchanged, so a later Apply brings it back.
    if (!App::recordUnreachable()) {
        engine::Prefs::setInt(PREF, on ? 1 : 0);
        engine::Prefs::save();
    }
    if (engine::Engine::exists()) engine::Engine::current().sounds().setSoundOn(on);
}

void SoundSetting::Apply() {
    if (engine::Engine::exists()) engine::Engine::current().sounds().setSoundOn(IsOn());
}
