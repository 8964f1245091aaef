// `roads [--every]`: feeds rounds read from standard input, one a line, through
// the history roads and prints the roads as JSON.
#include <iostream>
#include <optional>
#include <string>

#include "Commands.h"
#include "base/Log.h"
#include "rules/GameHistory.h"
#include "rules/RoadsJson.h"

namespace sim {

namespace {

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// "P", "B" or "T" followed by any of the flags p, b, n, each at most once.
std::optional<RoadRound> parseRound(const std::string& text) {
    if (text.empty()) return std::nullopt;
    RoadRound round;
    switch (text[0]) {
        case 'P': round.result = RoadResult::PLAYER; break;
        case 'B': round.result = RoadResult::BANKER; break;
        case 'T': round.result = RoadResult::DRAW; break;
        default: return std::nullopt;
    }
    for (std::size_t i = 1; i < text.size(); ++i) {
        bool* flag = nullptr;
        switch (text[i]) {
            case 'p': flag = &round.isPlayerPair; break;
            case 'b': flag = &round.isBankerPair; break;
            case 'n': flag = &round.isNaturalWin; break;
            default: return std::nullopt;
        }
        if (*flag) return std::nullopt;
        *flag = true;
    }
    return round;
}

// A line quoted in a message: a long one is cut, and its length given.
std::string quoted(const std::string& text) {
    constexpr std::size_t MAX_SHOWN = 40;
    if (text.size() <= MAX_SHOWN) return "'" + text + "'";
    return "'" + text.substr(0, MAX_SHOWN) + "...' (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace

int runRoads(const Args& args) {
    bool every = false;
    for (const std::string& arg : args) {
        if (arg == "--every" && every) {
            std::cerr << "baccarat-sim roads: '--every' is given twice\n";
            return 2;
        } else if (arg == "--every") {
            every = true;
        } else {
            std::cerr << "baccarat-sim roads: unknown argument '" << arg << "'\n";
            return 2;
        }
    }

    // The roads' own progress lines (scrolls, tails) are not the command's output.
    base::Log::setSink([](base::LogLevel level, std::string_view text) {
        if (level != base::LogLevel::Info) std::cerr << text << '\n';
    });

    GameHistory history;
    std::string line;
    int lineNumber = 0;
    while (std::getline(std::cin, line)) {
        ++lineNumber;
        const std::string text = trimmed(line);
        if (text.empty()) continue;
        if (text == "RESET") {
            history.resetBoard();
        } else if (const std::optional<RoadRound> round = parseRound(text)) {
            history.entry(*round);
        } else {
            std::cerr << "baccarat-sim roads: line " << lineNumber << ": malformed round " << quoted(text)
                      << " (expected P, B or T, then any of p, b, n, or RESET)\n";
            return 2;
        }
        if (every) std::cout << roadsToJson(history).dump() << '\n';
    }
    if (!every) std::cout << roadsToJson(history).dump() << '\n';
    return 0;
}

}  // namespace sim
