/*
 * Shows an amount that climbs to a target over time. SetText stores the target and, after an
 * optional delay, beginCount works out a rate that update applies each frame. startValue doubles
 * as the number now on display, so a new target continues from wherever the last count stopped. An
 * inactive object cannot count and shows its target at once.
 */
#include "ui/CountUpLabel.h"

#include "base/Log.h"
#include "engine/core/Engine.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/Localization.h"

engine::ui::Label* CountUpLabel::label() {
    if (!uiLabel) {
        uiLabel = gameObject().getComponent<engine::ui::Label>();
        if (!uiLabel) uiLabel = &gameObject().addComponent<engine::ui::Label>();
    }
    return uiLabel.get();
}

std::string CountUpLabel::textFor(const base::Decimal& value) const {
    return prefixString + engine::ui::Localization::numbers().pattern(value, "#,##0.00") + suffixString;
}

void CountUpLabel::show(const base::Decimal& value) {
    if (auto* l = label()) l->setText(textFor(value));
}

void CountUpLabel::awake() { label(); }

void CountUpLabel::onEnable() {
    if (countUpOnEnable)
        SetText(targetValue);
    else
        show(targetValue);
}

void CountUpLabel::onDisable() { stopCount(); }

// Covers both a running count and one still waiting for its delay; startValue is left where it
// was.
void CountUpLabel::stopCount() {
    counting_ = false;
    engine().scheduler().cancel(pending_);
    pending_ = {};
}

void CountUpLabel::SetText(const base::Decimal& value) {
    targetValue = value;
    if (!gameObject().activeInHierarchy()) {
        show(value);
        base::Log::warning("CountUpLabel :: " + gameObject().name() + " is inactive; its value is shown at once");
        return;
    }
    stopCount();
    scheduleCount();
}

void CountUpLabel::SetText(const base::Decimal& target, const base::Decimal& countFromValue) {
    targetValue = target;
    // The starting value is not stored on this path, so a later count begins from the previous
    // startValue.
    if (!gameObject().activeInHierarchy()) {
        show(target);
        base::Log::warning("CountUpLabel :: " + gameObject().name() + " is inactive; its value is shown at once");
        return;
    }
    stopCount();
    startValue = countFromValue;
    show(startValue);
    scheduleCount();
}

void CountUpLabel::scheduleCount() {
    if (startDelay <= 0) {
        beginCount();
        return;
    }
    pending_ = engine().scheduler().after(
        startDelay, [this] {
            pending_ = {};
            beginCount();
        },
        this);
}

void CountUpLabel::beginCount() {
    if (!gameObject().activeInHierarchy()) {
        base::Log::error("CountUpLabel :: " + gameObject().name() + " became inactive before its count started");
        return;
    }
    // Going from 100 to 400 in 2 seconds gives 150 per second. A duration of zero gives a rate of
    // 0, which the check below turns into a jump.
    rate_ = countDuration > 0 ? (targetValue - startValue) / base::Decimal::fromDouble(countDuration) : base::Decimal(0);
    counting_ = true;
    // Counting only goes upwards: a target equal to or below the current value is shown
    // immediately.
    if (!(startValue < targetValue) || !(rate_ > 0)) {
        counting_ = false;
        startValue = targetValue;
        show(startValue);
    }
}

void CountUpLabel::update() {
    if (!counting_) return;
    startValue += (rate_ * base::Decimal::fromDouble(engine().clock().deltaTime())).round(10);
    if (startValue < targetValue) {
        show(startValue);
        return;
    }
    counting_ = false;
    // The last step usually overshoots, so the exact target replaces the sum.
    startValue = targetValue;
    show(startValue);
}
