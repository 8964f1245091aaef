// The social windows of the game scene and their buttons beside the credits:
// the player's avatar (opens the profile with the player card and the avatar
// grid), the leaderboards window with its four tabs, the leaderboard win
// announcement and the club event pages; and the runner that keeps the
// leaderboards going.
#pragma once

#include "engine/core/GameObject.h"

struct GameSceneObjects;
class AvatarManager;

struct SocialWindowObjects {
    engine::GameObject* profileButton = nullptr;
    engine::GameObject* leaderboardsButton = nullptr;
    engine::GameObject* clubsButton = nullptr;
    engine::GameObject* profile = nullptr;
    engine::GameObject* leaderboards = nullptr;
    engine::GameObject* leaderboardWin = nullptr;
    engine::GameObject* clubs = nullptr;
    AvatarManager* avatars = nullptr;
};

class SocialWindows {
public:
    static constexpr const char* AVATAR_SLOT_TEMPLATE = "AvatarSlot";

    // Builds them into the scene that `scene` describes; `managers` takes the
    // scene-wide components (the avatar manager, the leaderboard runner).
    static SocialWindowObjects build(const GameSceneObjects& scene, engine::GameObject* managers);
    static void registerTemplates();
};
