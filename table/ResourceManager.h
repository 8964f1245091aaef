// The table's display manager: the credit counter, the experience bar and
// level, the bet and side-bet labels and panel, the spot highlights and win
// amounts, the betting tips and the level-up window. It decides nothing; the
// table tells it what to show. One per scene, found the first time it is asked for.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "base/Decimal.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scheduler.h"
#include "engine/core/WeakRef.h"
#include "table/ExpBarAnimation.h"
#include "rules/HandRules.h"
#include "ui/ScreenOrder.h"

namespace engine {
class Tween;
class TweenAlpha;
}  // namespace engine
namespace engine::ui {
class Label;
class Slider;
}  // namespace engine::ui
namespace halvorn::storage {
class Player;
}
class BetAllInfo;
class BetInfo;
class GeneralCoinStackManager;
class Notification;
class TickUpLabel;

class ResourceManager : public engine::Component {
public:
    static constexpr const char* CREDIT_PATTERN = "###,###,###,##0";
    static constexpr double WIN_AMOUNT_SECONDS = 2.0;
    static constexpr int LEVEL_UP_PRIORITY = ScreenOrder::LEVEL_UP_PRIORITY;
    static constexpr int TIP_PRIORITY = ScreenOrder::TIP_PRIORITY;
    static constexpr double SIDE_BET_HIDE_EXTRA_SECONDS = 0.2;
    // Longer than coins take to fall in and fly to the counter.
    static constexpr double COIN_COUNT_FALLBACK_SECONDS = 4.0;

    // The scene's display manager; the first ask also subscribes it to "UpdateGuiDisplay".
    static ResourceManager* Instance();

    engine::WeakRef<engine::GameObject> uiController;
    engine::WeakRef<engine::ui::Slider> expBar;
    engine::WeakRef<engine::ui::Label> expLevel;
    engine::WeakRef<engine::ui::Label> expProgress;
    engine::WeakRef<TickUpLabel> chipAmount;
    double progressMaxDelta = 1;
    engine::WeakRef<engine::GameObject> rankUpEffect;
    std::vector<engine::WeakRef<BetInfo>> betInfos;
    engine::WeakRef<engine::ui::Label> betMainLabel;
    engine::WeakRef<engine::GameObject> doubleBetButton;
    engine::WeakRef<engine::ui::Label> doubleBetLabel;
    engine::WeakRef<BetAllInfo> betAllInfo;
    engine::WeakRef<engine::ui::Label> rank;
    engine::WeakRef<engine::ui::Label> rankDetails;
    engine::WeakRef<engine::ui::Label> rankNextWin;
    std::vector<engine::WeakRef<BetInfo>> sideBetInfos;
    engine::WeakRef<engine::ui::Label> sideBetLabel;
    engine::WeakRef<engine::GameObject> sideBetPanel;
    engine::WeakRef<engine::GameObject> sideBetScrollBar;
    engine::WeakRef<engine::GameObject> sideBetFrameBG;
    engine::WeakRef<engine::GameObject> levelUp;
    engine::WeakRef<engine::GameObject> doubleBetTip;
    engine::WeakRef<engine::GameObject> betTip;
    engine::WeakRef<engine::GameObject> winningFeedback;
    std::array<engine::WeakRef<engine::TweenAlpha>, BET_CHOICES_NUMBER> winningHighlights;
    std::array<engine::WeakRef<engine::GameObject>, BET_CHOICES_NUMBER> winningEffects;
    std::int32_t currentLevel = 1;
    engine::WeakRef<engine::GameObject> levelUpEffect;
    base::Decimal previousAmount;
    std::vector<engine::WeakRef<engine::Tween>> sideBetTweens;
    // The coins that bring what a collect pays to the credit counter; unset,
    // the counter counts up at once.
    engine::WeakRef<GeneralCoinStackManager> collectCoins;
    // The record shown; the host's player when not set.
    halvorn::storage::Player* player = nullptr;

    // The bar's stages and their bookkeeping (hasLeveled, sliderCurrentExp,
    // sliderOldTarget, sliderNewTarget).
    ExpBarAnimation expAnimation;
    bool hasLeveled() const { return expAnimation.hasLeveled; }

    void UpdatePlayerStats();
    void UpdateGuiDisplay();
    void SetExpLevel(std::int32_t lvl);
    void SetExpBar(double oldExp, double oldTargetExp, double newExp, double newTargetExp, bool levelUp);
    void ShowLevelUp();
    void ShowBetTip();
    void ShowDoubleBetTip();
    void DisableTip();
    void SetBetMainLabel(const base::Decimal& amount);
    void SetDoubleBetGreyOut(bool isActive);
    void SetSideBetMainLabel(const base::Decimal& amount);
    void ShowSideBetPanel(bool isActive);
    void ToggleSideBetPopUpPanel();
    void HideSideBetPopUpPanel(bool isStatus);
    void triggerHighlight(int index);
    void disableAllHighlights();
    void triggerBetWinnings(int index, const base::Decimal& amount);

    halvorn::storage::Player* currentPlayer() const;
    const engine::MessageTable& messages() const override;

protected:
    void awake() override;
    void update() override;

private:
    // "UpdatePlayerStats": credits that rose outside a round (a collect, a
    // prize, a purchase) come in as coins, and the counter counts up when the
    // first of them lands (that landing posts the same notification again).
    void onUpdatePlayerStats(const Notification& notification);
    bool flyCollectedCoins(const Notification& notification);
    void showExpFrame();
    void queue(engine::GameObject* window, int priority);

    bool observingGuiDisplay_ = false;
    // The counter has shown the player's credits once: only later rises are collects.
    bool countedOnce_ = false;
    engine::TimerId sideBetHide_;
    std::array<engine::TimerId, BET_CHOICES_NUMBER> winHides_{};
};
