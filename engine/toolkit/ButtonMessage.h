// Sends a named message to a target object when its own object is tapped,
// pressed or released: the scene's way of wiring a button to a handler by name
// (the deal button switches its message between dealing and rebetting).
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

namespace engine::ui {

enum class ButtonTrigger { OnClick = 0, OnPress = 1, OnRelease = 2 };

class ButtonMessage : public Component {
public:
    // Without a target the message goes to the button's own object.
    GameObject* target() const { return target_.get(); }
    void setTarget(GameObject* target);
    std::string functionName;
    ButtonTrigger trigger = ButtonTrigger::OnClick;

    // Sends the message now (what a tap does).
    void send();

    const MessageTable& messages() const override;
    void OnClick();
    void OnPress(bool pressed);

private:
    WeakRef<GameObject> target_;
};

}  // namespace engine::ui
