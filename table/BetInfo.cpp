#include "table/BetInfo.h"

#include "engine/toolkit/Button.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/Localization.h"
#include "rules/PresentationText.h"

void BetInfo::Refresh() {
    // A locked entry refuses the pointer: its value cannot be chosen until the
    // level opens it, and the tap stays on the entry rather than reaching the
    // table beneath or closing the flyout.
    if (auto* button = gameObject().getComponent<engine::ui::Button>()) button->setIsEnabled(!isLocked);
    if (auto* lock = levelLock.get()) lock->setActive(isLocked);
    if (auto* bg = lockBg.get()) bg->setActive(isLocked);
    if (auto* label = betLabel.get()) {
        label->setAlpha(isLocked ? LOCKED_ALPHA : 1.0f);
        label->setText(betAmount.isZero() ? engine::ui::Localization::text(PresentationText::NONE_KEY)
                                          : PresentationText::amountText(betAmount, engine::ui::Localization::numbers()));
    }
}

// Hides the lock even on a locked entry; the next Refresh brings it back from isLocked.
void BetInfo::GreyOut(bool on) {
    if (auto* lock = levelLock.get()) lock->setActive(false);
    if (auto* bg = lockBg.get()) bg->setActive(on);
    if (auto* label = betLabel.get()) label->setAlpha(on ? GREYED_ALPHA : 1.0f);
}
