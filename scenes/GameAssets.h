// The assets the scenes hand the application host: the player record of the
// game's session and the game's settings. They live as long as the session, as
// the host expects of the assets it is given.
#pragma once

#include "app/ApplicationConfig.h"
#include "storage/Player.h"

class GameAssets {
public:
    // Made at the first ask (the record takes its dates from the engine's wall
    // clock, so an engine must exist by then).
    static halvorn::storage::Player& player();
    static ApplicationConfig& config();
};
