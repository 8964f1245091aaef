// The roads of a shoe as one JSON object (counters, every road's marks by cell,
// the predictions), as the simulator prints it and the headless driver reports it.
#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

#include "rules/BigRoad.h"
#include "rules/GameHistory.h"

nlohmann::json roadsToJson(const GameHistory& history);

// "player", "banker", "tie", "player_pair", "banker_pair" or "natural".
std::string_view bigRoadMarkName(BigRoad::Mark mark);
