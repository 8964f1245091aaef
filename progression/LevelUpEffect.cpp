/*
 * Fills the banner's labels, queues its object with the window manager and, once the object
 * becomes active, starts the shake and the hide timer together. SetInfo belongs before
 * ShowLevelUp, or the banner can appear with old numbers.
 */
#include "progression/LevelUpEffect.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/Localization.h"
#include "engine/tween/Tween.h"
#include "rules/PresentationText.h"
#include "ui/AbstractWindowsManager.h"

void LevelUpEffect::SetInfo(std::int32_t oldLvl, std::int32_t newLvl, const base::Decimal& rewardAmount) {
    if (auto* l = oldLevelLabel.get()) l->setText(std::to_string(oldLvl));
    if (auto* l = newLevelLabel.get()) l->setText(std::to_string(newLvl));
    if (auto* l = rewardLabel.get()) l->setText("+" + PresentationText::amountText(rewardAmount, engine::ui::Localization::numbers()));
}

void LevelUpEffect::ShowLevelUp() {
    if (AbstractWindowsManager* manager = AbstractWindowsManager::Instance()) manager->AddToQueue(&gameObject());
}

void LevelUpEffect::onEnable() {
    if (auto* s = shaker.get()) {
        s->resetToBeginning();
        s->playForward();
    }
    // A timer left from an earlier activation could hide this showing too soon. Without a black
    // bar tween the new wait is 0.0.
    cancelCall(hideCall_);
    hideCall_ = callLater(blackBarTween ? blackBarTween->totalSeconds() : 0.0, [this] { hide(); });
}

void LevelUpEffect::hide() { gameObject().setActive(false); }
