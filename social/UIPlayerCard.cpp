/*
 * Animates a bar of money spent together with its dollar and bonus texts. onEnable reads the
 * spending, tiers and level, lets applyTiers set the two ends of a small card, and has fillTarget
 * turn the dollars into a bar value for fillTo. From there update eases towards that value, and
 * show paints what stepAt derives from it. fillTarget and stepAt are opposite conversions over the
 * same tables, dollarsSpent and isSmall, so these need to stay unchanged during a fill.
 */
#include "social/UIPlayerCard.h"

#include <algorithm>
#include <cmath>

#include "app/App.h"
#include "app/BaccaratApp.h"
#include "base/Decimal.h"
#include "engine/core/Engine.h"
#include "engine/core/GameClock.h"
#include "engine/core/GameObject.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/LocalizedLabel.h"
#include "engine/toolkit/Slider.h"
#include "engine/toolkit/Sprite.h"
#include "storage/BaccaratDataHandler.h"
#include "storage/KnobsModel.h"
#include "storage/Player.h"
#include "engine/toolkit/Localization.h"

namespace {

float totalPurchased() {
    const halvorn::storage::Player* player = App::created() ? App::Player() : nullptr;
    return player ? player->total_purchased : 0.f;
}

// Without storage or a configured list the result is empty, which applyTiers treats as a player
// already past the last tier.
std::vector<UIPlayerCard::Tier> knobTiers() {
    std::vector<UIPlayerCard::Tier> tiers;
    if (!App::Storage()) return tiers;
    const halvorn::storage::KnobsModel& knobs = App::Storage()->getKnobs();
    const auto list = knobs.getPlayerCardConfiguration();
    const int count = list ? static_cast<int>(list->size()) : 0;
    for (int i = 0; i < count; ++i) tiers.push_back({knobs.getPlayerCardAmountByIndex(i), knobs.getPlayerCardBonusByIndex(i)});
    return tiers;
}

int cardLevel() {
    if (auto* data = BaccaratApp::Data()) return data->getCardLevel();
    return 0;
}

// Doubles with each tenth of the time: halfway gives 2^-5, about 0.03. The formula would start at
// about 0.001, so zero is handled apart.
float easeExpoIn(float t) { return t <= 0 ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f)); }

}  // namespace

void UIPlayerCard::awake() {
    dollarsSpent = static_cast<std::int64_t>(std::trunc(totalPurchased()));
    // onEnable does nothing while this is false, so the label lists have to be filled before awake
    // runs.
    isReady = !amountLabels.empty() && !percentLabels.empty();
}

// Puts the reached tier in entry 0 and the next one in entry 1. With tiers of 100, 200 and 300
// dollars and level 2, the ends become 200 and 300. A level at or past the last tier gets 1000
// dollars and 200 percent as its upper end.
void UIPlayerCard::applyTiers(const std::vector<Tier>& tiers, int level) {
    if (!isSmall || totalAmounts.size() < 2 || bonusPercents.size() < 2) return;
    const int n = static_cast<int>(tiers.size());
    const auto tier = [&](int i) { return i >= 0 && i < n ? tiers[static_cast<std::size_t>(i)] : Tier{}; };
    // The caps keep the lower end below the top values of 1000 and 200 even if the last tier is
    // set as high as they are.
    totalAmounts[0] = std::min(level > 0 ? tier(level - 1).amount : 0, 900);
    totalAmounts[1] = level >= n ? 1000 : tier(level).amount;
    bonusPercents[0] = std::min(level > 0 ? tier(level - 1).bonus : 0, 175);
    bonusPercents[1] = level >= n ? 200 : tier(level).bonus;
}

float UIPlayerCard::fillTarget(int level, const std::vector<Tier>& tiers) const {
    const int n = static_cast<int>(tiers.size());
    const float p = level > 0 && level - 1 < n ? static_cast<float>(tiers[static_cast<std::size_t>(level - 1)].amount) : 0.f;
    const float last = totalAmounts.empty() ? 1000.f : static_cast<float>(totalAmounts.back());
    const float spent = static_cast<float>(dollarsSpent);
    // The full card, and any card from $1000 on, measures against the last amount: $250 of 1000
    // gives 0.25. The result is not capped, so $1500 gives 1.5.
    if (dollarsSpent >= 1000 || !isSmall) return last > 0 ? spent / last : 0.f;
    // Counts on tiers lying 100 dollars apart: $240 with the reached tier at 200 gives 0.4.
    return (spent - p) / 100.f;
}

UIPlayerCard::Step UIPlayerCard::stepAt(float v) const {
    Step s;
    s.bar = v;
    s.steppedBar = std::floor(v * 10.f) / 10.f;
    float a = 0;
    if (isSmall) {
        // Undoes the matching branch of fillTarget: 0.4 on a small card starting at 200 gives 40 +
        // 200, so $240.
        if (dollarsSpent < 1000)
            a = v * 100.f + (totalAmounts.empty() ? 0.f : static_cast<float>(totalAmounts[0]));
        else
            a = (totalAmounts.size() > 1 ? static_cast<float>(totalAmounts[1]) : 0.f) * v;
    } else {
        a = (totalAmounts.empty() ? 0.f : static_cast<float>(totalAmounts.back())) * v;
    }
    s.dollars = static_cast<std::int64_t>(std::floor(a));
    // The six bands are indexes into tierColors: 0.6 falls in band 3.
    s.colourBand = v >= 0.9f ? 5 : v >= 0.7f ? 4 : v >= 0.5f ? 3 : v >= 0.3f ? 2 : v >= 0.1f ? 1 : 0;
    if (!bonusPercents.empty()) {
        // One table entry per tenth of the bar: 0.25 picks entry 2. The clamp keeps a value of 1
        // or more, or a negative one, inside a table of any length above zero.
        const int index = std::clamp(static_cast<int>(std::floor(v * 10.f)), 0, static_cast<int>(bonusPercents.size()) - 1);
        s.bonusPercent = bonusPercents[static_cast<std::size_t>(index)];
    }
    return s;
}

// Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
std::int64_t UIPlayerCard::wholeDollars(float total) {
    return base::Decimal::fromDouble(static_cast<double>(total)).round(0, base::RoundingMode::HalfEven).toInt64();
}

void UIPlayerCard::onEnable() {
    if (!isReady) return;
    // Whole dollars, halves to even.
    dollarsSpent = wholeDollars(totalPurchased());
    const std::vector<Tier> tiers = knobTiers();
    const int level = cardLevel();
    // Has to come before fillTarget, which divides by the last amount that this may have replaced.
    applyTiers(tiers, level);
    fillTo(fillTarget(level, tiers));
}

void UIPlayerCard::fillTo(float target) {
    target_ = target;
    elapsed_ = 0;
    filling_ = true;
    // Paints the empty bar at once, so no frame shows the value of an earlier fill.
    show(0);
}

void UIPlayerCard::update() {
    if (!filling_) return;
    const engine::GameClock& clock = engine().clock();
    elapsed_ += ignoreTimeScale ? clock.unscaledDeltaTime() : clock.deltaTime();
    // A duration of zero or less ends the fill on the first update and avoids the division.
    const float t = sliderTime > 0 ? static_cast<float>(std::min(elapsed_ / sliderTime, 1.0)) : 1.0f;
    const float eased = easeType == EASE_EXPONENTIAL_IN ? (t >= 1 ? 1.0f : easeExpoIn(t)) : t;
    show(target_ * eased);
    // At t = 1 the eased value is exactly 1, so the last paint is the target itself.
    if (t >= 1) filling_ = false;
}

// Stops the fill and empties the bars; the texts and colour keep their last values until show runs
// again.
void UIPlayerCard::onDisable() {
    filling_ = false;
    value_ = 0;
    if (auto* bar = progressBar.get()) bar->setValue(0);
    if (auto* bar = progressBar2.get()) bar->setValue(0);
}

void UIPlayerCard::show(float v) {
    value_ = v;
    const Step s = stepAt(v);
    if (auto* bar = progressBar.get()) bar->setValue(s.bar);
    if (auto* bar = progressBar2.get()) bar->setValue(s.steppedBar);
    if (auto* label = totalSpentLabel.get()) label->setText(engine::ui::Localization::numbers().pattern(static_cast<double>(s.dollars), "$0"));
    if (auto* fill = barForegroundSprite.get()) {
        fill->setColor(tierColors[static_cast<std::size_t>(s.colourBand)]);
        if (auto* back = background.get()) back->gameObject().transform().setLocalScale(fill->gameObject().transform().localScale());
    }
    // Dividing by 100.0 keeps the fraction; whole-number division would turn 75 percent into 0.
    if (auto* label = currentBonus.get()) label->setText(engine::ui::Localization::numbers().percent(s.bonusPercent / 100.0, 0));
}

void UIPlayerCard::SetMessage(const std::string& msg) {
    // The message is the key of its text: the card follows the language.
    if (auto* label = xAwayLabel.get()) engine::ui::LocalizedLabel::on(label->gameObject()).setKey(msg);
}
