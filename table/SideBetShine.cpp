/*
 * Compares the watched label with the localised word once in a number of updates, and starts or
 * stops the button's tween when the answer changes. The flag shining_ holds the last answer, so a
 * running tween is not started again at each check.
 */
#include "table/SideBetShine.h"

#include "engine/toolkit/Label.h"
#include "engine/toolkit/Localization.h"
#include "engine/tween/Tween.h"
#include "rules/PresentationText.h"

void SideBetShine::onEnable() {
    // With the default frame of 15, the first check after enabling comes on the 15th update.
    frameSkipper = 0;
    stopShine();
}

void SideBetShine::update() {
    if (++frameSkipper < frame) return;
    frameSkipper = 0;
    check();
}

void SideBetShine::check() {
    const engine::ui::Label* label = sideBetAmount.get();
    // Without a label the shine stays as it is.
    if (!label) return;
    const bool noSideBet = label->text() == engine::ui::Localization::text(PresentationText::NONE_KEY);
    if (noSideBet) {
        if (!shining_) {
            shining_ = true;
            if (auto* shine = buttonShine.get()) {
                shine->setActive(true);
                if (auto* tween = shine->getComponent<engine::Tween>()) {
                    tween->style = engine::LoopStyle::Loop;
                    tween->playForward();
                }
            }
        }
    } else if (shining_) {
        stopShine();
    }
}

void SideBetShine::stopShine() {
    shining_ = false;
    textureOffset = {1, 0};
    if (auto* shine = buttonShine.get())
        if (auto* tween = shine->getComponent<engine::Tween>()) {
            tween->stop();
            tween->resetToBeginning();
        }
}
