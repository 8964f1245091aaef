// The player card: a bar of money spent that fills with an animation each time
// it shows, with the dollars reached and the bonus percentage of the spending
// tier. The full card spans the whole ladder ($0 to $1000); the small card
// shows only the step from the player's tier to the next one.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

namespace engine::ui {
class Label;
class ProgressBar;
class Sprite;
class Widget;
}  // namespace engine::ui

class UIPlayerCard : public engine::Component {
public:
    static constexpr int EASE_EXPONENTIAL_IN = 15;

    // What one step of the fill shows for a value v of the bar.
    struct Step {
        float bar = 0;
        float steppedBar = 0;
        std::int64_t dollars = 0;
        int colourBand = 0;
        int bonusPercent = 0;
    };

    double sliderTime = 3;
    int easeType = EASE_EXPONENTIAL_IN;  // other values fill linearly
    bool ignoreTimeScale = false;
    engine::WeakRef<engine::ui::ProgressBar> progressBar;
    engine::WeakRef<engine::ui::ProgressBar> progressBar2;
    engine::WeakRef<engine::ui::Label> totalSpentLabel;
    engine::WeakRef<engine::ui::Label> currentBonus;
    engine::WeakRef<engine::ui::Label> xAwayLabel;
    engine::WeakRef<engine::ui::Sprite> barForegroundSprite;
    engine::WeakRef<engine::ui::Widget> background;
    std::array<engine::Color, 6> tierColors{};
    std::vector<engine::WeakRef<engine::ui::Label>> amountLabels;
    std::vector<engine::WeakRef<engine::ui::Label>> percentLabels;
    std::vector<int> bonusPercents = {0, 10, 20, 30, 40, 75, 100, 125, 150, 175, 200};
    std::vector<int> totalAmounts = {0, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000};
    std::int64_t dollarsSpent = 0;
    bool isReady = false;
    bool isSmall = false;

    // The knob tiers as (amount, bonus) pairs and the player's card level, for
    // the small card's two ends; the full card ignores them.
    struct Tier {
        int amount = 0;
        int bonus = 0;
    };
    void applyTiers(const std::vector<Tier>& tiers, int cardLevel);
    // Where the bar fills to for the current tables, dollars and card level.
    float fillTarget(int cardLevel, const std::vector<Tier>& tiers) const;
    Step stepAt(float v) const;
    // Money spent in whole dollars, halves to even.
    static std::int64_t wholeDollars(float totalPurchased);

    void SetMessage(const std::string& msg);
    void SetBonusValues(std::vector<int> values) { bonusPercents = std::move(values); }
    void SetSpendValues(std::vector<int> values) { totalAmounts = std::move(values); }

    // Starts the fill towards `target` (onEnable does it with the player's values).
    void fillTo(float target);
    bool filling() const { return filling_; }
    float value() const { return value_; }

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    void show(float v);

    bool filling_ = false;
    double elapsed_ = 0;
    float target_ = 0;
    float value_ = 0;
};
