// Fills the avatar selection grid once the avatar manager is ready: one slot
// per picture, made from the slot template under the grid.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"

namespace engine::ui {
class Grid;
}
class AvatarSlot;

class AvatarPopulator : public engine::Component {
public:
    static constexpr const char* SLOT_NAME = "AvatarSlot";  // followed by the index

    std::string slotTemplate;  // a template path; the slot it makes carries an AvatarSlot
    engine::WeakRef<engine::ui::Grid> grid;
    engine::WeakRef<engine::GameObject> editProfile;
    int displayAmount = 10;
    std::vector<engine::WeakRef<AvatarSlot>> avatarSlots;
    bool isInit = false;

    // Makes the slots when the manager is ready; answers whether they exist.
    bool populate();

protected:
    void update() override;
};
