// A small game scene around the table, for its tests and benchmarks: the
// application host with a player, the popup queue, the display manager with
// its flyout entries, the table camera, the history panel, six chip stacks,
// the table's presenter with two hand layouts, the deal button with its
// message and the message objects, and the tutorial.
#pragma once

#include <string>

#include "app/BaccaratApp.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/toolkit/Button.h"
#include "engine/toolkit/ButtonMessage.h"
#include "engine/toolkit/Label.h"
#include "storage/Player.h"
#include "table/Baccarat.h"
#include "table/BetAllInfo.h"
#include "table/BetInfo.h"
#include "table/GameHistoryPanel.h"
#include "table/GameTutorial.h"
#include "table/HandLayout.h"
#include "table/ResourceManager.h"
#include "table/TablePresenter.h"
#include "ui/WindowsManager.h"

namespace table_test {

// The table camera shows 1.44 world units from bottom to top, twice this value. Screen positions
// worked out through the camera depend on it.
inline constexpr float TABLE_CAMERA_HALF_HEIGHT = 0.72f;

// Plain pointers to the objects a test wants to reach, null until buildTableScene has filled them.
// They own nothing: the objects belong to the scene, so the pointers must not be used once it is
// gone.
struct SceneRefs {
    Baccarat* table = nullptr;
    GameTutorial* tutorial = nullptr;
    WindowsManager* windows = nullptr;
    ResourceManager* display = nullptr;
    engine::Camera* camera = nullptr;
    engine::ui::ButtonMessage* dealMessage = nullptr;
    engine::GameObject* outOfCredits = nullptr;
    engine::GameObject* bigWin = nullptr;
    engine::GameObject* level5Message = nullptr;
    engine::GameObject* level5Gift = nullptr;
    engine::GameObject* levelUp = nullptr;
    engine::GameObject* blocker = nullptr;
};

// Builds the scene's objects; the host is made with `player`.
inline void buildTableScene(engine::Scene& scene, halvorn::storage::Player* player, ApplicationConfig* config,
                            SceneRefs& refs) {
    // The host is the first object made, and it is given the player and config directly, before
    // the table's components are added.
    scene.createObject("App")->addComponent<BaccaratApp>(player, config);
    refs.windows = &scene.createObject("Windows")->addComponent<WindowsManager>();

    engine::GameObject* cameraObject = scene.createObject("TableCamera");
    refs.camera = &cameraObject->addComponent<engine::Camera>();
    refs.camera->setOrthographicSize(TABLE_CAMERA_HALF_HEIGHT);

    engine::GameObject* displayObject = scene.createObject("Display");
    refs.display = &displayObject->addComponent<ResourceManager>();
    // The same player as the host's, so credits changed by a test are the ones the display shows.
    refs.display->player = player;
    // The main and side bet lists are filled together and get seven entries each. The entries have
    // no label or lock objects, and their amounts are left at the component's defaults.
    for (int i = 0; i < 7; ++i) {
        refs.display->betInfos.emplace_back(&displayObject->createChild("Chip" + std::to_string(i))->addComponent<BetInfo>());
        refs.display->sideBetInfos.emplace_back(
            &displayObject->createChild("Side" + std::to_string(i))->addComponent<BetInfo>());
    }
    refs.display->betAllInfo = &displayObject->createChild("BetAll")->addComponent<BetAllInfo>();
    refs.levelUp = displayObject->createChild("LevelUp");
    // Hidden at the start, so that a test can tell when a level-up shows it.
    refs.levelUp->setActive(false);
    refs.display->levelUp = refs.levelUp;

    engine::GameObject* history = scene.createObject("History");
    GameHistoryPanel& panel = history->addComponent<GameHistoryPanel>();

    engine::GameObject* tableObject = scene.createObject("Table");
    // The presenter and the table share one object and are not linked by any field set here. The
    // presenter is added first; keep both on this object when changing the scene.
    TablePresenter& shows = tableObject->addComponent<TablePresenter>();
    Baccarat& table = tableObject->addComponent<Baccarat>();
    refs.table = &table;
    table.tableCamera = refs.camera;
    table.historyPanel = &panel;
    table.smallWinSounds = {"smallWin1", "smallWin2", "smallWin3"};
    for (int spot = 0; spot < BET_CHOICES_NUMBER; ++spot) {
        engine::GameObject* stack = tableObject->createChild("Stack" + std::to_string(spot));
        // The stacks stand in a row 100 units apart by spot number, from x 0 for spot 0 to x 500
        // for spot 5, so no two share a position.
        stack->transform().setLocalPosition({100.0f * static_cast<float>(spot), 0, 0});
        table.chipStacks[spot] = &stack->addComponent<ChipLayout>();
    }
    // Index 0 is the player's hand and index 1 the banker's.
    for (int hand = 0; hand < 2; ++hand)
        shows.handGroups[hand] = &tableObject->createChild(hand == 0 ? "PlayerHand" : "BankerHand")->addComponent<HandLayout>();
    shows.cardsBurnParent = tableObject->createChild("Burn");

    engine::GameObject* deal = tableObject->createChild("Deal");
    shows.dealButton = deal;
    shows.dealButtonControl = &deal->addComponent<engine::ui::Button>();
    shows.dealButtonLabel = &deal->createChild("Label")->addComponent<engine::ui::Label>();
    engine::GameObject* sprite = deal->createChild("Sprite");
    // The message component sits on the button's sprite but targets the table object, where
    // Baccarat has the method dealButtonPressed. The call is found by its name as text, so
    // renaming the method means changing this string too.
    refs.dealMessage = &sprite->addComponent<engine::ui::ButtonMessage>();
    refs.dealMessage->functionName = "dealButtonPressed";
    refs.dealMessage->setTarget(tableObject);
    shows.dealButtonSprite = sprite;
    shows.dealButtonDisabled = deal->createChild("Disabled");

    // Makes a child of the table that starts hidden. The pointer goes both into refs and into the
    // component that shows it, so a test looks at the very object the table code switches on.
    auto message = [&](const char* name) {
        engine::GameObject* object = tableObject->createChild(name);
        object->setActive(false);
        return object;
    };
    refs.blocker = message("Blocker");
    shows.clickBlocker = refs.blocker;
    refs.outOfCredits = message("OutOfCredits");
    shows.outOfCreditsMessage = refs.outOfCredits;
    refs.bigWin = message("BigWin");
    table.bigWinEffect = refs.bigWin;
    refs.level5Message = message("Level5Message");
    table.level5Message = refs.level5Message;
    refs.level5Gift = message("Level5Gift");
    table.level5Gift = refs.level5Gift;
    // The four betting buttons are bare objects with no button component, so tests can see them
    // shown or hidden but cannot press them through the toolkit.
    shows.clearButton = tableObject->createChild("Clear");
    shows.doubleButton = tableObject->createChild("Double");
    shows.betAllButton = tableObject->createChild("BetAll");
    shows.sideBetButton = tableObject->createChild("SideBet");
    shows.totalBetLabel = &tableObject->createChild("Total")->addComponent<engine::ui::Label>();
    shows.totalCardsLabel = &tableObject->createChild("CardsLeft")->addComponent<engine::ui::Label>();
    shows.gameNoLabel = &tableObject->createChild("GameNo")->addComponent<engine::ui::Label>();

    engine::GameObject* tutorialObject = scene.createObject("Tutorial");
    refs.tutorial = &tutorialObject->addComponent<GameTutorial>();
    // The tutorial and the table point at each other, so the link back to the tutorial can be set
    // only after both exist, at the end of the function.
    refs.tutorial->gameController = &table;
    refs.tutorial->tutorialText = tutorialObject->createChild("Overlay");
    refs.tutorial->tutorialText->setActive(false);
    refs.tutorial->clickedSet = tutorialObject->createChild("Clicked");
    refs.tutorial->unclickedSet = tutorialObject->createChild("Unclicked");
    // The overlay and the three highlights start hidden, while the clicked and unclicked sets are
    // left active.
    for (int i = 0; i < 3; ++i) {
        refs.tutorial->bettingHighlights[i] = tutorialObject->createChild("Light" + std::to_string(i));
        refs.tutorial->bettingHighlights[i]->setActive(false);
    }
    table.tutorial = refs.tutorial;
}

}  // namespace table_test
