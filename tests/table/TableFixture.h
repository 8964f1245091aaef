// The table's test fixture: its small scene (TableScene.h) on the fixed-step
// clock, opened, with helpers to play rounds and point at the table.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/BaccaratApp.h"
#include "base/Log.h"
#include "base/Random.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Preferences.h"
#include "engine/toolkit/Button.h"
#include "engine/toolkit/ButtonMessage.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/LocalizedLabel.h"
#include "rules/Economy.h"
#include "social/ClubManager.h"
#include "storage/Player.h"
#include "table/Baccarat.h"
#include "table/BetAllInfo.h"
#include "table/BetInfo.h"
#include "table/ChipTable.h"
#include "table/GameHistoryPanel.h"
#include "table/GameTutorial.h"
#include "table/HandLayout.h"
#include "table/ResourceManager.h"
#include "table/RoundInFlight.h"
#include "ui/WindowsManager.h"
#include "tests/table/TableScene.h"

namespace table_test {

class TableFixture : public ::testing::Test {
protected:
    explicit TableFixture(bool tutorialSeen = true, std::uint64_t seed = 7) {
        base::Random::seedShared(seed);
        if (tutorialSeen) engine::Prefs::setInt(Baccarat::TUTORIAL_PREF, 1);
        engine.sceneManager().registerScene(0, "Game", [this](engine::Scene& scene) {
            buildTableScene(scene, &player, &config, refs);
        });
        engine.sceneManager().loadScene(0);
        engine.frame();
    }

    Baccarat& table() { return *refs.table; }

    // Runs until the shoe's shuffle and burn have released the table.
    void openTable(double limitSeconds = 10) {
        for (double t = 0; t < limitSeconds && table().isGameLocked(); t += engine::GameClock::FIXED_STEP_SECONDS)
            engine.frame();
        ASSERT_FALSE(table().isGameLocked());
    }

    // Deals and runs until betting is open again (after a reshuffle's burn too).
    void playRound() {
        const int before = table().roundsSettled();
        table().dealButtonPressed();
        for (int frame = 0; frame < 60 * 30; ++frame) {
            engine.frame();
            if (table().roundsSettled() > before && !table().bets().isBettingDisabled && !table().isGameLocked())
                return;
        }
        FAIL() << "the round did not finish";
    }

    // Runs a round already dealt until betting is open again.
    void finishRound() {
        const int before = table().roundsSettled();
        for (int frame = 0; frame < 60 * 30; ++frame) {
            engine.frame();
            if (table().roundsSettled() > before && !table().bets().isBettingDisabled && !table().isGameLocked())
                return;
        }
        FAIL() << "the round did not finish";
    }

    // A world point of the table camera as the pointer's screen position.
    void pointAt(float worldX, float worldY) {
        const engine::Vec2 screen = refs.camera->worldToScreen({worldX, worldY, 0});
        engine.input().pointerMove(screen.x, screen.y);
        engine.frame();
    }

    base::Decimal credits() const { return player.credits(); }

    engine::ScopedPrefs prefs;
    base::LogCapture log;
    engine::Engine engine;
    halvorn::storage::Player player;
    ApplicationConfig config{"Baccarat", "Baccarat", ""};
    SceneRefs refs;
};

}  // namespace table_test
