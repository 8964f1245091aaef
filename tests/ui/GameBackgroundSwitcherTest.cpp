// The background behind the table: the game's template replaces whatever the
// switcher held, and a game without one is named in a warning.
#include "ui/GameBackgroundSwitcher.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "base/Log.h"
#include "engine/core/Engine.h"

namespace {

TEST(GameBackgroundSwitcherTest, TheGamesTemplateReplacesTheOldBackground) {
    base::LogCapture log;
    engine::Engine engine;
    engine.templates().registerTemplate("game/Night/Background_Night", [](engine::GameObject* parent) {
        return parent->createChild("Sky");
    });
    engine::GameObject* switcher = engine.createObject("Background");
    switcher->createChild("Old");
    // It starts with the game the settings name.
    setenv("BACCARAT_SETTING_GAMEPATHNAME", "Night", 1);
    auto& background = switcher->addComponent<GameBackgroundSwitcher>();
    engine.runFrames(2);
    unsetenv("BACCARAT_SETTING_GAMEPATHNAME");
    ASSERT_EQ(switcher->childCount(), 1u);
    EXPECT_EQ(switcher->child(0)->name(), "Sky");

    background.LoadBackground("Day");
    engine.runFrames(1);
    EXPECT_EQ(switcher->childCount(), 0u);
    EXPECT_TRUE(log.contains("No background found (game/Day/Background_Day"));
}

}  // namespace
