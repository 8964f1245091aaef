/*
 * Shows one avatar picture and turns a tap on it into the player's choice. The populator gives the
 * slot its picture and panel; a tap then passes the sprite's name to the manager, hides the
 * selection window and shows the panel. The update step compares that same sprite name with the
 * manager's avatar to switch the selected mark.
 */
#include "social/AvatarSlot.h"

#include "base/Log.h"
#include "engine/core/Engine.h"
#include "engine/toolkit/Sprite.h"
#include "engine/toolkit/SpriteAtlas.h"
#include "social/AvatarManager.h"

const engine::MessageTable& AvatarSlot::messages() const {
    return engine::MessageTable::of<AvatarSlot>(Component::messages(),
                                                [](auto& t) { t.handle("OnClick", &AvatarSlot::OnClick); });
}

void AvatarSlot::SetSprite(const std::string& name) {
    engine::ui::Sprite* sprite = icon.get();
    if (!sprite) return;
    const engine::ui::SpriteAtlas* atlas = engine::ui::SpriteAtlas::find(sprite->atlasName());
    if (!atlas || !atlas->has(name)) {
        base::Log::warning("Sprite " + name + " does not exist in atlas " + sprite->atlasName() +
                           " Check to see if the correct atlas is being used");
        return;
    }
    sprite->setSpriteName(name);
}

void AvatarSlot::OnClick() {
    engine::ui::Sprite* sprite = icon.get();
    AvatarManager* manager = engine().findObjectOfType<AvatarManager>(true);
    if (!sprite || !manager) return;
    manager->setPlayerAvatar(sprite->spriteName());
    if (engine::GameObject* selection = manager->avatarSelection.get()) selection->setActive(false);
    if (engine::GameObject* panel = editProfilePanel.get()) panel->setActive(true);
}

void AvatarSlot::update() {
    engine::GameObject* mark = selectedMark.get();
    // The search by type runs on frames 0, 10, 20 and so on; without a mark the counter stands
    // still.
    if (!mark || frame_++ % 10 != 0) return;
    const AvatarManager* manager = engine().findObjectOfType<AvatarManager>(true);
    const engine::ui::Sprite* sprite = icon.get();
    mark->setActive(manager && sprite && manager->PlayerAvatar() == sprite->spriteName());
}
