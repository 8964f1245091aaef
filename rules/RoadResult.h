// The result of one round as the history roads record it, and the round's
// side facts (pairs, natural) that the bead plate and the big road mark.
#pragma once

enum class RoadResult : int {
    PLAYER = 0,
    DRAW = 1,
    BANKER = 2,
    DEFAULT = 9,  // an empty cell, and the state before any result of the shoe
};

struct RoadRound {
    RoadResult result = RoadResult::DEFAULT;
    bool isNaturalWin = false;
    bool isPlayerPair = false;
    bool isBankerPair = false;
};
