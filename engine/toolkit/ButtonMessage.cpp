/*
 * Passes a tap, press or release that matches the trigger to send(), which picks the receiver,
 * delivers the message named in functionName and logs a name that fails.
 */
#include "engine/toolkit/ButtonMessage.h"

#include <algorithm>

#include "base/Log.h"
#include "engine/core/GameObject.h"

namespace engine::ui {

void ButtonMessage::setTarget(GameObject* target) { target_ = target ? target->weak() : WeakRef<GameObject>(); }

bool ButtonMessage::send() {
    if (functionName.empty()) return false;
    // A set target that has since gone gives null rather than falling back to this object, which
    // receives the message only when no target was set.
    GameObject* receiver = target_ ? target_.get() : (target_.expired() ? nullptr : &gameObject());
    if (receiver && receiver->sendMessage(functionName)) return true;
    // The list is never cleared, so a name that failed once stays quiet even after the target
    // changes.
    if (std::find(unheard_.begin(), unheard_.end(), functionName) == unheard_.end()) {
        unheard_.push_back(functionName);
        const std::string where = !receiver                      ? std::string("a target that is gone")
                                  : receiver->activeInHierarchy() ? receiver->path() + ", where nothing handles it"
                                                                  : receiver->path() + ", which is inactive";
        base::Log::error("ButtonMessage :: " + gameObject().path() + " sent " + functionName + " to " + where);
    }
    return false;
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
    // One message carries both edges: true is the press, false the release.
    if ((pressed && trigger == ButtonTrigger::OnPress) || (!pressed && trigger == ButtonTrigger::OnRelease)) send();
}

}  // namespace engine::ui
