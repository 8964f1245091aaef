// What the table shows: the deal button and the other controls, the labels,
// the click blocker and the messages, the cards on the hands and the burned
// cards, and through the scene's display manager the flyouts, the side-bet
// panel, highlights, win amounts, the experience bar and the tips. It decides
// nothing; the table component on the same object tells it what to show, and
// it remembers what it was asked so that a test or the driver can read it
// without a display. The scene sets the references below; an unset one is skipped.
#pragma once

#include <functional>

#include <array>
#include <functional>
#include <cstdint>
#include <string>
#include <vector>

#include "base/Decimal.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Vec.h"
#include "engine/core/WeakRef.h"
#include "rules/HandRules.h"

namespace engine::ui {
class Button;
class Label;
class LocalizedLabel;
class Sprite;
class Texture;
}  // namespace engine::ui
class HandLayout;
class ResourceManager;

class TablePresenter : public engine::Component {
public:
    static constexpr const char* CARD_TEMPLATE = "Card";
    static constexpr const char* CARD_SOUND = "card";
    static constexpr double BET_PROMPT_SECONDS = 3.0;
    static constexpr double TIP_SECONDS = 2.5;
    // Why the table refused a stake, one short line each.
    static constexpr const char* TIP_PLAYER_WITH_BANKER = "PLAYER and BANKER can't both be bet in one round";
    static constexpr const char* TIP_TABLE_LOCKED = "Bets open again when this round ends";
    static constexpr const char* TIP_OVER_CREDITS = "Not enough credits for that stake";

    engine::WeakRef<engine::GameObject> dealButton;             // shown and hidden
    engine::WeakRef<engine::ui::Button> dealButtonControl;      // enabled and disabled
    engine::WeakRef<engine::ui::Label> dealButtonLabel;         // "DEAL" / "REBET", faded when off
    engine::WeakRef<engine::ui::LocalizedLabel> dealButtonKey;  // its localisation key
    engine::WeakRef<engine::GameObject> dealButtonSprite;       // carries the button's messages
    engine::WeakRef<engine::GameObject> dealButtonDisabled;     // the disabled cover
    engine::WeakRef<engine::GameObject> clearButton;
    engine::WeakRef<engine::GameObject> betAllButton;
    engine::WeakRef<engine::GameObject> doubleButton;
    engine::WeakRef<engine::GameObject> sideBetButton;
    engine::WeakRef<engine::ui::Button> sideBetButtonControl;  // refuses presses during a deal
    // The squeeze, hit and stand buttons the table hides while it deals and
    // bets; a table whose scene has none leaves them unset.
    engine::WeakRef<engine::GameObject> squeezeButton;
    engine::WeakRef<engine::GameObject> hitButton;
    engine::WeakRef<engine::GameObject> standButton;
    engine::WeakRef<engine::GameObject> clickBlocker;
    engine::WeakRef<engine::GameObject> betPrompt;
    engine::WeakRef<engine::GameObject> refusalTip;        // shown a moment, with its text in:
    engine::WeakRef<engine::ui::Label> refusalTipLabel;
    engine::WeakRef<engine::GameObject> outOfCreditsMessage;
    engine::WeakRef<engine::ui::Label> totalBetLabel;
    engine::WeakRef<engine::ui::Label> totalCardsLabel;
    engine::WeakRef<engine::ui::Label> gameNoLabel;
    engine::WeakRef<engine::ui::Texture> tableBackground;
    // The hands' layouts (0 Player, 1 Banker), where cards come from, the
    // burned cards, the shuffle presentation, and the picture that follows a
    // chip dragged from the rack.
    std::array<engine::WeakRef<HandLayout>, 2> handGroups;
    engine::WeakRef<engine::GameObject> cardSpawnPoint;
    engine::WeakRef<engine::GameObject> cardsBurnParent;
    engine::WeakRef<engine::GameObject> cardsShuffling;
    engine::WeakRef<engine::ui::Sprite> draggedChip;
    // Shown while a card waits to be squeezed.
    engine::WeakRef<engine::GameObject> squeezeHint;

    // ---- Controls ----
    void setDealEnabled(bool enabled);
    bool isDealEnabled() const { return dealEnabled_; }
    bool isDealButtonShown() const;
    // The caption and localisation key read DEAL or REBET, and the button's
    // messages switch to "dealButtonPressed" or "rebetClicked" to match.
    void showDealOrRebet(bool toDeal);
    void showDealCover(bool shown);
    void showClear(bool shown);
    void showSqueeze(bool shown);
    // During a deal: the side-bet panel closed, the deal caption faded, and the
    // deal, clear, squeeze, bet-all, double, hit and stand buttons hidden.
    void hideBettingControls();
    // A new betting phase: deal shown and enabled, bet all, side bet and double
    // shown, the side-bet button taking presses; clear, squeeze, hit and stand hidden.
    void showBettingControls();
    void setSideBetButtonEnabled(bool enabled);
    void showClickBlocker(bool shown);
    void showBetPrompt();
    // Shows the localised tip for a while; a new one replaces the one showing.
    void showTip(const std::string& key);
    // The tip showing, or empty.
    std::string tipShown() const;
    // Shown afresh each time, so its own timing starts again.
    // Asks for the out-of-credits message: through `requestOutOfCreditsMessage`
    // when the scene gives one (the message then takes its turn among the
    // popups), otherwise by showing the message object afresh.
    void showOutOfCredits();
    std::function<void()> requestOutOfCreditsMessage;
    int outOfCreditsShown() const { return outOfCreditsShown_; }
    void showTableBackground(const std::string& resource);

    // ---- Labels ----
    void showTotalBet(const base::Decimal& totalBet);
    void showCardsLeft(std::int32_t cardsLeft, std::int32_t gameNo);

    // ---- Chip choice and side bet, through the display manager ----
    // The flyout's entries with their locks (below their level) and greying
    // (above the credits), the bet-all lock and the chosen chip value.
    void showBetControls(const std::array<base::Decimal, 7>& setpoints, const std::array<bool, 7>& locked,
                         const std::array<bool, 7>& greyed, bool betAllLocked, const base::Decimal& bet);
    bool isFlyoutLocked(int index) const { return flyoutLocked_[index]; }
    bool isFlyoutGreyed(int index) const { return flyoutGreyed_[index]; }
    bool isBetAllLocked() const { return betAllLocked_; }
    // The side-bet panel's entries, largest first (0 is "none").
    void showSideBetEntries(const std::vector<base::Decimal>& offered);
    const std::vector<base::Decimal>& sideBetPanelEntries() const { return sideBetPanel_; }
    // Every side-bet entry open, greyed above what the credits leave.
    void showSideBetChoices(const std::array<base::Decimal, 7>& setpoints, const base::Decimal& room);
    void setSideBetMainLabel(const base::Decimal& amount);
    void showSideBetPanel(bool open);
    void toggleSideBetPanel();
    bool sideBetPanelOpen() const { return sideBetPanelOpen_; }
    void setDoubleBetGreyOut(bool greyed);
    bool isDoubleGreyed() const { return doubleGreyed_; }
    // The confirmation when there is something to stake, else the out-of-chips panel.
    void openBetAllPanel(bool canStake);
    void closeBetAllPanel() { betAllPanelShown_ = false; }
    bool betAllPanelShown() const { return betAllPanelShown_; }
    void pickDraggedChip(const std::string& spriteName);
    void moveDraggedChip(engine::Vec3 world, bool shown);
    void dropDraggedChip();

    // ---- The round ----
    // A card under a hand's layout, its total shown unless face down, with the card sound.
    engine::GameObject* layCard(int hand, std::int32_t card, bool faceDown, std::int32_t total);
    // A card laid face down becomes one the player squeezes (named after its
    // hand and place, as the driver reaches it); `revealed` runs once it turns over.
    void offerSqueeze(engine::GameObject& card, int hand, int index, std::function<void()> revealed);
    // The hand's total of the cards face up (a squeezed hand's, as they turn).
    void showHandScore(int hand, std::int32_t total);
    // The cards waiting to be squeezed, and the hint over the table while any wait.
    std::vector<engine::GameObject*> squeezeCards() const;
    static std::string squeezeCardName(int hand, int index);
    void clearHands();
    void showHandNeutral(int hand);
    void showHandResult(int hand, HandResult result);
    void triggerHighlight(int spot);
    void disableAllHighlights();
    bool isHighlighted(int spot) const { return highlighted_[spot]; }
    void triggerBetWinnings(int spot, const base::Decimal& amount);
    const base::Decimal& winAmountShown(int spot) const { return winShown_[spot]; }
    void refreshCreditDisplay();
    void setExpBar(std::int64_t oldExp, std::int32_t oldTarget, std::int64_t newExp, std::int32_t newTarget,
                   bool levelUp, std::int32_t level);
    void showLevelUp();
    // Hides any tip, then queues the double-bet tip or the bet tip.
    void showBetTip(bool doubleTip);

    // ---- Shuffle and burn ----
    // Starts the shuffle presentation; false when there is none to wait for.
    bool startShuffle();
    void endShuffle();
    bool isShuffleShown() const;
    void clearBurnPile();
    // The first burned card, face up: gliding from the shoe to the burn pile
    // when animated, else laid off screen.
    void burnFirstCard(std::int32_t card, bool animated);
    // One more burned card, face down, beside the last.
    void burnNextCard(std::int32_t card);
    void gatherBurnPile();
    void shrinkBurnPile();

private:
    static void setShown(const engine::WeakRef<engine::GameObject>& object, bool shown);
    static ResourceManager* display();
    engine::GameObject* makeCard(engine::GameObject* parent, std::int32_t card, bool faceDown);
    void glide(engine::GameObject& card, engine::Vec3 toWorld, bool fromSpawn);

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
    int outOfCreditsShown_ = 0;
    engine::TimerId tipTimer_;
    std::vector<engine::WeakRef<engine::GameObject>> burnCardsPile_;
    std::vector<engine::WeakRef<engine::GameObject>> squeezeCards_;
    engine::Vec3 cardPos_;
};
