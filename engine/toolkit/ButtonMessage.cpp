#include "engine/toolkit/ButtonMessage.h"

#include "engine/core/GameObject.h"

namespace engine::ui {

void ButtonMessage::setTarget(GameObject* target) { target_ = target ? target->weak() : WeakRef<GameObject>(); }

void ButtonMessage::send() {
    if (functionName.empty()) return;
    GameObject* receiver = target_ ? target_.get() : (target_.expired() ? nullptr : &gameObject());
    if (receiver) receiver->sendMessage(functionName);
}

const MessageTable& ButtonMessage::messages() const {
    return MessageTable::of<ButtonMessage>(Component::messages(), [](auto& t) {
        t.handle("OnClick", &ButtonMessage::OnClick);
        t.handle("OnPress", &ButtonMessage::OnPress);
    });
}

void ButtonMessage::OnClick() {
    if (isActiveAndEnabled() && trigger == ButtonTrigger::OnClick) send();
}

void ButtonMessage::OnPress(bool pressed) {
    if (!isActiveAndEnabled()) return;
    if ((pressed && trigger == ButtonTrigger::OnPress) || (!pressed && trigger == ButtonTrigger::OnRelease)) send();
}

}  // namespace engine::ui
