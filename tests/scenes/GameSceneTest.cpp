// The game scene as built: every object a player touches is there under its
// name, and the spots' touch areas are the table's drop regions, so a tap and
// a dropped chip land on the same spot.
#include "scenes/GameScene.h"

#include <gtest/gtest.h>

#include <string>

#include "app/BaccaratApp.h"
#include "base/Log.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Preferences.h"
#include "engine/toolkit/BoxCollider.h"
#include "engine/toolkit/UIInput.h"
#include "scenes/GameAssets.h"
#include "scenes/RoundRecorder.h"
#include "scenes/Scenes.h"
#include "scenes/TableFit.h"
#include "table/Baccarat.h"

namespace {

struct GameSceneFixture : ::testing::Test {
    engine::ScopedPrefs prefs;
    base::LogCapture log;
    engine::Engine engine;

    GameSceneFixture() {
        BaccaratApp::resetProcessState();
        Baccarat::resetProcessState();
        GameAssets::reset();
        RoundRecorder::reset();
        registerScenes(engine);
        engine.sceneManager().loadScene(GameScene::INDEX);
        engine.runFrames(2);
    }
    ~GameSceneFixture() override {
        BaccaratApp::resetProcessState();
        Baccarat::resetProcessState();
        GameAssets::reset();
    }
};

// The spot a touch area belongs to, by its name ("SpotBanker", "SpotPlayerWing2"), or -1.
int spotOfName(const engine::GameObject* object) {
    static const char* const names[5] = {"SpotPlayerPair", "SpotBankerPair", "SpotPlayer", "SpotBanker", "SpotTie"};
    static const int spots[5] = {BET_CHOICE_PLAYER_PAIR, BET_CHOICE_BANKER_PAIR, BET_CHOICE_PLAYER, BET_CHOICE_BANKER,
                                 BET_CHOICE_DRAW};
    if (!object) return -1;
    for (int i = 0; i < 5; ++i)
        if (object->name().rfind(names[i], 0) == 0) return spots[i];
    return -1;
}

}  // namespace

TEST_F(GameSceneFixture, EveryControlAPlayerTouchesHasItsName) {
    std::vector<std::string> names = {"SpotPlayer", "SpotBanker", "SpotTie", "SpotPlayerPair", "SpotBankerPair",
                                      "RackLeft", "RackRight", "SideBetButton", "DealButton", "ClearButton",
                                      "DoubleButton", "BetAllButton", "BetAllYes", "BetAllNo", "HistoryButton",
                                      "HistoryClose", "TutorialNext", "AdClose", "LevelUpPopupCollect",
                                      "BigWinClose", "Level5MessageClose", "Level5GiftCollect", "OutOfCreditsClose",
                                      "BetTipClose", "DoubleBetTipClose", "OutOfChipsClose"};
    for (int k = 0; k < 4; ++k) names.push_back("RackChip" + std::to_string(k));
    for (int i = 1; i <= 7; ++i) {
        names.push_back("BetFlyout" + std::to_string(i));
        names.push_back("SideBetFlyout" + std::to_string(i));
    }
    for (const std::string& name : names) {
        const engine::GameObject* object = engine.findByName(name, true);
        ASSERT_NE(object, nullptr) << name;
        EXPECT_NE(object->getComponent<engine::ui::BoxCollider>(), nullptr) << name << " cannot be touched";
    }
}

TEST_F(GameSceneFixture, SpotTouchAreasAreTheChipDropRegions) {
    const engine::Camera* camera = GameScene::lastBuilt().camera;
    ASSERT_NE(camera, nullptr);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 0.72f);
    const engine::ui::UIInput* router = engine::ui::UIInput::installed();
    ASSERT_NE(router, nullptr);
    // The table is still locked for its first shuffle; its blocker would take every tap.
    GameScene::lastBuilt().clickBlocker->setActive(false);
    int onSpots = 0;
    // Away from the edges of the regions (where a pixel's rounding decides), every point
    // a dropped chip counts for a spot is a tap on that spot, unless a control lies
    // over it; and no tap on a spot falls outside its region.
    int checked = 0;
    for (float x = -1.27f; x < 1.28f; x += 0.013f) {
        for (float y = -0.71f; y < 0.72f; y += 0.013f) {
            const engine::Vec2 screen = camera->worldToScreen({x, y, 0});
            const engine::GameObject* hit = router->hitTest(screen.x, screen.y);
            const int tapped = spotOfName(hit);
            const int dropped = Baccarat::spotAt({x, y, 0}, false);
            bool nearEdge = false;
            for (float dx : {-0.004f, 0.004f})
                for (float dy : {-0.004f, 0.004f})
                    nearEdge |= Baccarat::spotAt({x + dx, y + dy, 0}, false) != dropped;
            if (nearEdge) continue;
            ++checked;
            if (tapped >= 0) {
                ++onSpots;
                EXPECT_EQ(tapped, dropped) << "tap at " << x << ", " << y << " on " << hit->name();
            } else if (dropped >= 0) {
                EXPECT_NE(hit, nullptr) << "nothing catches a tap at " << x << ", " << y;
            }
        }
    }
    EXPECT_GT(checked, 15000);
    EXPECT_GT(onSpots, 5000);
}

TEST_F(GameSceneFixture, TheTableFitsScreensOfAnyShape) {
    engine::Camera* camera = GameScene::lastBuilt().camera;
    struct Case {
        int width, height;
        float halfHeight;
    };
    for (const Case& c : {Case{1280, 720, 0.72f}, Case{1920, 1080, 0.72f}, Case{2400, 1080, 0.72f},
                          Case{1024, 768, 0.96f}, Case{720, 1280, 2.2755556f}}) {
        engine.screen().setSize(c.width, c.height);
        EXPECT_NEAR(camera->orthographicSize(), c.halfHeight, 1e-4) << c.width << "x" << c.height;
        // The felt's corners stay on screen.
        for (engine::Vec3 corner : {engine::Vec3{-1.28f, -0.72f, 0}, engine::Vec3{1.28f, 0.72f, 0}}) {
            const engine::Vec2 p = camera->worldToScreen(corner);
            EXPECT_GE(p.x, -0.5f);
            EXPECT_LE(p.x, c.width + 0.5f);
            EXPECT_GE(p.y, -0.5f);
            EXPECT_LE(p.y, c.height + 0.5f);
        }
    }
}

TEST_F(GameSceneFixture, TheBackKeyClosesWhatIsInFront) {
    engine::GameObject* tip = engine.findByName("BetTip", true);
    engine::GameObject* outOfCredits = engine.findByName("OutOfCredits", true);
    ASSERT_NE(tip, nullptr);
    ASSERT_NE(outOfCredits, nullptr);
    tip->setActive(true);
    outOfCredits->setActive(true);
    engine.input().back();
    engine.frame();
    // The popup made later is drawn in front and goes first.
    EXPECT_FALSE(tip->activeSelf());
    EXPECT_TRUE(outOfCredits->activeSelf());
    engine.input().back();
    engine.frame();
    EXPECT_FALSE(outOfCredits->activeSelf());
    // With nothing in front the key does nothing to the table.
    engine.input().back();
    engine.frame();
    EXPECT_TRUE(engine.findByName("Table")->activeSelf());
}
