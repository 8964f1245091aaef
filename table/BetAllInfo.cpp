/*
 * Draws a button as locked or open and, when pressed, opens one of two panels depending on the
 * player's credits. Refresh only draws the current fields, so it must be called after isLocked or
 * level changes, while a press reads isLocked directly.
 */
#include "table/BetAllInfo.h"

#include <string>

#include "app/App.h"
#include "engine/toolkit/Label.h"

void BetAllInfo::Refresh() {
    if (auto* lock = levelLock.get()) lock->setActive(isLocked);
    if (auto* label = buttonLabel.get()) {
        engine::Color effect = label->effectColor();
        effect.a = isLocked ? 0.0f : 1.0f;
        label->setEffectColor(effect);
        label->setAlpha(isLocked ? LOCKED_ALPHA : 1.0f);
    }
    if (auto* label = levelLabel.get()) label->setText(std::to_string(level));
}

void BetAllInfo::OpenBetAllPanel() {
    // Below its level the button shows its lock and opens nothing.
    if (isLocked) return;
    // With no record at all the player counts as having no credits.
    halvorn::storage::Player* record = player ? player : App::Player();
    const bool hasCredits = record && record->credits() > 0;
    if (auto* panel = (hasCredits ? betAllPanel : outOfChipsPanel).get()) panel->setActive(true);
}
