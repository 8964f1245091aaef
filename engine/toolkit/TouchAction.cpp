/*
 * Maps the click and press messages to optional callbacks, which run only while the component is
 * active and enabled; one press message serves both onPress and onRelease, chosen by its flag.
 */
#include "engine/toolkit/TouchAction.h"

namespace engine::ui {

const MessageTable& TouchAction::messages() const {
    return MessageTable::of<TouchAction>(Component::messages(), [](auto& t) {
        t.handle("OnClick", &TouchAction::OnClick);
        t.handle("OnPress", &TouchAction::OnPress);
    });
}

void TouchAction::OnClick() {
    if (isActiveAndEnabled() && onTap) onTap();
}

void TouchAction::OnPress(bool pressed) {
    if (!isActiveAndEnabled()) return;
    const std::function<void()>& action = pressed ? onPress : onRelease;
    if (action) action();
}

}  // namespace engine::ui
