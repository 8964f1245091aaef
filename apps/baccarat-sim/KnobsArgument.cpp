/*
 * Finds the knobs document, parses it and takes the table's payouts from it. A failure to read or
 * parse is returned as a message when the caller named the file, but for the shipped file it only
 * prints a notice and gives the default payouts.
 */
#include "KnobsArgument.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace sim {

namespace {

// Where the game reads its documents: BACCARAT_DATA_DIR when set, else the sources' data folder.
std::filesystem::path shippedKnobs() {
    // A variable that is set but empty counts as not set.
    if (const char* dir = std::getenv("BACCARAT_DATA_DIR"); dir && *dir) return std::filesystem::path(dir) / "knobs.json";
    return std::filesystem::path(BACCARAT_SOURCE_DATA_DIR) / "knobs.json";
}

}  // namespace

std::variant<TablePayouts, std::string> payoutsFromKnobs(const std::optional<std::string>& path) {
    const std::filesystem::path file = path ? std::filesystem::path(*path) : shippedKnobs();
    std::ifstream in(file);
    if (!in) {
        if (path) return "--knobs: cannot read " + *path;
        std::cerr << "baccarat-sim: no knobs document at " << file.string() << "; the default payouts apply\n";
        return TablePayouts{};
    }
    // The last argument turns exceptions off, so bad JSON comes back as a discarded value, tested
    // next.
    const nlohmann::ordered_json document = nlohmann::ordered_json::parse(in, nullptr, false);
    if (document.is_discarded()) {
        if (path) return "--knobs: " + *path + " is not JSON";
        std::cerr << "baccarat-sim: " << file.string() << " is not JSON; the default payouts apply\n";
        return TablePayouts{};
    }
    std::string problem;
    TablePayouts payouts = TablePayouts::fromKnobs(document, &problem);
    // A problem found in the document is a notice only, even for a named file; the payouts are
    // still returned.
    if (!problem.empty()) std::cerr << "baccarat-sim: " << problem << "\n";
    return payouts;
}

}  // namespace sim
