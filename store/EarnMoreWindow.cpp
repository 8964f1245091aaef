/*
 * Switches a video button between its enabled, loading and disabled objects; a tap starts a
 * delayed "loadingOver" message, and ready() cancels it and resets the look.
 */
#include "store/EarnMoreWindow.h"

namespace {

void show(const engine::WeakRef<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.get()) o->setActive(shown);
}

}  // namespace

const engine::MessageTable& EarnMoreWindow::messages() const {
    return engine::MessageTable::of<EarnMoreWindow>(Component::messages(),
                                                    [](auto& t) { t.handle("loadingOver", &EarnMoreWindow::loadingOver); });
}

void EarnMoreWindow::ready() {
    // Without this, a window made ready 2 seconds after a tap would show the disabled button 3
    // seconds later.
    cancelInvoke("loadingOver");
    show(videoButton_enabled, true);
    show(videoButton_loading, false);
    show(videoButton_disabled, false);
    show(closeButton, true);
}

void EarnMoreWindow::videoClicked() {
    show(videoButton_enabled, false);
    show(closeButton, false);
    show(videoButton_loading, true);
    invoke("loadingOver", LOADING_SECONDS);
}

void EarnMoreWindow::loadingOver() {
    show(videoButton_loading, false);
    show(closeButton, true);
    show(videoButton_disabled, true);
}
