/*
 * Splits each round over four parallel vectors, which round() joins again and replayInto() feeds
 * to a history. The vectors must grow and empty together, since size() reads savedResult alone.
 */
#include "rules/SavedShoe.h"

void SavedShoe::append(const RoadRound& round) {
    savedResult.push_back(round.result);
    savedIsNaturalWin.push_back(round.isNaturalWin);
    savedIsPlayerPair.push_back(round.isPlayerPair);
    savedIsBankerPair.push_back(round.isBankerPair);
}

void SavedShoe::clear() {
    savedResult.clear();
    savedIsNaturalWin.clear();
    savedIsPlayerPair.clear();
    savedIsBankerPair.clear();
}

// The index must be below size(), as the vectors are read without a bounds check.
RoadRound SavedShoe::round(std::size_t index) const {
    return RoadRound{savedResult[index], savedIsNaturalWin[index], savedIsPlayerPair[index],
                     savedIsBankerPair[index]};
}

void SavedShoe::replayInto(GameHistory& history) const {
    for (std::size_t i = 0; i < size(); ++i) {
        const RoadRound saved = round(i);
        // The pair flags go to the big road only.
        history.beadPlateEntry(saved.result, saved.isNaturalWin);
        history.bigRoadEntry(saved.result, saved.isNaturalWin, saved.isPlayerPair, saved.isBankerPair);
    }
}
