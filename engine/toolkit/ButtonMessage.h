// Sends a named message to a target object when its own object is tapped,
// pressed or released: for a button whose message is a name that changes (the
// deal button switches between dealing and rebetting). A message that reaches
// no handler is logged as an error, once for each name the button sends.
#pragma once

#include <string>
#include <vector>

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

    // Sends the message now (what a tap does). False when nothing handled it.
    bool send();

    const MessageTable& messages() const override;
    void OnClick();
    void OnPress(bool pressed);

private:
    WeakRef<GameObject> target_;
    std::vector<std::string> unheard_;  // names that reached no handler, each logged once
};

}  // namespace engine::ui
