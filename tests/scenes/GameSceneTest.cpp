// The game scene as built: every object a player touches is there under its
// name, and the spots' touch areas are the table's drop regions, so a tap and
// a dropped chip land on the same spot.
#include "scenes/GameScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/BaccaratApp.h"
#include "base/Log.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Preferences.h"
#include "engine/toolkit/BoxCollider.h"
#include "engine/toolkit/UIInput.h"
#include "engine/toolkit/Sprite.h"
#include "scenes/GameAssets.h"
#include "scenes/GameState.h"
#include "scenes/RoundRecorder.h"
#include "scenes/Scenes.h"
#include "scenes/TableFit.h"
#include "table/Baccarat.h"
#include "table/ChipLayout.h"
#include "table/ChipTable.h"
#include "table/GameHistoryPanel.h"
#include "table/HandLayout.h"
#include "table/TablePresenter.h"

namespace {

struct GameSceneFixture : ::testing::Test {
    engine::ScopedPrefs prefs;
    base::LogCapture log;
    engine::Engine engine;

    explicit GameSceneFixture(int screenWidth = 1280, int screenHeight = 720) {
        engine.screen().setSize(screenWidth, screenHeight);
        registerScenes(engine);
        engine.sceneManager().loadScene(GameScene::INDEX);
        engine.runFrames(2);
    }

    // Once the table unlocks: a Banker stake dealt and settled, back to betting.
    void playOneRound(Baccarat& table) {
        for (int i = 0; i < 60 * 15 && table.isGameLocked(); ++i) engine.frame();
        App::Player()->SetCredits(100'000);
        table.betBankerClicked();
        engine.runFrames(10);
        table.dealButtonPressed();
        // Long enough for squeezed cards to turn themselves, should the squeeze be on.
        for (int i = 0; i < 60 * 30 && (table.roundsSettled() == 0 || table.bets().isBettingDisabled); ++i)
            engine.frame();
    }
};

// The scene built on a phone held upright.
struct PortraitGameSceneFixture : GameSceneFixture {
    PortraitGameSceneFixture() : GameSceneFixture(1080, 1920) {}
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

// The record is "ok" only once it has been read: before the host has made it,
// the report says so instead of vouching for a record nobody read.
TEST(GameStateRecord, ReadsPendingUntilTheRecordIsRead) {
    engine::ScopedPrefs prefs;
    base::LogCapture log;
    engine::Engine engine;
    EXPECT_EQ(GameState(engine).report()["record"], "pending");
}

TEST_F(GameSceneFixture, TheRecordIsOkOnceRead) { EXPECT_EQ(GameState(engine).report()["record"], "ok"); }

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

namespace {

// Over a fine grid of the felt (in the camera's world units with the felt at its
// landscape place), away from the edges of the regions (where a pixel's rounding
// decides), every point a dropped chip counts for a spot is a tap on that spot,
// unless a control lies over it; and no tap on a spot falls outside its region.
void checkSpotTapsAreDropRegions(const engine::GameObject& betArea, const engine::Camera& camera) {
    const engine::ui::UIInput* router = engine::ui::UIInput::installed();
    ASSERT_NE(router, nullptr);
    // The table is still locked for its first shuffle; its blocker would take every tap.
    GameScene::lastBuilt().clickBlocker->setActive(false);
    int onSpots = 0;
    int checked = 0;
    for (float x = -1.27f; x < 1.28f; x += 0.013f) {
        for (float y = -0.71f; y < 0.72f; y += 0.013f) {
            // Felt world units are 500 UI units of the bet area.
            const engine::Vec3 world = betArea.transform().transformPoint({x * 500, y * 500, 0});
            const engine::Vec2 screen = camera.worldToScreen(world);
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

}  // namespace

TEST_F(GameSceneFixture, SpotTouchAreasAreTheChipDropRegions) {
    const engine::Camera* camera = GameScene::lastBuilt().camera;
    ASSERT_NE(camera, nullptr);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 0.72f);
    checkSpotTapsAreDropRegions(*GameScene::lastBuilt().betArea, *camera);
}

TEST_F(GameSceneFixture, TheTableFitsScreensOfAnyShape) {
    engine::Camera* camera = GameScene::lastBuilt().camera;
    struct Case {
        int width, height;
        float halfHeight;
    };
    for (const Case& c : {Case{1280, 720, 0.72f}, Case{1920, 1080, 0.72f}, Case{2400, 1080, 0.72f},
                          Case{1024, 768, 0.96f}, Case{720, 1280, 1.28f}, Case{1080, 2400, 1.6f},
                          Case{1000, 1000, 1.28f}}) {
        engine.screen().setSize(c.width, c.height);
        EXPECT_NEAR(camera->orthographicSize(), c.halfHeight, 1e-4) << c.width << "x" << c.height;
        // The corners of the felt (in landscape or portrait) stay on screen.
        const engine::GameObject* felt = engine.findByName("Felt", true);
        ASSERT_TRUE(felt->activeInHierarchy()) << c.width << "x" << c.height;
        for (engine::Vec3 local : {engine::Vec3{-640, -360, 0}, engine::Vec3{640, 360, 0}}) {
            const engine::Vec2 p = camera->worldToScreen(felt->transform().transformPoint(local));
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

TEST_F(GameSceneFixture, ThePredictionIconsShowWhatTheNextResultAddsToEachDerivedRoad) {
    GameHistoryPanel* history = GameScene::lastBuilt().history;
    ASSERT_NE(history, nullptr);
    const char* const roads[3] = {"big_eye_boy", "small_road", "cockroach"};
    // The icon each road shows for a red and for a blue mark.
    const char* const redSprites[3] = {"red_circle", "red_dot", "red_slash"};
    const char* const blueSprites[3] = {"blue_circle", "blue_dot", "blue_slash"};
    GameState state(engine);
    // Long enough for every derived road to start, with columns of several lengths and a tie.
    const std::string rounds = "BBPBPPTBPBBBPPBP";
    int shownWithBoth = 0;
    for (std::size_t n = 0; n < rounds.size(); ++n) {
        const char r = rounds[n];
        history->gameHistoryEntry(r == 'B' ? RoadResult::BANKER : r == 'P' ? RoadResult::PLAYER : RoadResult::DRAW,
                                  false, false, false);
        engine.frame();
        const nlohmann::json prediction = state.report()["roads"]["prediction"];
        int shown = 0;
        for (int road = 0; road < 3; ++road) {
            const nlohmann::json& expected = prediction[roads[road]];
            for (const char* side : {"Banker", "Player"}) {
                const std::string name = std::string("Prediction") + side + std::to_string(road);
                const engine::GameObject* icon = engine.findByName(name, true);
                ASSERT_NE(icon, nullptr) << name;
                const std::string where = name + " after " + rounds.substr(0, n + 1);
                ASSERT_EQ(icon->activeInHierarchy(), !expected.is_null()) << where;
                if (expected.is_null()) continue;
                ++shown;
                const bool red = expected[side == std::string("Banker") ? "banker" : "player"] == "red";
                EXPECT_EQ(icon->getComponent<engine::ui::Sprite>()->spriteName(),
                          red ? redSprites[road] : blueSprites[road])
                    << where;
            }
        }
        if (shown == 6) ++shownWithBoth;
    }
    EXPECT_GT(shownWithBoth, 3) << "the cockroach's icons never showed";
    // A new shoe hides them all.
    history->resetBoard();
    for (const char* side : {"Banker", "Player"})
        for (int road = 0; road < 3; ++road)
            EXPECT_FALSE(engine.findByName(std::string("Prediction") + side + std::to_string(road), true)->activeSelf());
}

TEST_F(GameSceneFixture, ADraggedStakeFollowsThePointerOnScreensOfAnyShape) {
    const GameSceneObjects& o = GameScene::lastBuilt();
    Baccarat* table = o.table->getComponent<Baccarat>();
    ASSERT_NE(table, nullptr);
    ChipLayout* stack = o.stacks[BET_CHOICE_BANKER];
    ASSERT_NE(stack, nullptr);
    for (const engine::Vec2 size : {engine::Vec2{1280, 720}, engine::Vec2{1024, 768}, engine::Vec2{2400, 1080},
                                    engine::Vec2{720, 1280}}) {
        engine.screen().setSize(static_cast<int>(size.x), static_cast<int>(size.y));
        engine.frame();
        table->disableGameLock();
        o.clickBlocker->setActive(false);
        const engine::Vec3 start = stack->transform().position();
        const engine::Vec2 from = o.camera->worldToScreen(start);
        engine.input().pointerDown(from.x, from.y);
        engine.frame();
        table->spotPressed(BET_CHOICE_BANKER);
        ASSERT_TRUE(table->clearChipEnable());
        const engine::Vec2 to = from + engine::Vec2{size.x * 0.1f, size.y * 0.15f};
        engine.input().pointerMove(to.x, to.y);
        engine.frame();
        const engine::Vec3 expected = start + (o.camera->screenToWorld(to) - o.camera->screenToWorld(from));
        const engine::Vec3 at = stack->transform().position();
        EXPECT_NEAR(at.x, expected.x, 1e-4) << size.x << "x" << size.y;
        EXPECT_NEAR(at.y, expected.y, 1e-4) << size.x << "x" << size.y;
        // Let go on its own spot: the stack goes home for the next shape.
        engine.input().pointerMove(from.x, from.y);
        engine.input().pointerUp(from.x, from.y);
        engine.runFrames(5);
        EXPECT_NEAR(stack->transform().position().x, start.x, 1e-4);
    }
}

TEST_F(GameSceneFixture, TheBetAllAnswersReachTheTableAsThePanelCloses) {
    auto* table = engine.findObjectOfType<Baccarat>(true);
    engine::GameObject* panel = engine.findByName("BetAllPanel", true);
    ASSERT_NE(table, nullptr);
    ASSERT_NE(panel, nullptr);
    table->disableGameLock();
    struct Case {
        const char* button;
        bool maxBetting;
    };
    for (const Case& c : {Case{"BetAllYes", true}, Case{"BetAllNo", false}}) {
        ASSERT_EQ(table->bets().playerIsMaxBetting, !c.maxBetting) << c.button;
        panel->setActive(true);
        engine.frame();
        engine::GameObject* button = engine.findByName(c.button, true);
        ASSERT_NE(button, nullptr) << c.button;
        button->sendMessage("OnClick");
        EXPECT_FALSE(panel->activeSelf()) << c.button;
        EXPECT_EQ(table->bets().playerIsMaxBetting, c.maxBetting) << c.button << " did not reach the table";
    }
}

namespace {

void collectTouchable(engine::GameObject& object, std::vector<engine::GameObject*>& found) {
    if (object.getComponent<engine::ui::BoxCollider>()) found.push_back(&object);
    for (std::size_t i = 0; i < object.childCount(); ++i) collectTouchable(*object.child(i), found);
}

// Presses, releases and taps an object as the input router would, shown for
// the moment if it or its panel is hidden; says how many it touched.
std::size_t tapEveryTouchableObject(engine::Engine& engine) {
    std::vector<engine::GameObject*> touchable;
    collectTouchable(engine.sceneManager().activeScene().root(), touchable);
    collectTouchable(engine.persistentRoot(), touchable);
    std::vector<engine::WeakRef<engine::GameObject>> refs;
    for (engine::GameObject* object : touchable) refs.push_back(object->weak());
    for (auto& ref : refs) {
        engine::GameObject* object = ref.get();
        if (!object || object->isMarkedForDestroy()) continue;
        std::vector<engine::GameObject*> shown;
        for (engine::GameObject* o = object; o && !o->isContainer(); o = o->parentOrContainer())
            if (!o->activeSelf()) shown.push_back(o);
        for (engine::GameObject* o : shown) o->setActive(true);
        object->sendMessage("OnPress", true);
        if (ref) object->sendMessage("OnPress", false);
        if (ref) object->sendMessage("OnClick");
        engine.frame();
        for (engine::GameObject* o : shown) o->setActive(false);
    }
    return refs.size();
}

}  // namespace

TEST_F(GameSceneFixture, EveryTouchableObjectReachesAHandler) {
    auto unhandled = [&] {
        std::vector<std::string> faults;
        for (const base::LogLine& line : log.lines())
            if ((line.level == base::LogLevel::Error && line.text.rfind("ButtonMessage ::", 0) == 0) ||
                line.text.rfind("Invoke: no method named", 0) == 0)
                faults.push_back(line.text);
        return faults;
    };
    // While the first shuffle locks the table; the tutorial will not hold it after.
    engine::Prefs::setInt(Baccarat::TUTORIAL_PREF, 1);
    EXPECT_GT(tapEveryTouchableObject(engine), 50u);
    EXPECT_EQ(unhandled(), std::vector<std::string>{});

    // After a round, with the deal button sending its REBET message.
    auto* table = engine.findObjectOfType<Baccarat>(true);
    ASSERT_NE(table, nullptr);
    playOneRound(*table);
    ASSERT_TRUE(table->bets().isShowingRebet);
    tapEveryTouchableObject(engine);
    engine.runFrames(60 * 5);
    EXPECT_EQ(unhandled(), std::vector<std::string>{});
}

TEST_F(GameSceneFixture, EachControlDoesWhatItSays) {
    engine::Prefs::setInt(Baccarat::TUTORIAL_PREF, 1);
    auto* table = engine.findObjectOfType<Baccarat>(true);
    auto* history = engine.findObjectOfType<GameHistoryPanel>(true);
    ASSERT_NE(table, nullptr);
    ASSERT_NE(history, nullptr);
    for (int i = 0; i < 60 * 15 && table->isGameLocked(); ++i) engine.frame();
    ASSERT_FALSE(table->isGameLocked());
    App::Player()->SetCredits(100'000);
    App::Player()->level = 6;
    table->calcBetAmounts();
    // In order: each step is a touch of a named object and what it must have done.
    struct Step {
        const char* object;
        const char* message;  // OnClick, OnPress (true) or OnRelease (OnPress false)
        std::function<bool()> done;
    };
    const Step steps[] = {
        {"BetFlyout3", "OnClick", [&] { return table->bets().bet == 1'000; }},
        {"SpotBankerWing1", "OnClick", [&] { return table->bets().playerBetAmount[BET_CHOICE_BANKER] == 1'000; }},
        {"SpotTie", "OnClick", [&] { return table->bets().playerBetAmount[BET_CHOICE_DRAW] == 1'000; }},
        {"SpotBankerPair", "OnClick", [&] { return table->bets().playerBetAmount[BET_CHOICE_BANKER_PAIR] == 1'000; }},
        {"DoubleButton", "OnClick", [&] { return table->bets().totalBet == 6'000; }},
        {"ClearButton", "OnClick", [&] { return table->bets().totalBet == 0; }},
        {"RackRight", "OnClick", [&] { return table->chipTable->currLeftMostIndx == 1; }},
        {"RackChip1", "OnPress", [&] { return table->bets().bet == 5'000 && table->isHoverChipEnabled(); }},
        {"RackChip1", "OnRelease", [&] { return !table->isHoverChipEnabled(); }},
        {"RackLeft", "OnClick", [&] { return table->chipTable->currLeftMostIndx == 0 && table->bets().bet == 500; }},
        {"SpotPlayerPair", "OnPress", [&] { return table->clearChipEnable() && table->clearChipColumn() == 3; }},
        {"SideBetButton", "OnClick", [&] { return table->view().sideBetPanelOpen(); }},
        {"SideBetFlyout2", "OnClick",
         [&] {
             return table->bets().playerBetAmount[BET_CHOICE_SIDEBET] == table->view().sideBetPanelEntries()[1];
         }},
        {"BetAllButton", "OnClick", [&] { return table->view().betAllPanelShown(); }},
        {"BetAllNo", "OnClick", [&] { return !table->view().betAllPanelShown(); }},
        {"HistoryButton", "OnClick", [&] { return history->isPanelOut(); }},
        {"HistoryClose", "OnClick", [&] { return !history->isPanelOut(); }},
    };
    for (const Step& step : steps) {
        engine::GameObject* object = engine.findByName(step.object, true);
        ASSERT_NE(object, nullptr) << step.object;
        // Flyouts and panels open first, as a player would have them.
        for (engine::GameObject* o = object; o && !o->isContainer(); o = o->parentOrContainer()) o->setActive(true);
        const std::string message = step.message;
        if (message == "OnClick")
            object->sendMessage("OnClick");
        else
            object->sendMessage("OnPress", message == "OnPress");
        EXPECT_TRUE(step.done()) << step.object << " " << step.message;
        engine.runFrames(40);
    }
}

TEST_F(PortraitGameSceneFixture, SpotTouchAreasAreTheChipDropRegionsOnTheScaledFelt) {
    const engine::Camera* camera = GameScene::lastBuilt().camera;
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(GameState(engine).report()["orientation"], "portrait");
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 1.28f);
    checkSpotTapsAreDropRegions(*GameScene::lastBuilt().betArea, *camera);
}

// Every control of the table, the top bar and the rack lies whole on the screen
// and none covers another, on a tall phone and a taller one; and each is at least
// 44 points on a side on a phone 411 points wide.
TEST_F(PortraitGameSceneFixture, EveryControlIsOnScreenAndClearOfTheOthers) {
    const engine::Camera* camera = GameScene::lastBuilt().camera;
    const char* const groups[] = {"Table/Hud", "Table/Controls", "Table/Rack"};
    for (const auto& [width, height] : {std::pair{1080, 1920}, std::pair{1080, 2400}}) {
        engine.screen().setSize(width, height);
        engine.frame();
        struct Box {
            std::string name;
            float left, top, right, bottom;
        };
        std::vector<Box> boxes;
        for (const char* group : groups) {
            const engine::GameObject* root = GameScene::lastBuilt().uiRoot->findChild(group);
            ASSERT_NE(root, nullptr) << group;
            for (const auto* collider : root->getComponentsInChildren<engine::ui::BoxCollider>(false)) {
                const engine::GameObject& o = collider->gameObject();
                const engine::ui::Rect r = collider->localRect();
                const engine::Vec2 a = camera->worldToScreen(o.transform().transformPoint({r.xMin, r.yMax, 0}));
                const engine::Vec2 b = camera->worldToScreen(o.transform().transformPoint({r.xMax, r.yMin, 0}));
                boxes.push_back({o.name(), std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                                 std::max(a.y, b.y)});
            }
        }
        ASSERT_GT(boxes.size(), 15u);
        // 1080 pixels across are 411 points: 44 points are 115.6 pixels.
        const float minimumPixels = 44.0f * width / 411.0f;
        for (const Box& box : boxes) {
            const std::string where = box.name + " at " + std::to_string(width) + "x" + std::to_string(height);
            EXPECT_GE(box.left, -0.5f) << where;
            EXPECT_GE(box.top, -0.5f) << where;
            EXPECT_LE(box.right, width + 0.5f) << where;
            EXPECT_LE(box.bottom, height + 0.5f) << where;
            EXPECT_GE(box.right - box.left, minimumPixels * 0.999f) << where << " is too narrow to touch";
            EXPECT_GE(box.bottom - box.top, minimumPixels * 0.999f) << where << " is too low to touch";
        }
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                const Box& p = boxes[i];
                const Box& q = boxes[j];
                const bool overlap = p.left < q.right - 1 && q.left < p.right - 1 && p.top < q.bottom - 1 &&
                                     q.top < p.bottom - 1;
                EXPECT_FALSE(overlap) << p.name << " and " << q.name << " overlap at " << width << "x" << height;
            }
    }
}

// Upright, a three-card hand on each side of the dealer's side: every card on the screen,
// clear of the other hand's cards and of every touch area of the top bar, the controls
// and the rack (a touch there would take the drag that peels a squeezed card open).
TEST_F(PortraitGameSceneFixture, ThreeCardHandsLieOnScreenClearOfEachOtherAndOfEveryTouchArea) {
    const engine::Camera* camera = GameScene::lastBuilt().camera;
    struct Box {
        std::string name;
        float left, top, right, bottom;
        bool overlaps(const Box& o) const {
            return left < o.right - 1 && o.left < right - 1 && top < o.bottom - 1 && o.top < bottom - 1;
        }
    };
    const auto onScreen = [camera](const std::string& name, const engine::GameObject& o, const engine::ui::Rect& r) {
        const engine::Vec2 a = camera->worldToScreen(o.transform().transformPoint({r.xMin, r.yMax, 0}));
        const engine::Vec2 b = camera->worldToScreen(o.transform().transformPoint({r.xMax, r.yMin, 0}));
        return Box{name, std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    };
    // Three cards in each hand, where the hand lays them.
    std::vector<engine::GameObject*> cards;
    for (HandLayout* hand : GameScene::lastBuilt().hands) {
        ASSERT_NE(hand, nullptr);
        for (int n = 0; n < 3; ++n) {
            engine::GameObject* card = engine.templates().instantiate(GameScene::CARD_TEMPLATE, &hand->gameObject());
            ASSERT_NE(card, nullptr);
            card->setName(hand->gameObject().name() + "Card" + std::to_string(n));
            card->transform().setLocalPosition(hand->cardPlace(n));
            cards.push_back(card);
        }
    }
    for (const auto& [width, height] : {std::pair{1080, 1920}, std::pair{1080, 2400}, std::pair{820, 1180}}) {
        engine.screen().setSize(width, height);
        engine.frame();
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        std::vector<Box> cardBoxes;
        for (const engine::GameObject* card : cards) {
            const engine::GameObject* faceObject = card->findChild("Face");
            const auto* face = faceObject ? faceObject->getComponent<engine::ui::Sprite>() : nullptr;
            ASSERT_NE(face, nullptr) << card->name();
            cardBoxes.push_back(onScreen(card->name(), *faceObject, face->localRect()));
        }
        // Those shown later too (the earn button from its level on).
        std::vector<Box> touches;
        for (const char* group : {"Table/Hud", "Table/Controls", "Table/Rack"})
            for (const auto* collider :
                 GameScene::lastBuilt().uiRoot->findChild(group)->getComponentsInChildren<engine::ui::BoxCollider>(true))
                touches.push_back(onScreen(collider->gameObject().name(), collider->gameObject(), collider->localRect()));
        ASSERT_GT(touches.size(), 15u);
        for (std::size_t i = 0; i < cardBoxes.size(); ++i) {
            const Box& card = cardBoxes[i];
            EXPECT_GE(card.left, -0.5f) << card.name << " at " << size;
            EXPECT_LE(card.right, width + 0.5f) << card.name << " at " << size;
            // The next card of the same hand lies over the last, as dealt; the other hand's are apart.
            for (std::size_t j = (i / 3 + 1) * 3; j < cardBoxes.size(); ++j)
                EXPECT_FALSE(card.overlaps(cardBoxes[j])) << card.name << " and " << cardBoxes[j].name << " at " << size;
            for (const Box& touch : touches)
                EXPECT_FALSE(card.overlaps(touch)) << card.name << " under " << touch.name << " at " << size;
        }
    }
}

// A table waiting for a bet after a round costs nothing: no frame is asked for
// until a timed call is due (the next leaderboard period), and nothing is drawn
// meanwhile (the last round's highlights, hidden, hold their pulse).
TEST_F(GameSceneFixture, TheTableAtRestAsksForNoFrames) {
    engine::Prefs::setInt(Baccarat::TUTORIAL_PREF, 1);
    auto* table = engine.findObjectOfType<Baccarat>(true);
    ASSERT_NE(table, nullptr);
    playOneRound(*table);
    int drawn = 0;
    engine.setDrawCallback([&drawn] { ++drawn; });
    engine.advance(20);
    const std::optional<double> next = engine.secondsUntilNextFrame();
    EXPECT_TRUE(!next || *next > 60) << *next;
    const int before = drawn;
    engine.advance(10);
    EXPECT_EQ(drawn, before);
    engine.setDrawCallback({});
}

// The game's background lies round the felt in either arrangement.
TEST_F(PortraitGameSceneFixture, TheBackgroundGoesWithTheFelt) {
    const GameSceneObjects& o = GameScene::lastBuilt();
    const engine::GameObject* background = o.table->findChild("Background");
    if (!background) background = o.betArea->findChild("Background");
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->parent(), o.betArea);
    engine.screen().setSize(1920, 1080);
    EXPECT_EQ(background->parent(), o.table);
    // The outlines of the hands' places show where the hands are laid on the felt.
    EXPECT_TRUE(engine.findByName("HandOutlines", true)->activeInHierarchy());
    engine.screen().setSize(1080, 1920);
    EXPECT_FALSE(engine.findByName("HandOutlines", true)->activeInHierarchy());
}

// Every popup fits a phone held upright, and its close button is a fingertip
// wide and high (44 points of a phone 411 points across) and on the screen.
TEST_F(PortraitGameSceneFixture, PopupsFitAndTheirCloseButtonsCanBeTouched) {
    const GameSceneObjects& o = GameScene::lastBuilt();
    const engine::Camera* camera = o.camera;
    const float width = static_cast<float>(engine.screen().width());
    const float height = static_cast<float>(engine.screen().height());
    const float minimumPixels = 44.0f * width / 411.0f;
    int closes = 0;
    for (const auto* collider : o.popups->getComponentsInChildren<engine::ui::BoxCollider>(true)) {
        const engine::GameObject& button = collider->gameObject();
        const std::string& name = button.name();
        if (name.size() < 5 || name.compare(name.size() - 5, 5, "Close") != 0) continue;
        ++closes;
        const engine::ui::Rect r = collider->localRect();
        const engine::Vec2 a = camera->worldToScreen(button.transform().transformPoint({r.xMin, r.yMax, 0}));
        const engine::Vec2 b = camera->worldToScreen(button.transform().transformPoint({r.xMax, r.yMin, 0}));
        EXPECT_GE(std::abs(b.x - a.x), minimumPixels * 0.999f) << name;
        EXPECT_GE(std::abs(b.y - a.y), minimumPixels * 0.999f) << name;
        for (engine::Vec2 p : {a, b}) {
            EXPECT_GE(p.x, -0.5f) << name;
            EXPECT_LE(p.x, width + 0.5f) << name;
            EXPECT_GE(p.y, -0.5f) << name;
            EXPECT_LE(p.y, height + 0.5f) << name;
        }
    }
    EXPECT_GT(closes, 10);
}

namespace {

// The scene on a desktop, a phone held upright and a phone on its side.
struct ArrangedGameSceneFixture : GameSceneFixture, ::testing::WithParamInterface<engine::Vec2> {
    ArrangedGameSceneFixture()
        : GameSceneFixture(static_cast<int>(GetParam().x), static_cast<int>(GetParam().y)) {}
};

}  // namespace

// A tap on a flyout entry the level has not opened chooses nothing and leaves the
// flyout open; an open entry chooses its value and closes it. Taps go through the
// input router at the entry's middle, as a finger would.
TEST_P(ArrangedGameSceneFixture, ALockedChipValueCannotBeChosenFromTheFlyout) {
    engine::Prefs::setInt(Baccarat::TUTORIAL_PREF, 1);
    const GameSceneObjects& o = GameScene::lastBuilt();
    auto* table = engine.findObjectOfType<Baccarat>(true);
    engine::ui::UIInput* router = engine::ui::UIInput::installed();
    ASSERT_NE(table, nullptr);
    ASSERT_NE(router, nullptr);
    ASSERT_EQ(o.betFlyoutEntries.size(), 7u);
    for (int i = 0; i < 60 * 15 && table->isGameLocked(); ++i) engine.frame();
    table->disableGameLock();
    o.clickBlocker->setActive(false);
    App::Player()->SetCredits(1'000'000);
    // Entries 0 .. open-1 are open at each level.
    struct Case {
        int level;
        int open;
    };
    for (const Case c : {Case{1, 2}, Case{3, 4}, Case{5, 6}, Case{6, 7}}) {
        App::Player()->level = c.level;
        table->calcBetAmounts();
        for (int entry = 0; entry < 7; ++entry) {
            SCOPED_TRACE(testing::Message() << "level " << c.level << ", entry " << entry + 1);
            table->betFlyoutSelected(0);
            const base::Decimal before = table->bets().bet;
            o.betFlyout->setActive(true);
            engine.frame();
            engine::GameObject* target = o.betFlyoutEntries[entry];
            const std::optional<engine::Vec2> at = router->tapPoint(*target);
            ASSERT_TRUE(at.has_value());
            ASSERT_EQ(router->hit(at->x, at->y).object, target) << "something covers the entry";
            engine.input().pointerDown(at->x, at->y);
            engine.frame();
            engine.input().pointerUp(at->x, at->y);
            engine.frame();
            const bool open = entry < c.open;
            EXPECT_EQ(table->bets().bet, open ? table->bets().betSetpoints[entry] : before);
            EXPECT_EQ(o.betFlyout->activeSelf(), !open) << "the flyout stays open only after a refused tap";
            o.betFlyout->setActive(false);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Arrangements, ArrangedGameSceneFixture,
                         ::testing::Values(engine::Vec2{1280, 720}, engine::Vec2{390, 844}, engine::Vec2{844, 390}),
                         [](const ::testing::TestParamInfo<engine::Vec2>& info) {
                             return std::to_string(static_cast<int>(info.param.x)) + "x" +
                                    std::to_string(static_cast<int>(info.param.y));
                         });
