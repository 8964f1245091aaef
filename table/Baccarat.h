// The table: the betting phase (chip choice, stakes on the six spots, the
// side-bet panel, bet all, double, rebet, clear, dragging stakes), the round
// (charging the stakes, the timed deal and drawing rules, settlement, the win
// effect, experience and level-ups, crediting) and the shoe's shuffle and burn.
// Every button and spot of the scene reaches it by handler name; tests call
// the same entry points. The scene sets the object references below; an
// unset one is skipped.
//
// The definition is split by concern: BaccaratBetting.cpp (chips, spots, side
// bet, limits), BaccaratShortcuts.cpp (bet all, double, rebet, clear, drags),
// BaccaratRound.cpp (start, lock, deal, end of round, experience),
// BaccaratDeal.cpp (shoe, shuffle, burn, dealing, deciding, settlement) and
// BaccaratDisplay.cpp (what the table asks the display objects to show).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/Decimal.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Vec.h"
#include "engine/core/WeakRef.h"
#include "table/ChipPump.h"
#include "rules/ChipStacking.h"
#include "rules/HandRules.h"
#include "rules/Settlement.h"
#include "rules/Shoe.h"

namespace engine {
class Camera;
namespace ui {
class Button;
class Label;
class LocalizedLabel;
class Sprite;
class Texture;
}  // namespace ui
}  // namespace engine
namespace halvorn::storage {
class Player;
}
class ChipTable;
class GameHistoryPanel;
class HandLayout;
class ResourceManager;
class GameTutorial;

// A card on the table: its index in the shoe and the object that shows it.
struct TableCard {
    std::int32_t card = 0;
    engine::WeakRef<engine::GameObject> object;
};

class Baccarat : public engine::Component {
public:
    // Chip i is worth CHIP_DENOMINATIONS[i] x 100 credits and unlocks at level i.
    static constexpr std::array<std::int32_t, 7> CHIP_DENOMINATIONS = {1, 5, 10, 50, 100, 250, 500};
    static constexpr std::array<E_CHIP_COLOR, 7> CHIP_COLORS = {
        E_CHIP_COLOR::GREEN, E_CHIP_COLOR::RED,    E_CHIP_COLOR::BLUE,  E_CHIP_COLOR::BLACK,
        E_CHIP_COLOR::WHITE, E_CHIP_COLOR::YELLOW, E_CHIP_COLOR::PURPLE};
    static constexpr std::array<float, 7> SIDE_BET_PERCENTAGES = {0.f, 0.01f, 0.02f, 0.06f, 0.2f, 0.6f, 1.0f};
    // A regular spot's stack is drawn chip-exact up to this; the natural side
    // bet's up to one chip of every colour.
    static constexpr std::int64_t MAX_CHIP_EXACT = 2'500'000;
    static constexpr std::int64_t MAX_SIDE_CHIP_EXACT = 91'600;
    static constexpr std::int32_t BET_ALL_LEVEL = 5;
    static constexpr float DRAG_HOME_DISTANCE = 20;
    static constexpr double burnMaxDuration = 1.4;
    static constexpr double DEAL_STEP_SECONDS = 0.4;
    static constexpr double SETTLE_DELAY_SECONDS = 1.5;
    static constexpr double NEXT_BETTING_SECONDS = 2.0;
    static constexpr double PLAYER_CLICK_DOUBLE_WAIT = 0.95;
    static constexpr double DOUBLE_WAIT = 0.5;
    static constexpr float XP_CAP_SHARE = 0.227f;
    static constexpr float UI_REFERENCE_HEIGHT = 720;
    static constexpr float DRAGGED_CHIP_MIN_WORLD_Y = -0.55f;
    static constexpr int BETTING_TIP_DEALS = 10;
    static constexpr int BIG_WIN_PRIORITY = 0;
    static constexpr int LEVEL_UP_PRIORITY = 1;
    static constexpr int LEVEL5_PRIORITY = 2;
    static constexpr int TIP_PRIORITY = 20;
    static constexpr const char* TUTORIAL_PREF = "Tutorial";
    static constexpr const char* CARD_TEMPLATE = "Card";
    static constexpr const char* CARD_SOUND = "card";
    static constexpr const char* BACKGROUND_RESOURCE = "UIImages/Background";

    Baccarat();
    ~Baccarat() override;

    // ---- The shoe, kept for the whole process ----
    static Shoe& deck();
    static std::int32_t totalCards() { return deck().totalCards(); }
    static std::int32_t gameNo() { return deck().gameNo(); }
    static inline bool gameHasInitializedBefore = false;
    // Forgets the process-wide shoe (tests, as a new process would).
    static void resetProcessState();

    // ---- Scene wiring ----
    engine::WeakRef<engine::GameObject> dealButton;             // shown and hidden
    engine::WeakRef<engine::ui::Button> dealButtonControl;      // enabled and disabled
    engine::WeakRef<engine::ui::Label> dealButtonLabel;         // "DEAL" / "REBET", faded when off
    engine::WeakRef<engine::ui::LocalizedLabel> dealButtonKey;  // its localisation key
    engine::WeakRef<engine::GameObject> dealButtonSprite;       // carries the button's messages
    engine::WeakRef<engine::GameObject> dealButtonDisabled;     // the disabled cover
    engine::WeakRef<engine::GameObject> clearButton;
    engine::WeakRef<engine::GameObject> squeezeButton;
    engine::WeakRef<engine::GameObject> betAllButton;
    engine::WeakRef<engine::GameObject> doubleButton;
    engine::WeakRef<engine::GameObject> sideBetButton;
    engine::WeakRef<engine::ui::Button> sideBetButtonControl;  // refuses presses during a deal
    engine::WeakRef<engine::GameObject> hitButton;
    engine::WeakRef<engine::GameObject> standButton;
    engine::WeakRef<engine::GameObject> clickBlocker;
    engine::WeakRef<engine::GameObject> betPrompt;
    engine::WeakRef<engine::GameObject> outOfCreditsMessage;
    engine::WeakRef<engine::GameObject> bigWinEffect;
    engine::WeakRef<engine::GameObject> level5Message;
    engine::WeakRef<engine::GameObject> level5Gift;
    engine::WeakRef<engine::ui::Label> totalBetLabel;
    engine::WeakRef<engine::ui::Label> totalCardsLabel;
    engine::WeakRef<engine::ui::Label> gameNoLabel;
    // The chip stacks of the spots, by spot number. The labels, panels,
    // highlights, tips and the level-up window are the scene's ResourceManager's.
    std::array<engine::WeakRef<ChipLayout>, BET_CHOICES_NUMBER> chipStacks;
    // The hands' layouts (0 Player, 1 Banker), where cards come from, the
    // burned cards, and the shuffle presentation.
    std::array<engine::WeakRef<HandLayout>, 2> handGroups;
    engine::WeakRef<engine::GameObject> cardSpawnPoint;
    engine::WeakRef<engine::GameObject> cardsBurnParent;
    engine::WeakRef<engine::GameObject> cardsShuffling;
    // The rack, the picture that follows a dragged rack chip, the camera of
    // the table (world units for the spot regions), the history panel and the tutorial.
    engine::WeakRef<ChipTable> chipTable;
    engine::WeakRef<engine::ui::Sprite> draggedChip;
    engine::WeakRef<engine::Camera> tableCamera;
    engine::WeakRef<GameHistoryPanel> historyPanel;
    engine::WeakRef<GameTutorial> tutorial;
    engine::WeakRef<engine::ui::Texture> tableBackground;  // shows BACKGROUND_RESOURCE
    std::vector<std::string> smallWinSounds;
    std::string bigWinSound;

    // ---- Betting state ----
    base::Decimal bet = 100;
    base::Decimal lastSelectedBet = 100;
    std::array<base::Decimal, 7> betSetpoints{};
    std::array<base::Decimal, 7> sideBetSetpoints{};
    Stakes playerBetAmount{};
    Stakes playerRebetAmount{};
    base::Decimal totalBet;
    base::Decimal prevTotalBet;
    base::Decimal betsOnTable;
    base::Decimal sideBet;
    bool playerIsMaxBetting = false;
    bool showMaxBetSet = false;
    bool prevMaxBet = false;
    bool playerRebetOrDblOrComb = false;
    bool isShowingRebet = false;
    bool isBettingDisabled = false;
    bool isClearSideBet = false;
    bool isDelayOver = true;
    bool clearChipEnable = false;
    bool isHoverChipEnabled = false;
    std::int32_t clearChipColumn = 0;
    std::int32_t selectedChip = 0;
    std::array<engine::Vec3, BET_CHOICES_NUMBER> chipBouceBackPos{};
    engine::Vec2 prevPos;
    double prevClickTime = 0;
    double timeBtwnClicks = 0;

    // ---- Round state ----
    halvorn::storage::Player* player = nullptr;
    bool isGameLocked = true;
    base::Decimal totalSpent;
    base::Decimal totalWinnings;
    base::Decimal sideBetWinnings;
    bool playerLeveled = false;
    base::Decimal lastExp;
    std::int32_t lastMaxExp = 100;
    std::int32_t betsAtTen = 0;
    bool betTipShown = false;

    // ---- Hands ----
    std::vector<TableCard> playerHand1;
    std::vector<TableCard> dealerHand;
    std::array<HandResult, 3> handResults{};
    bool isNaturalWin = false;
    bool isPlayerPair = false;
    bool isBankerPair = false;

    // ---- Burn ----
    std::vector<engine::WeakRef<engine::GameObject>> burnCardsPile;
    std::int32_t burnCardsToDeal = 0;
    double burnDuration = 0;
    engine::Vec3 cardPos;
    bool cardsAnimationsEnable = true;

    // ---- Chip choice (rack and flyout) ----
    void betFlyoutSelected(int index);
    void betFlyout1Selected() { betFlyoutSelected(0); }
    void betFlyout2Selected() { betFlyoutSelected(1); }
    void betFlyout3Selected() { betFlyoutSelected(2); }
    void betFlyout4Selected() { betFlyoutSelected(3); }
    void betFlyout5Selected() { betFlyoutSelected(4); }
    void betFlyout6Selected() { betFlyoutSelected(5); }
    void betFlyout7Selected() { betFlyoutSelected(6); }
    void onChipPressed(int position);
    void onFirstChipPressed() { onChipPressed(0); }
    void onSecondChipPressed() { onChipPressed(1); }
    void onThirdChipPressed() { onChipPressed(2); }
    void onFourthChipPressed() { onChipPressed(3); }
    void onLeftArrow();
    void onRightArrow();
    void onChipRelease();
    void updateBetControls();
    void calcBetAmounts();

    // ---- Stakes ----
    void betClicked(int spot);
    void betPlayerClicked() { betClicked(BET_CHOICE_PLAYER); }
    void betBankerClicked() { betClicked(BET_CHOICE_BANKER); }
    void betDrawClicked() { betClicked(BET_CHOICE_DRAW); }
    void betPlayerPairClicked() { betClicked(BET_CHOICE_PLAYER_PAIR); }
    void betBankerPairClicked() { betClicked(BET_CHOICE_BANKER_PAIR); }
    bool checkBetExceed(const base::Decimal& amount);

    // ---- Side bet ----
    void sideBetButtonPressed();
    void calcSideBetAmounts();
    void sideBetFlyoutSelected(int index);
    void sideBetFlyout1Selected() { sideBetFlyoutSelected(0); }
    void sideBetFlyout2Selected() { sideBetFlyoutSelected(1); }
    void sideBetFlyout3Selected() { sideBetFlyoutSelected(2); }
    void sideBetFlyout4Selected() { sideBetFlyoutSelected(3); }
    void sideBetFlyout5Selected() { sideBetFlyoutSelected(4); }
    void sideBetFlyout6Selected() { sideBetFlyoutSelected(5); }
    void sideBetFlyout7Selected() { sideBetFlyoutSelected(6); }
    void setMaxSideBet();
    void updateSetBets();
    void updateSideBetControls();
    void placeSideBetStack();
    // The side-bet panel's entries, largest first, as last filled (0 is "none").
    const std::vector<base::Decimal>& sideBetPanelEntries() const { return sideBetPanel_; }
    bool sideBetPanelOpen() const { return sideBetPanelOpen_; }

    // ---- Shortcuts ----
    void betAllPressed();
    void betAllPressed_NO();
    void setMaxBet();
    void openBetAllPanel();
    void doubleBetPressed();
    void checkDoubleBetAvailable();
    void rebetClicked();
    void checkRebetAvailable();
    void clearBetClicked();
    void CheckBetAllGame();

    // ---- Dragging stakes ----
    void spotPressed(int spot);
    void playerPressed() { spotPressed(BET_CHOICE_PLAYER); }
    void bankerPressed() { spotPressed(BET_CHOICE_BANKER); }
    void drawPressed() { spotPressed(BET_CHOICE_DRAW); }
    void playerPairPressed() { spotPressed(BET_CHOICE_PLAYER_PAIR); }
    void bankerPairPressed() { spotPressed(BET_CHOICE_BANKER_PAIR); }
    engine::Routine mouseUpDetect(double delay);
    // The spot whose region holds a world point of the table camera: for a
    // dropped rack chip (drop) or a dragged stake; -1 outside every spot.
    static int spotAt(engine::Vec3 world, bool forStakeDrag);

    // ---- Round flow ----
    void OnDataReady();
    void OnStoreClose();
    void dealButtonPressed();
    void startGameAfterTutorial();
    void onDisabledDeal();
    void toggleGameLock();
    void enableGameLock();
    void disableGameLock();
    void toggleDealRebet(bool toDeal);
    void modifyPlayerCredits(const base::Decimal& delta, bool persist);
    void updateExpBar();
    std::int32_t experienceFromSpent(float credsSpent) const;
    void applyExperience(const base::Decimal& amount);
    void expGainLevelUpStuff(const base::Decimal& amount);
    void disableButtons();
    void setupBetButtons();
    void resetBoard();
    void recheckPlayerIsNew();
    void showRandomBetTip();
    void showAds() {}
    void showOutOfCredits();

    // ---- Shoe and deal ----
    void startCardShuffle();
    void onCardShuffleEnd();
    void burnCard();
    void dealBurnCard();
    void removeBurnCards();
    void shrinkBurnCards();
    void dealCard(int handNumber, bool faceDown, int decknum);
    void dealBaccaratHand();
    void checkBaccaratHand();
    void dealThirdCard();
    void dealCardToBanker();
    void calculateHands();
    void setHandResult(int handNumber, HandResult result);
    engine::Routine executeDelay(double delay, std::int32_t playerScore, std::int32_t bankerScore);
    static std::int32_t handTotal(const std::vector<TableCard>& hand);

    // ---- What a test or the driver reads ----
    ChipPump& chipPump() { return pump_; }
    bool isDealEnabled() const { return dealEnabled_; }
    bool isDoubleGreyed() const { return doubleGreyed_; }
    bool isBetAllLocked() const { return betAllLocked_; }
    // Flyout entry i: locked below level i, greyed above the credits.
    bool isFlyoutLocked(int index) const { return flyoutLocked_[index]; }
    bool isFlyoutGreyed(int index) const { return flyoutGreyed_[index]; }
    bool isHighlighted(int spot) const { return highlighted_[spot]; }
    const base::Decimal& winAmountShown(int spot) const { return winShown_[spot]; }
    // The round's outcome once it is decided.
    RoundOutcome lastOutcome() const { return lastOutcome_; }
    int roundsSettled() const { return roundsSettled_; }
    // True from the deal until betting opens again.
    bool isRoundInProgress() const { return isBettingDisabled; }
    int outOfCreditsShown() const { return outOfCreditsShown_; }
    bool betAllPanelShown() const { return betAllPanelShown_; }

    const engine::MessageTable& messages() const override;

protected:
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    // A timed call of one of the table's own steps; it goes with the table.
    engine::TimerId later(double seconds, void (Baccarat::*step)());

    // Betting helpers.
    bool stackAwayFromHome(int spot) const;
    void putStackHome(int spot);
    void setDealEnabled(bool enabled);
    void showClear(bool shown);
    void dropAllStakes();
    void refreshRackPictures();
    void delayOver() { isDelayOver = true; }
    base::Decimal credits() const;
    base::Decimal sideStake() const { return playerBetAmount[BET_CHOICE_SIDEBET]; }
    static base::Decimal sideBetPercentage(int index);
    static base::Decimal twoLeadingDigits(const base::Decimal& x);
    void dragFrame();
    void hoverChipFrame();
    engine::Vec3 pointerWorld() const;

    // Round helpers.
    void finishDeal();
    void dealRound();
    void forgetUnshownCards();
    void endOfRound(const Settlement& settlement);
    void lockHistory(bool locked);
    void refreshCardsLabels();
    void returnStack(int spot);
    void glide(engine::GameObject& card, engine::Vec3 toWorld, bool fromSpawn);
    engine::GameObject* makeCard(engine::GameObject* parent, std::int32_t card, bool faceDown);

    // What the display objects show.
    void showLabel(const engine::WeakRef<engine::ui::Label>& label, const std::string& text);
    void showTotalBet();
    void showBetControls();
    void showSideBetEntries();
    void refreshCreditDisplay();
    void setDoubleBetGreyOut(bool greyed);
    void setSideBetMainLabel(const base::Decimal& amount);
    void showSideBetPanel(bool shown);
    void toggleSideBetPanel();
    void triggerHighlight(int spot);
    void disableAllHighlights();
    void triggerBetWinnings(int spot, const base::Decimal& amount);
    void showHandNeutral(int hand);
    void showHandResult(int hand, HandResult result);
    void setExpBar(std::int64_t oldExp, std::int32_t oldTarget, std::int64_t newExp, std::int32_t newTarget,
                   bool levelUp);
    void disableTips();
    static void setShown(const engine::WeakRef<engine::GameObject>& object, bool shown);
    static ResourceManager* display();

    ChipPump pump_;
    std::vector<base::Decimal> sideBetPanel_;
    bool sideBetPanelOpen_ = false;
    bool dealEnabled_ = false;
    bool doubleGreyed_ = true;
    bool betAllLocked_ = true;
    bool betAllPanelShown_ = false;
    std::array<bool, 7> flyoutLocked_{};
    std::array<bool, 7> flyoutGreyed_{};
    std::array<bool, BET_CHOICES_NUMBER> highlighted_{};
    std::array<base::Decimal, BET_CHOICES_NUMBER> winShown_{};
    RoundOutcome lastOutcome_;
    int roundsSettled_ = 0;
    int outOfCreditsShown_ = 0;
    bool mouseUpPending_ = false;
    engine::TimerId delayOverTimer_;
    bool awaitingInterstitial_ = false;
    // The round being laid on the table, drawn whole at the deal, and how
    // many of its cards are not laid yet.
    DealtRound dealtRound_;
    std::int32_t cardsToShow_ = 0;
    bool roundHadWin_ = false;
};
