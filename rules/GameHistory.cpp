#include "rules/GameHistory.h"

#include "base/Log.h"

namespace {

// Half columns shown before each derived road scrolls: the big eye boy spans the
// big road's width, the small road and the cockroach half of it each.
constexpr int BIG_EYE_BOY_LAST_COLUMN = 59;
constexpr int SMALL_ROAD_LAST_COLUMN = 29;
constexpr int COCKROACH_LAST_COLUMN = 29;

}  // namespace

GameHistory::GameHistory()
    : derived_{DerivedRoad(1, BIG_EYE_BOY_LAST_COLUMN), DerivedRoad(2, SMALL_ROAD_LAST_COLUMN),
               DerivedRoad(3, COCKROACH_LAST_COLUMN)} {}

void GameHistory::entry(const RoadRound& round) {
    if (round.result != RoadResult::PLAYER && round.result != RoadResult::BANKER &&
        round.result != RoadResult::DRAW) {
        base::Log::warning("GameHistory :: round without a result ignored");
        return;
    }
    beadPlateEntry(round.result, round.isNaturalWin);
    bigRoadEntry(round.result, round.isNaturalWin, round.isPlayerPair, round.isBankerPair);
}

void GameHistory::beadPlateEntry(RoadResult result, bool isNaturalWin) {
    // The counters count the whole shoe; trimming the plate does not lower them.
    if (result == RoadResult::PLAYER) ++counters_.pWins;
    if (result == RoadResult::BANKER) ++counters_.bWins;
    if (result == RoadResult::DRAW) ++counters_.draws;
    beadPlate_.entry(result, isNaturalWin);
    if (isNaturalWin) ++counters_.nWins;
}

void GameHistory::bigRoadEntry(RoadResult result, bool isNaturalWin, bool isPlayerPair, bool isBankerPair) {
    const BigRoad::EntryOutcome outcome =
        bigRoad_.entry(RoadRound{result, isNaturalWin, isPlayerPair, isBankerPair});
    if (outcome.isResult) {
        if (derivedRoadStarted(1)) bigEyeBoyEntry(outcome.isNewColumn);
        if (derivedRoadStarted(2)) smallRoadEntry(outcome.isNewColumn);
        if (derivedRoadStarted(3)) cockroachEntry(outcome.isNewColumn);
    }
    generatePredictiveTables();
}

bool GameHistory::derivedRoadStarted(int offset) const {
    const int col = bigRoad_.col();
    return col >= offset && !(col == offset && bigRoad_.row() == 0);
}

void GameHistory::derivedEntry(int index, bool isNewColumn) {
    DerivedRoad& road = derived_[index];
    road.entry(checkDerivedResultsRed(isNewColumn, road.offset(), false));
}

bool GameHistory::checkDerivedResultsRed(bool isNewColumn, int offset, bool isPredictive) const {
    const int p = isPredictive ? 1 : 0;
    const int col = bigRoad_.col();
    if (isNewColumn) {
        // A new column is red when the two columns before it are equally long.
        return bigRoad_.getColumnLength(col - 1 + p) == bigRoad_.getColumnLength(col - offset - 1 + p);
    }
    // Going down is blue only where the compared column has just ended.
    return bigRoad_.getColumnLength(col) + p != bigRoad_.getColumnLength(col - offset) + 1;
}

void GameHistory::generatePredictiveTables() {
    const int col = bigRoad_.col();
    if (col <= 0) return;
    // Predict a Banker result; Player gets the other colour.
    const bool bankerStartsColumn = bigRoad_.prevResult() != RoadResult::BANKER;
    for (int index = 0; index < DERIVED_ROADS; ++index) {
        const int offset = derived_[index].offset();
        if (col < offset || (col == offset && bigRoad_.row() == 0)) continue;
        predictions_[index] = Prediction{checkDerivedResultsRed(bankerStartsColumn, offset, true)};
    }
}

void GameHistory::resetBoard() {
    counters_ = Counters{};
    beadPlate_.clear();
    bigRoad_.clear();
    for (DerivedRoad& road : derived_) road.clear();
    predictions_.fill(std::nullopt);
}
