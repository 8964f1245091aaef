// One picture of the avatar selection grid: a tap makes it the player's
// avatar, closes the selection window and opens the edit-profile panel.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"

namespace engine::ui {
class Sprite;
}

class AvatarSlot : public engine::Component {
public:
    engine::WeakRef<engine::ui::Sprite> icon;
    engine::WeakRef<engine::GameObject> editProfilePanel;
    engine::WeakRef<engine::GameObject> selectedMark;  // shown while this is the player's avatar

    // Shows `name` when the icon's atlas has it; otherwise logs and changes nothing.
    void SetSprite(const std::string& name);
    void OnClick();
    const engine::MessageTable& messages() const override;

protected:
    void update() override;

private:
    int frame_ = 0;
};
