// The results of the current shoe, kept for the game's session (never on
// disk) so that a history panel created again replays the shoe so far.
#pragma once

#include <cstddef>
#include <vector>

#include "rules/GameHistory.h"
#include "rules/RoadResult.h"

class SavedShoe {
public:
    void append(const RoadRound& round);
    void clear();
    std::size_t size() const { return savedResult.size(); }
    RoadRound round(std::size_t index) const;
    // Feeds every saved round, in order, into the roads (nothing is saved again).
    void replayInto(GameHistory& history) const;

    // One element per round of the shoe, in step.
    std::vector<RoadResult> savedResult;
    std::vector<bool> savedIsNaturalWin;
    std::vector<bool> savedIsPlayerPair;
    std::vector<bool> savedIsBankerPair;
};
