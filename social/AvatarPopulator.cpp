/*
 * Waits until the avatar manager has its list, then makes a slot for each picture name under the
 * grid and lays the grid out. The populate step finds the manager by type, gives each slot its
 * sprite name and the edit-profile panel to open, and keeps weak references to the slots. Its flag
 * makes later calls return at once.
 */
#include "social/AvatarPopulator.h"

#include "base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Templates.h"
#include "engine/toolkit/Grid.h"
#include "social/AvatarManager.h"
#include "social/AvatarSlot.h"

void AvatarPopulator::update() {
    // Waits frame by frame for the manager, then fills the grid once.
    if (populate()) engine::Component::update();
}

bool AvatarPopulator::populate() {
    if (isInit) return true;
    AvatarManager* manager = engine().findObjectOfType<AvatarManager>(true);
    if (!manager || !manager->isReady) return false;
    // Set before the loop, so a missing template is reported once and not tried again on the next
    // frame.
    isInit = true;
    displayAmount = static_cast<int>(manager->avatarList.size());
    base::Log::info("LOADING AVATARS");
    engine::GameObject* parent = grid.get() ? &grid.get()->gameObject() : &gameObject();
    for (int i = 0; i < displayAmount; ++i) {
        engine::GameObject* made = engine().templates().instantiate(slotTemplate, parent);
        if (!made) {
            base::Log::error("AvatarPopulator :: no slot template " + slotTemplate);
            break;
        }
        made->setName(std::string(SLOT_NAME) + std::to_string(i));
        AvatarSlot* slot = made->getComponent<AvatarSlot>();
        if (!slot) continue;
        slot->SetSprite(manager->avatarList[static_cast<std::size_t>(i)]);
        slot->editProfilePanel = editProfile.get();
        avatarSlots.emplace_back(slot);
    }
    if (engine::ui::Grid* g = grid.get()) g->reposition();
    return true;
}
