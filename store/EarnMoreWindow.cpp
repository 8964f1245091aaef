/*
 * Switches the video button's looks by showing one object and hiding the others, and keeps the
 * close button hidden while loading.
 */
#include "store/EarnMoreWindow.h"

namespace {

void show(const engine::WeakRef<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.get()) o->setActive(shown);
}

}  // namespace

void EarnMoreWindow::ready() {
    // A timer left from an earlier tap would otherwise disable the button after this reset.
    cancelCall(loadingCall_);
    show(videoButton_enabled, true);
    show(videoButton_loading, false);
    show(videoButton_disabled, false);
    show(closeButton, true);
}

void EarnMoreWindow::videoClicked() {
    show(videoButton_enabled, false);
    show(closeButton, false);
    show(videoButton_loading, true);
    loadingCall_ = callLater(LOADING_SECONDS, [this] { loadingOver(); });
}

void EarnMoreWindow::loadingOver() {
    show(videoButton_loading, false);
    show(closeButton, true);
    show(videoButton_disabled, true);
}
