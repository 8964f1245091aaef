// The social part of the driver's state report: per leaderboard the player's
// rank, score and the seconds left in the period, and the chosen avatar.
#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}

class SocialState {
public:
    // Adds "leaderboards" and "avatar" to `state`.
    static void addTo(nlohmann::json& state, engine::Engine& engine);
};
