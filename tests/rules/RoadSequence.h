// Test helpers for the history roads: rounds written as text ("BBPpnT": an
// upper-case result, then its lower-case flags p, b, n) and pictures of a road's
// grid, one string per row, '.' for an empty cell.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "rules/GameHistory.h"

namespace roadtest {

inline std::vector<RoadRound> rounds(std::string_view text) {
    std::vector<RoadRound> out;
    for (char c : text) {
        switch (c) {
            case 'P': out.push_back({RoadResult::PLAYER}); break;
            case 'B': out.push_back({RoadResult::BANKER}); break;
            case 'T': out.push_back({RoadResult::DRAW}); break;
            case 'p': out.back().isPlayerPair = true; break;
            case 'b': out.back().isBankerPair = true; break;
            case 'n': out.back().isNaturalWin = true; break;
            default: break;  // spaces group rounds for the reader
        }
    }
    return out;
}

inline void play(GameHistory& history, std::string_view text) {
    for (const RoadRound& round : rounds(text)) history.entry(round);
}

inline std::string repeat(std::string_view text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

inline std::vector<std::string> trimPicture(std::vector<std::string> rows) {
    for (std::string& row : rows) {
        const auto last = row.find_last_not_of('.');
        row.erase(last == std::string::npos ? 0 : last + 1);
    }
    return rows;
}

inline void put(std::vector<std::string>& rows, int col, int row, char mark) {
    std::string& line = rows[row];
    if (static_cast<int>(line.size()) <= col) line.resize(col + 1, '.');
    line[col] = mark;
}

// The big road's circles: 'B', 'P'; a cell with only a tie shows 't'.
inline std::vector<std::string> bigRoadPicture(const GameHistory& history) {
    std::vector<std::string> rows(6);
    for (const BigRoad::Cell& cell : history.bigRoad().marks())
        if (cell.mark == BigRoad::Mark::TIE && (rows[cell.row].size() <= static_cast<std::size_t>(cell.col) ||
                                                rows[cell.row][cell.col] == '.'))
            put(rows, cell.col, cell.row, 't');
    for (const BigRoad::Cell& cell : history.bigRoad().marks()) {
        if (cell.mark == BigRoad::Mark::BANKER) put(rows, cell.col, cell.row, 'B');
        if (cell.mark == BigRoad::Mark::PLAYER) put(rows, cell.col, cell.row, 'P');
    }
    return trimPicture(rows);
}

// A derived road: 'r' red, 'b' blue.
inline std::vector<std::string> derivedPicture(const DerivedRoad& road) {
    std::vector<std::string> rows(6);
    for (const DerivedRoad::Cell& cell : road.marks()) put(rows, cell.col, cell.row, cell.red ? 'r' : 'b');
    return trimPicture(rows);
}

// The bead plate: 'B', 'P', 'T' in reading order.
inline std::vector<std::string> beadPlatePicture(const GameHistory& history) {
    std::vector<std::string> rows(6);
    const auto& beads = history.beadPlate().beads();
    for (std::size_t i = 0; i < beads.size(); ++i) {
        const RoadResult result = beads[i].result;
        const char mark = result == RoadResult::BANKER ? 'B' : result == RoadResult::PLAYER ? 'P' : 'T';
        put(rows, BeadPlate::columnOf(i), BeadPlate::rowOf(i), mark);
    }
    return trimPicture(rows);
}

}  // namespace roadtest
