// The game as the headless driver reports it: one JSON object with the scene,
// the player's credits, experience and level, the table's stakes, buttons,
// hands and last round, the history roads, the popups and the ad on screen.
#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}

class GameState {
public:
    explicit GameState(engine::Engine& engine);
    // The report of the current frame.
    nlohmann::json report();

private:
    engine::Engine& engine_;
};
