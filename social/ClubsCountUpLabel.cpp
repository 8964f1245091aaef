/*
 * Counts a number up in a label. Enabling restarts the clock, and update then interpolates
 * linearly until the target is written once and counting stops.
 */
#include "social/ClubsCountUpLabel.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/Localization.h"

std::string ClubsCountUpLabel::textFor(double value) const {
    return prefixString + engine::ui::Localization::numbers().pattern(value, formatString) + suffixString;
}

void ClubsCountUpLabel::start() {
    // A label assigned beforehand is kept.
    if (uiLabel.get()) return;
    engine::ui::Label* label = gameObject().getComponent<engine::ui::Label>();
    uiLabel = label ? label : &gameObject().addComponent<engine::ui::Label>();
}

void ClubsCountUpLabel::onEnable() {
    counting_ = true;
    elapsed_ = 0;
}

void ClubsCountUpLabel::update() {
    if (!counting_) return;
    elapsed_ += engine().clock().deltaTime();
    const double t = elapsed_ - startDelay;
    if (t < 0) return;
    // With delay 1 and duration 2, 2 seconds elapsed give share 0.5; a duration of 0 jumps
    // straight to the target.
    const double share = countDuration > 0 ? std::min(t / countDuration, 1.0) : 1.0;
    if (engine::ui::Label* label = uiLabel.get()) label->setText(textFor(startValue + (targetValue - startValue) * share));
    if (share >= 1) counting_ = false;
}
