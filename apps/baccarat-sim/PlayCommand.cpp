#include <iostream>

#include "Commands.h"

namespace sim {

int runPlay(const Args&) {
    std::cerr << "baccarat-sim: this command is not built yet\n";
    return 2;
}

}  // namespace sim
