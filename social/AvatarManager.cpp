/*
 * Loads the avatar names from a sprite atlas, trying on each update until isReady is set, and
 * shows the player's avatar on two icons. The player's record stores the choice as an index into
 * that list, while a name set through setPlayerAvatar() is also kept in memory and takes
 * precedence over the index.
 */
#include "social/AvatarManager.h"

#include <algorithm>

#include "app/App.h"
#include "base/Log.h"
#include "engine/toolkit/Sprite.h"
#include "engine/toolkit/SpriteAtlas.h"
#include "storage/Player.h"

halvorn::storage::Player* AvatarManager::record() const {
    if (player) return player;
    return App::created() ? App::Player() : nullptr;
}

int AvatarManager::storedAvatarId() const {
    const halvorn::storage::Player* p = record();
    const halvorn::storage::PlayerProperties* properties = p ? p->Properties() : nullptr;
    return properties ? properties->profile_avatar_id : 0;
}

void AvatarManager::loadList() {
    avatarList.clear();
    if (const engine::ui::SpriteAtlas* atlas = engine::ui::SpriteAtlas::find(avatarAtlas)) avatarList = atlas->spriteNames();
    // Removed before any index is used, so stored ids count without it: for a, bigstar, b, id 1
    // means b. Changing this filter or the order of names changes what saved ids mean.
    avatarList.erase(std::remove(avatarList.begin(), avatarList.end(), "bigstar"), avatarList.end());
    // isReady stays as it was, so update() tries again.
    if (avatarList.empty()) return;
    show(PlayerAvatar());
    isReady = true;
}

std::string AvatarManager::PlayerAvatar() const {
    if (!playerAvatar_.empty()) return playerAvatar_;
    const int id = storedAvatarId();
    // An id outside the list gives an empty name.
    if (id < 0 || id >= static_cast<int>(avatarList.size())) return {};
    return avatarList[static_cast<std::size_t>(id)];
}

void AvatarManager::setPlayerAvatar(const std::string& name) {
    const auto found = std::find(avatarList.begin(), avatarList.end(), name);
    const int index = found == avatarList.end() ? 0 : static_cast<int>(found - avatarList.begin());
    if (halvorn::storage::Player* p = record()) {
        if (halvorn::storage::PlayerProperties* properties = p->Properties()) properties->profile_avatar_id = index;
        p->SaveState();
    }
    playerAvatar_ = name;
    show(name);
}

void AvatarManager::show(const std::string& name) {
    if (engine::ui::Sprite* icon = playerIcon.get())
        icon->setSpriteName(name);
    else
        base::Log::warning("playerIcon is null. Make sure this is correct!");
    if (engine::ui::Sprite* icon = playerIcon2.get())
        icon->setSpriteName(name);
    else
        base::Log::warning("playerIcon2 is null. Make sure this is correct!");
}

void AvatarManager::update() {
    if (!isReady)
        loadList();
    else
        engine::Component::update();
}
