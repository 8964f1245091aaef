/*
 * Reads the leaderboards and the avatar manager into the caller's JSON. Both keys are written on
 * each call: before LeaderboardLogic is initialized "leaderboards" is an empty object, and without
 * an AvatarManager both avatar fields are null.
 */
#include "scenes/SocialState.h"

#include "engine/core/Engine.h"
#include "social/AvatarManager.h"
#include "social/LeaderboardLogic.h"

using nlohmann::json;

void SocialState::addTo(json& state, engine::Engine& engine) {
    json boards = json::object();
    if (LeaderboardLogic::initialized())
        for (const char* name : LeaderboardLogic::BOARD_NAMES) {
            const LeaderboardData* board = LeaderboardLogic::GetLeaderboard(name);
            // A board goes in only when it carries the name asked for; otherwise its key is left
            // out.
            if (!board || board->name != name) continue;
            const auto left = LeaderboardLogic::secondsLeft(name);
            boards[name] = {{"rank", LeaderboardLogic::getPlayerRank(name)},
                            {"score", board->userCredits.toString()},
                            {"seconds_left", left ? json(*left) : json(nullptr)}};
        }
    state["leaderboards"] = boards;
    const AvatarManager* avatars = engine.findObjectOfType<AvatarManager>(true);
    state["avatar"] = {{"id", avatars ? json(avatars->storedAvatarId()) : json(nullptr)},
                       {"sprite", avatars ? json(avatars->PlayerAvatar()) : json(nullptr)}};
}
