// Settings of the game set with its assets: the game's name, the name of its
// colour theme and backgrounds, and the sub-folder of its shipped data.
#pragma once

#include <string>

struct ApplicationConfig {
    std::string gameName = "The game name";
    std::string gamePathName;
    std::string ResourcesDataPath = "Resources Data path for this game";
};
