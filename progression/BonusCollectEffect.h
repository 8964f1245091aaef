// The periodic bonus button in the table's top bar: the amount the next
// collection pays, five pips towards the Mega Bonus with the label under them,
// and the count-down while it waits. A tap on a ready bonus queues its collect
// panel; a tap while waiting opens the store on credits. Collecting pays the
// bonus and saves the credits, the time and the count in one flush.
#pragma once

#include <string>
#include <vector>

#include "base/DateTime.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"

namespace engine {
class Tween;
namespace ui {
class BoxCollider;
class Label;
}  // namespace ui
}  // namespace engine
class SimpleParticles;

class BonusCollectEffect : public engine::Component {
public:
    // A "2x_Bonus_Collect" happy hour is on: the bonus shown and paid is doubled.
    static bool doubleBonusHour();
    // The collection the wait counts from. One ahead of the clock (the clock
    // was set back) is moved to now in the record and saved, so the wait is
    // one interval from here and the count-down shows it truly.
    static base::DateTime waitStart(const base::DateTime& lastCollected, const base::DateTime& utcNow);
    static constexpr const char* STATE_TIMER = "timer";
    static constexpr const char* STATE_COLLECT = "collect";
    // How long the panel stays after a collection, and its closing tween's time.
    static constexpr double PANEL_CLOSE_DELAY_SECONDS = 2.0;
    static constexpr double PANEL_CLOSE_TWEEN_SECONDS = 0.3;

    std::string currentState = STATE_TIMER;
    base::DateTime lastCollected;
    int rewardAmount = 0;
    int previousAmount = 0;
    bool initialized = false;
    bool isDataReady = false;
    int frameSkipper = 30;
    int currentFrame = 1;
    double duration = 1;

    engine::WeakRef<engine::ui::BoxCollider> buttonCollider;
    engine::WeakRef<SimpleParticles> particles;
    engine::WeakRef<engine::ui::Label> amountLabel;
    engine::WeakRef<engine::ui::Label> bonusLabel;
    engine::WeakRef<engine::ui::Label> collectButtonLabelTop;
    engine::WeakRef<engine::ui::Label> collectButtonLabelBottom;
    std::vector<engine::WeakRef<engine::GameObject>> pips;
    engine::WeakRef<engine::ui::Label> megaBonusUntil;
    engine::WeakRef<engine::GameObject> collectBonusPanel;
    engine::WeakRef<engine::Tween> closeWindowTween;

    // The live button, or null.
    static BonusCollectEffect* Instance();

    // The bonus button: the panel when ready, the store while waiting.
    void activateCollider();
    // The panel's collect control.
    void collectBonus();
    void updateDisplay();
    void SetPips(int amount);

    bool isReady() const;
    // The wait left as H:MM:SS (ready bonuses read the time past the end).
    std::string remainingText() const;
    int lastPips() const { return lastPips_; }

    void OnDataReady();
    void BONUS_COLLECT_WINDOW_UPDATE();
    const engine::MessageTable& messages() const override;

protected:
    void awake() override;
    void onEnable() override;
    void refreshPips() { SetPips(lastPips_); }
    void update() override;
    void onDestroy() override;

private:
    // While the bonus counts down, shows the store's credits instead; says whether it did.
    bool offerCreditsWhileWaiting();
    void initialize();
    void step();
    void collectCredits();
    void countDownAmount();
    void closePanel();
    base::DateTime now() const;

    int lastPips_ = 0;
    bool countingDown_ = false;
};
