// The odds window of the game scene and the ODDS button beside the history button
// that opens it; and the odds in the driver's state report.
#pragma once

#include <nlohmann/json.hpp>

struct GameSceneObjects;

class OddsScene {
public:
    static void build(const GameSceneObjects& scene);
    // For the cards left in the shoe: `cards_left`, and per spot its `probability` and
    // `return`, keyed as the simulator prints them.
    static nlohmann::json report();
};
