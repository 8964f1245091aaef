// Runs typed actions when its object is tapped, pressed or released: how scene
// code wires a touch area that is not a Button (a spot of the felt, a chip of
// the rack) to what it does.
#pragma once

#include <functional>

#include "engine/core/Component.h"

namespace engine::ui {

class TouchAction : public Component {
public:
    std::function<void()> onTap;
    std::function<void()> onPress;
    std::function<void()> onRelease;

    const MessageTable& messages() const override;
    void OnClick();
    void OnPress(bool pressed);
};

}  // namespace engine::ui
