/*
 * Counts a decimal amount up to a target, frame by frame, and shows each value in the label. A
 * TickTo call stores the target and hands over to startCount, which sets the times; update then
 * waits out the delay and drives step until finish puts the exact target in place. Only rising
 * amounts are animated: a lower target is taken over in one go. While the object is inactive just
 * the target is kept, and onEnable starts the count later.
 */
#include "ui/TickUpLabel.h"

#include "base/Log.h"
#include "engine/core/Engine.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/Localization.h"

namespace {

const char* optionName(TickUpLabel::TickOptions option) {
    switch (option) {
        case TickUpLabel::TickOptions::TickTo: return "TickTo";
        case TickUpLabel::TickOptions::TickUpOnly: return "TickUpOnly";
        case TickUpLabel::TickOptions::TickDownOnly: return "TickDownOnly";
        case TickUpLabel::TickOptions::Instant: return "Instant";
    }
    return "?";
}

}  // namespace

engine::ui::Label* TickUpLabel::label() {
    if (!_Label) _Label = gameObject().getComponent<engine::ui::Label>();
    return _Label.get();
}

void TickUpLabel::show() {
    if (auto* l = label()) l->setText(prefix + engine::ui::Localization::numbers().pattern(currentValue, format));
}

void TickUpLabel::TickTo(const base::Decimal& to, const std::string& pattern, TickOptions options) {
    TickTo(to, pattern, delay, options);
}

void TickUpLabel::TickTo(const base::Decimal& to, const std::string& pattern, double startDelay,
                         TickOptions options) {
    targetValue = to;
    format = pattern;
    tickOptions = options;
    delay = startDelay;
    startCount();
}

// The starting amount is shown before the count begins, so it stands in the label throughout the
// delay.
void TickUpLabel::TickTo(const base::Decimal& to, const base::Decimal& from, const std::string& pattern,
                         double startDelay, TickOptions options) {
    currentValue = from;
    format = pattern;
    show();
    TickTo(to, pattern, startDelay, options);
}

void TickUpLabel::SetText(const base::Decimal& value, const std::string& pattern) {
    currentValue = value;
    format = pattern;
    show();
}

// The length depends on the distance: with countDuration 2, going from 0 to 50 takes 0.5 seconds,
// while a change of exactly 100 takes the full 2.
void TickUpLabel::startCount() {
    if (!gameObject().activeInHierarchy()) return;
    switch (tickOptions) {
        case TickOptions::TickTo:
        case TickOptions::TickUpOnly: break;
        case TickOptions::Instant:
            counting_ = false;
            currentValue = targetValue;
            show();
            return;
        case TickOptions::TickDownOnly:
            base::Log::error(std::string("TickOptions ") + optionName(tickOptions) + " not implemented yet.");
            return;
    }
    const double now = engine().clock().time();
    const base::Decimal distance = (targetValue - currentValue).abs();
    duration_ = distance < 100 ? countDuration * 0.25 : countDuration;
    CountUpStartTime = now;
    CountUpEndTime = now + delay + duration_;
    countStartsAt_ = now + delay;
    counting_ = true;
    rateFixed_ = false;
    // With no delay the count begins in this frame, so a lower target shows at once.
    if (delay <= 0) step(0);
}

// The first step fixes the rate from the value shown at that moment: 50 over 0.5 seconds gives 100
// a second, so a frame of 0.02 seconds adds 2. A zero or negative rate goes straight to finish,
// which also cuts off any overshoot of the last frame.
void TickUpLabel::step(double dtSeconds) {
    if (!rateFixed_) {
        rate_ = duration_ > 0 ? (targetValue - currentValue) / base::Decimal::fromDouble(duration_) : base::Decimal(0);
        rateFixed_ = true;
    }
    if (currentValue < targetValue && !rate_.isZero() && rate_ > 0) {
        if (dtSeconds > 0) {
            currentValue += (rate_ * base::Decimal::fromDouble(dtSeconds)).round(10);
            show();
        }
        if (currentValue < targetValue) return;
    }
    finish();
}

void TickUpLabel::finish() {
    counting_ = false;
    delay = 0;
    CountUpStartTime = 0;
    CountUpEndTime = 0;
    currentValue = targetValue;
    show();
}

void TickUpLabel::update() {
    if (!counting_) return;
    const double now = engine().clock().time();
    if (now + 1e-9 < countStartsAt_) return;
    // The first step gets 0 seconds, since that frame's time passed before the count began.
    step(rateFixed_ ? engine().clock().deltaTime() : 0);
}

void TickUpLabel::onEnable() {
    if (currentValue != targetValue) startCount();
}

void TickUpLabel::onDisable() { counting_ = false; }
