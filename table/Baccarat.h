// The table: the betting phase (chip choice, stakes on the six spots, the
// side-bet panel, bet all, double, rebet, clear, dragging stakes), the round
// as the player sees it and the shoe's shuffle and burn. The scene's controls
// and tests call the entry points below. The betting state is plain data
// (TableBets); the round's rules and state (the stakes charged and the
// returns credited through the account, the cards drawn at the deal, the
// hands, the outcome, the settlement and the experience) are a TableRound;
// what the table shows goes through the TablePresenter on the same object.
// This component times the round's steps and wires them to the scene.
//
// The definition is split by concern: BaccaratBetting.cpp (chips, spots, side
// bet, limits), BaccaratShortcuts.cpp (bet all, double, rebet, clear, drags),
// BaccaratTable.cpp (start, data arrival, the lock, the deal button, the next
// betting phase), BaccaratRound.cpp (one round in the order it runs: the deal,
// the dealer's timeline played back, settlement, the end of the round with its
// experience) and BaccaratShoe.cpp (shuffle and burn).
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <cstdint>
#include <string>
#include <vector>

#include "base/Decimal.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Vec.h"
#include "engine/core/WeakRef.h"
#include "rules/ChipStacking.h"
#include "rules/HandRules.h"
#include "rules/Settlement.h"
#include "rules/Shoe.h"
#include "storage/GameSession.h"
#include "table/ChipPump.h"
#include "table/DealerTimeline.h"
#include "table/TableBets.h"
#include "table/TableRound.h"
#include "ui/ScreenOrder.h"

namespace engine {
class Camera;
}
namespace halvorn::storage {
class Player;
}
class ChipTable;
class GameHistoryPanel;
class GameTutorial;
class TablePresenter;

class Baccarat : public engine::Component {
public:
    static constexpr auto& CHIP_DENOMINATIONS = TableBets::CHIP_DENOMINATIONS;
    static constexpr std::array<E_CHIP_COLOR, 7> CHIP_COLORS = {
        E_CHIP_COLOR::GREEN, E_CHIP_COLOR::RED,    E_CHIP_COLOR::BLUE,  E_CHIP_COLOR::BLACK,
        E_CHIP_COLOR::WHITE, E_CHIP_COLOR::YELLOW, E_CHIP_COLOR::PURPLE};
    static constexpr std::array<float, 7> SIDE_BET_PERCENTAGES = {0.f, 0.01f, 0.02f, 0.06f, 0.2f, 0.6f, 1.0f};
    // A regular spot's stack is drawn chip-exact up to this; the natural side
    // bet's up to one chip of every colour.
    static constexpr std::int64_t MAX_CHIP_EXACT = 2'500'000;
    static constexpr std::int64_t MAX_SIDE_CHIP_EXACT = 91'600;
    static constexpr std::int32_t BET_ALL_LEVEL = 5;
    static constexpr const char* BET_ALL_FEATURE = "BET ALL";
    static constexpr float DRAG_HOME_DISTANCE = 20;
    static constexpr double burnMaxDuration = 1.4;
    static constexpr double DEAL_STEP_SECONDS = 0.4;
    static constexpr double SETTLE_DELAY_SECONDS = 1.5;
    static constexpr double NEXT_BETTING_SECONDS = 2.0;
    static constexpr double PLAYER_CLICK_DOUBLE_WAIT = 0.95;
    static constexpr double DOUBLE_WAIT = 0.5;
    static constexpr float XP_CAP_SHARE = TableRound::XP_CAP_SHARE;
    static constexpr float UI_REFERENCE_HEIGHT = 720;
    static constexpr float DRAGGED_CHIP_MIN_WORLD_Y = -0.55f;
    static constexpr int BETTING_TIP_DEALS = 10;
    static constexpr int BIG_WIN_PRIORITY = ScreenOrder::BIG_WIN_PRIORITY;
    static constexpr int LEVEL_UP_PRIORITY = ScreenOrder::LEVEL_UP_PRIORITY;
    static constexpr int LEVEL5_PRIORITY = ScreenOrder::LEVEL5_PRIORITY;
    static constexpr int TIP_PRIORITY = ScreenOrder::TIP_PRIORITY;
    static constexpr const char* TUTORIAL_PREF = "Tutorial";
    static constexpr const char* BACKGROUND_RESOURCE = "UIImages/Background";

    Baccarat();
    ~Baccarat() override;

    // ---- The shoe, kept for the game's session ----
    // The game's session: the shoe, the level economy and the player's state.
    static halvorn::storage::GameSession& session() { return halvorn::storage::GameSession::current(); }
    static Shoe& deck() { return session().shoe(); }
    static std::int32_t totalCards() { return deck().totalCards(); }
    static std::int32_t gameNo() { return deck().gameNo(); }

    // ---- Scene wiring: the chip stacks of the spots by spot number, the rack,
    // the table camera (world units for the spot regions), the history panel,
    // the tutorial, the windows the round queues and the win sounds. ----
    std::array<engine::WeakRef<ChipLayout>, BET_CHOICES_NUMBER> chipStacks;
    engine::WeakRef<ChipTable> chipTable;
    engine::WeakRef<engine::Camera> tableCamera;
    // The object the felt's spots sit under: the spot regions are its space,
    // so they follow the felt wherever an arrangement puts and scales it.
    engine::WeakRef<engine::GameObject> betArea;
    engine::WeakRef<GameHistoryPanel> historyPanel;
    engine::WeakRef<GameTutorial> tutorial;
    engine::WeakRef<engine::GameObject> bigWinEffect;
    engine::WeakRef<engine::GameObject> level5Message;
    engine::WeakRef<engine::GameObject> level5Gift;
    // What the level-5 gift's window pays; owed with the level that reaches 5.
    base::Decimal level5GiftCredits;
    // Shown once, when the tutorial ends: where the squeeze is switched on.
    engine::WeakRef<engine::GameObject> squeezeOffer;
    std::vector<std::string> smallWinSounds;
    std::string bigWinSound;
    // Runs each time the out-of-credits message is shown (the scene starts its
    // out-of-credits flow here).
    std::function<void()> outOfCreditsHook;
    // Whether a feature of the player's level is open (the scene asks its feature
    // locker); none when nothing decides, and the table's own levels apply.
    std::function<std::optional<bool>(const std::string& feature, int defaultUnlockLevel)> featureUnlocked;
    // The factor of a round's experience (2 during a double-experience happy hour);
    // 1 when unset.
    std::function<int()> experienceMultiplier;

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
    // Bet all opens as a feature of the scene's feature locker (at BET_ALL_LEVEL without one).
    bool betAllLocked(int level) const;

    // ---- Stakes ----
    void betClicked(int spot);
    void betPlayerClicked() { betClicked(BET_CHOICE_PLAYER); }
    void betBankerClicked() { betClicked(BET_CHOICE_BANKER); }
    void betDrawClicked() { betClicked(BET_CHOICE_DRAW); }
    void betPlayerPairClicked() { betClicked(BET_CHOICE_PLAYER_PAIR); }
    void betBankerPairClicked() { betClicked(BET_CHOICE_BANKER_PAIR); }
    bool checkBetExceed(const base::Decimal& amount);
    // A tap on the locked table (a round in play): the tip that bets open after it.
    void lockedTableTapped();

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
    // The round's stakes charged (recorded as in flight) and its returns
    // credited (the round forgotten), each in one save, through the account.
    void chargeStakes(const base::Decimal& stakes);
    void creditReturns(const base::Decimal& returns);
    void updateExpBar();
    std::int32_t experienceFromSpent(float credsSpent) const { return round_.experienceFromSpent(credsSpent); }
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
    static std::int32_t handTotal(const std::vector<TableCard>& hand) { return TableRound::handTotal(hand); }

    // ---- What a test or the driver reads ----
    const TableBets& bets() const { return bets_; }
    // What the table shows, and has shown: the presenter on its object (one is
    // added when the scene made none).
    TablePresenter& view();
    bool isGameLocked() const { return isGameLocked_; }
    // True from the deal until betting opens again.
    bool isRoundInProgress() const { return bets_.isBettingDisabled; }
    // The round: its rules and state.
    const TableRound& round() const { return round_; }
    const std::vector<TableCard>& playerHand1() const { return round_.hand(PLAYER_HAND_1); }
    const std::vector<TableCard>& dealerHand() const { return round_.hand(BANKER_HAND); }
    const std::array<HandResult, 3>& handResults() const { return round_.handResults(); }
    bool isNaturalWin() const { return round_.isNaturalWin(); }
    // The hand whose cards this round are dealt face down for the player to
    // squeeze (-1 for none), and how many of them lie face down now.
    std::int32_t squeezedHand() const { return round_.squeezedHand(); }
    int cardsFaceDown() const { return round_.cardsFaceDown(); }
    // The hand squeezed by a round with these stakes: the one with the larger
    // stake on it, while the player has the squeeze switched on.
    static std::int32_t handToSqueeze(bool squeezeOn, const base::Decimal& onPlayer, const base::Decimal& onBanker) {
        return TableRound::handToSqueeze(squeezeOn, onPlayer, onBanker);
    }
    // The round's outcome once it is decided, and what its settlement returned.
    RoundOutcome lastOutcome() const { return round_.lastOutcome(); }
    const base::Decimal& totalWinnings() const { return round_.totalWinnings(); }
    int roundsSettled() const { return round_.roundsSettled(); }
    bool playerLeveled() const { return round_.playerLeveled(); }
    std::int32_t betsAtTen() const { return betsAtTen_; }
    bool betTipShown() const { return betTipShown_; }
    bool cardsAnimationsEnable() const { return cardsAnimationsEnable_; }
    bool clearChipEnable() const { return clearChipEnable_; }
    std::int32_t clearChipColumn() const { return clearChipColumn_; }
    bool isHoverChipEnabled() const { return isHoverChipEnabled_; }
    ChipPump& chipPump() { return pump_; }

    const engine::MessageTable& messages() const override;

protected:
    void start() override;
    void update() override;
    void onDestroy() override;
    // A step of the table failed: abandonRound().
    void onCallFailed(std::string_view what) override;

private:
    // A timed call of one of the table's own steps; it goes with the table.
    engine::TimerId later(double seconds, void (Baccarat::*step)());

    // Betting helpers.
    bool stackAwayFromHome(int spot) const;
    void putStackHome(int spot);
    void delayOver() { bets_.isDelayOver = true; }
    base::Decimal credits() const;
    const base::Decimal& sideStake() const { return bets_.sideStake(); }
    static base::Decimal sideBetPercentage(int index);
    static base::Decimal twoLeadingDigits(const base::Decimal& x);
    void dragFrame();
    void hoverChipFrame();
    engine::Vec3 pointerWorld() const;
    // The pointer where it would be with the bet area at its landscape place
    // (where the spot regions and the dragged chip's limit are drawn).
    engine::Vec3 pointerOnFelt() const;

    // Round helpers.
    halvorn::storage::Player* player() const { return round_.player(); }
    // Takes one step of the dealer's timeline (or holds it for a reveal) and
    // times the steps that follow it.
    void playStep(int index);
    void laterStep(double seconds, int index);
    void onCardRevealed(int handNumber, const engine::WeakRef<engine::GameObject>& object);
    void finishDeal();
    void dealRound();
    void forgetUnshownCards();
    // Ends a round whose step failed: its stakes come back and betting opens again.
    void abandonRound(std::string_view what);
    void endOfRound(const Settlement& settlement);
    void lockHistory(bool locked);
    void refreshCardsLabels();
    void returnStack(int spot);

    TableBets bets_;
    ChipPump pump_;
    engine::WeakRef<TablePresenter> presenter_;

    // The round's rules and state; betsAtTen_ counts the deals made with 100 chosen.
    TableRound round_;
    bool isGameLocked_ = true;
    std::int32_t betsAtTen_ = 0;
    bool betTipShown_ = false;
    bool awaitingInterstitial_ = false;

    // The burn.
    std::int32_t burnCardsToDeal_ = 0;
    double burnDuration_ = 0;
    bool cardsAnimationsEnable_ = true;

    // Dragging a rack chip or a stake.
    bool clearChipEnable_ = false;
    bool isHoverChipEnabled_ = false;
    std::int32_t clearChipColumn_ = 0;
    std::int32_t selectedChip_ = 0;
    std::array<engine::Vec3, BET_CHOICES_NUMBER> chipBouceBackPos_{};
    engine::Vec2 prevPos_;
    double prevClickTime_ = 0;
    double timeBtwnClicks_ = 0;
    bool mouseUpPending_ = false;
    engine::TimerId delayOverTimer_;
    bool abandoningRound_ = false;
};
