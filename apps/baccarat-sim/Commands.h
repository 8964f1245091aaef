// The simulator's commands. Each takes its own arguments (after the command
// name), prints one JSON object on standard output and returns the exit status;
// bad arguments print a message on standard error and return 2.
#pragma once

#include <string>
#include <vector>

namespace sim {

using Args = std::vector<std::string>;

int runPlay(const Args& args);
int runOdds(const Args& args);
int runRoads(const Args& args);

}  // namespace sim
