// Knows the list of profile pictures (every sprite of the avatar atlas but the
// "bigstar" badge) and shows the player's chosen one on its icons; choosing one
// saves its index in the player's profile.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"

namespace engine::ui {
class Sprite;
}
namespace halvorn::storage {
class Player;
}

class AvatarManager : public engine::Component {
public:
    std::string avatarAtlas = "avatars";
    std::vector<std::string> avatarList;
    engine::WeakRef<engine::ui::Sprite> playerIcon;
    engine::WeakRef<engine::ui::Sprite> playerIcon2;
    engine::WeakRef<engine::GameObject> avatarSelection;
    bool isReady = false;
    // The record the choice is stored in; the host's player when unset.
    halvorn::storage::Player* player = nullptr;

    // The remembered choice, or the avatar at the player's profile_avatar_id
    // (empty when that index is negative or past the list).
    std::string PlayerAvatar() const;
    // Stores the avatar's index as profile_avatar_id (0 for a name not in the
    // list), saves the player, and shows it on both icons.
    void setPlayerAvatar(const std::string& name);
    // The player's avatar index as stored.
    int storedAvatarId() const;

    // Lists the atlas's pictures again and shows the player's (the atlas may
    // arrive after the scene is built).
    void loadList();

protected:
    // The icons are set on the scene before the first frame; the atlas may be
    // painted a few frames later, so the list is tried until it is there.
    void start() override { loadList(); }
    void update() override;

private:
    void show(const std::string& name);
    halvorn::storage::Player* record() const;

    std::string playerAvatar_;  // remembered once chosen in this scene
};
