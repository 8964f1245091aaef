// The game scene: the felt with its six spots, the chip rack and the chip
// flyouts, the controls, the hands and chip stacks, the credit, level and
// experience display, the history panel, the popups, the tutorial and the ad
// overlay, in the landscape arrangement of TableLayout and the portrait one of
// PortraitTable. Everything a player
// touches has a stable name (SpotBanker, RackChip0, DealButton, ...).
#pragma once

#include <array>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {
class Camera;
namespace ui {
class Button;
class Label;
class LocalizedLabel;
class Sprite;
}  // namespace ui
}  // namespace engine
class BetAllInfo;
class BetInfo;
class ChipLayout;
class GameHistoryPanel;
class HandLayout;
class ResourceManager;

// What the builder made, for wiring the table and for tests.
struct GameSceneObjects {
    engine::Camera* camera = nullptr;
    engine::GameObject* uiRoot = nullptr;
    engine::GameObject* table = nullptr;  // the object the table component sits on
    engine::GameObject* betArea = nullptr;  // the felt with its spots, highlights and stacks
    engine::GameObject* popups = nullptr;
    ResourceManager* display = nullptr;

    std::array<engine::GameObject*, 5> spots{};  // by spot number, natural excluded
    std::array<std::vector<engine::GameObject*>, 5> spotAreas;  // each spot's touch areas, its wings too
    std::array<engine::GameObject*, 6> highlights{};
    std::array<ChipLayout*, 6> stacks{};
    std::array<engine::GameObject*, 6> winAmounts{};
    std::array<HandLayout*, 2> hands{};
    engine::GameObject* cardSpawn = nullptr;
    engine::GameObject* burnPile = nullptr;
    engine::GameObject* cardsShuffling = nullptr;
    engine::GameObject* squeezeHint = nullptr;
    engine::GameObject* squeezeOffer = nullptr;

    std::vector<engine::ui::Sprite*> rackChips;
    engine::GameObject* rackLeft = nullptr;
    engine::GameObject* rackRight = nullptr;
    engine::GameObject* rackHighlight = nullptr;
    engine::ui::Sprite* draggedChip = nullptr;

    engine::GameObject* dealButton = nullptr;
    engine::ui::Button* dealButtonControl = nullptr;
    engine::ui::Label* dealButtonLabel = nullptr;
    engine::ui::LocalizedLabel* dealButtonKey = nullptr;
    engine::GameObject* dealButtonDisabled = nullptr;
    engine::GameObject* clearButton = nullptr;
    engine::GameObject* doubleButton = nullptr;
    engine::GameObject* betAllButton = nullptr;
    engine::GameObject* sideBetButton = nullptr;
    engine::ui::Button* sideBetButtonControl = nullptr;
    engine::GameObject* clickBlocker = nullptr;
    engine::GameObject* betPrompt = nullptr;
    engine::GameObject* betFlyout = nullptr;
    std::vector<engine::GameObject*> betFlyoutEntries;
    engine::GameObject* sideBetFlyout = nullptr;
    std::vector<engine::GameObject*> sideBetFlyoutEntries;
    // Whether the object is in one of the flyouts, whose entries are stacked closer
    // than a fingertip and keep their rows as their touch areas.
    bool inFlyout(const engine::GameObject& object) const;
    engine::GameObject* historyButton = nullptr;
    engine::ui::Label* totalBetLabel = nullptr;
    engine::ui::Label* cardsLeftLabel = nullptr;
    engine::ui::Label* gameNoLabel = nullptr;

    GameHistoryPanel* history = nullptr;

    engine::GameObject* levelUpPopup = nullptr;
    engine::GameObject* bigWin = nullptr;
    engine::GameObject* level5Message = nullptr;
    engine::GameObject* level5Gift = nullptr;
    engine::GameObject* outOfCredits = nullptr;
    engine::GameObject* betAllPanel = nullptr;
    engine::GameObject* betAllYes = nullptr;
    engine::GameObject* betAllNo = nullptr;
    engine::GameObject* outOfChipsPanel = nullptr;

    engine::GameObject* tutorialText = nullptr;
    engine::GameObject* tutorialClicked = nullptr;
    engine::GameObject* tutorialUnclicked = nullptr;
    engine::GameObject* tutorialNext = nullptr;
    engine::ui::Label* tutorialLabel = nullptr;
    engine::ui::Label* tutorialNextLabel = nullptr;
    engine::ui::LocalizedLabel* tutorialKey = nullptr;
};

class GameScene {
public:
    static constexpr int INDEX = 1;
    static constexpr const char* NAME = "Game";
    // The card template the table deals from.
    static constexpr const char* CARD_TEMPLATE = "Card";

    static void build(engine::Scene& scene);
    // The objects of the scene built last (tests).
    static const GameSceneObjects& lastBuilt();
    // Registers the scene's templates with the current engine.
    static void registerTemplates();
};
