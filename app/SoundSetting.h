// The player's sound switch: kept in the preferences (on until switched off)
// and applied to the engine's sounds at once and whenever a scene starts.
#pragma once

#include "engine/core/Component.h"

class SoundSetting : public engine::Component {
public:
    static constexpr const char* PREF = "sound";

    static bool IsOn();
    // Saves the choice and mutes or unmutes the game's sounds.
    static void Set(bool on);
    // Applies the saved choice to the current engine's sounds.
    static void Apply();

protected:
    void awake() override { Apply(); }
};
