// The squeeze as the headless driver sees it: the "squeeze" part of the state
// report (the switch, the squeezed hand, the cards waiting with how far each is
// peeled and how long it has left) and the "squeeze NAME FRACTION" command,
// which peels a waiting card from its bottom edge as a finger would and holds
// it there (1 turns it over).
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

class Baccarat;

class SqueezeState {
public:
    static nlohmann::json report(Baccarat* table);
    static nlohmann::json command(const std::vector<std::string>& args);
};
