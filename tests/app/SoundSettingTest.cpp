// The player's sound switch: kept in the preferences and really silencing the
// game's sounds, apart from whether a sound device is there.
#include <gtest/gtest.h>

#include "app/SoundSetting.h"
#include "engine/core/Engine.h"
#include "engine/core/Preferences.h"

namespace {

TEST(SoundSettingTest, SwitchedOffNothingIsPlayedAndTheChoiceHoldsAtTheNextStart) {
    engine::ScopedPrefs prefs;
    engine::Engine engine;
    EXPECT_TRUE(SoundSetting::IsOn()) << "on until the player switches it off";
    engine.sounds().play("chip");
    EXPECT_EQ(engine.sounds().playCount("chip"), 1);

    SoundSetting::Set(false);
    engine.sounds().play("chip");
    EXPECT_EQ(engine.sounds().playCount("chip"), 1);

    prefs.reopen();
    engine::Engine restarted;
    restarted.createObject("Sound")->addComponent<SoundSetting>();
    restarted.sounds().play("chip");
    EXPECT_EQ(restarted.sounds().playCount("chip"), 0);
    EXPECT_FALSE(restarted.sounds().soundOn());

    SoundSetting::Set(true);
    restarted.sounds().play("chip");
    EXPECT_EQ(restarted.sounds().playCount("chip"), 1);
}

}  // namespace
