// The history of one shoe as the five roads show it: the win counters, the bead
// plate, the big road, the three derived roads and the prediction of what each
// derived road would get from the next result. Plain rules, no scene: the
// history panel mirrors these marks into sprites.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "rules/BeadPlate.h"
#include "rules/BigRoad.h"
#include "rules/DerivedRoad.h"
#include "rules/RoadResult.h"

class GameHistory {
public:
    static constexpr int DERIVED_ROADS = 3;  // index 0 big eye boy, 1 small road, 2 cockroach
    static constexpr int BIG_EYE_BOY = 0;
    static constexpr int SMALL_ROAD = 1;
    static constexpr int COCKROACH = 2;

    // What a derived road would get from the next result: the Banker colour, and
    // the opposite colour for Player.
    struct Prediction {
        bool bankerRed;
        bool playerRed() const { return !bankerRed; }
    };

    struct Counters {
        std::int32_t bWins = 0;
        std::int32_t pWins = 0;
        std::int32_t draws = 0;
        std::int32_t nWins = 0;
    };

    GameHistory();

    // Adds one settled round to every road. A round without a Player, Banker or
    // Tie result is logged and ignored.
    void entry(const RoadRound& round);
    void beadPlateEntry(RoadResult result, bool isNaturalWin);
    void bigRoadEntry(RoadResult result, bool isNaturalWin, bool isPlayerPair, bool isBankerPair);
    // Clears everything for a new shoe.
    void resetBoard();

    // Whether the derived road comparing `offset` columns back would be red:
    // for the result just added, or (predictive) for a Banker result next.
    bool checkDerivedResultsRed(bool isNewColumn, int offset, bool isPredictive) const;

    const Counters& counters() const { return counters_; }
    const BeadPlate& beadPlate() const { return beadPlate_; }
    const BigRoad& bigRoad() const { return bigRoad_; }
    const DerivedRoad& derivedRoad(int index) const { return derived_[index]; }
    const DerivedRoad& bigEyeBoy() const { return derived_[BIG_EYE_BOY]; }
    const DerivedRoad& smallRoad() const { return derived_[SMALL_ROAD]; }
    const DerivedRoad& cockroach() const { return derived_[COCKROACH]; }
    // nullopt while the road's prediction icons are hidden.
    const std::optional<Prediction>& prediction(int index) const { return predictions_[index]; }

private:
    void bigEyeBoyEntry(bool isNewColumn) { derivedEntry(BIG_EYE_BOY, isNewColumn); }
    void smallRoadEntry(bool isNewColumn) { derivedEntry(SMALL_ROAD, isNewColumn); }
    void cockroachEntry(bool isNewColumn) { derivedEntry(COCKROACH, isNewColumn); }
    void derivedEntry(int index, bool isNewColumn);
    // A derived road starts once the big road has a column `offset` back to compare with.
    bool derivedRoadStarted(int offset) const;
    void generatePredictiveTables();

    Counters counters_;
    BeadPlate beadPlate_;
    BigRoad bigRoad_;
    std::array<DerivedRoad, DERIVED_ROADS> derived_;
    std::array<std::optional<Prediction>, DERIVED_ROADS> predictions_;
};
