/*
 * Picks a subcommand by the first argument and hands it the rest; its return value becomes the
 * exit code, and a missing or unknown command gives 2.
 */
#include <iostream>
#include <ostream>
#include <string>

#include "Commands.h"

namespace {

// The caller picks the stream: requested help goes to standard output, usage errors to standard
// error, apart from piped results.
void usage(std::ostream& out) {
    out << "usage: baccarat-sim play --rounds N [--seed S] [--threads T] [--stake SPOT=CREDITS]... [--cards CARDS]"
           " [--knobs FILE]\n"
           "       baccarat-sim odds [--decks D | --cards CARDS] [--knobs FILE]\n"
           "CARDS counts the cards by rank, A=32,2=32,...,10=32,J=32,Q=32,K=32 (a rank left out counts 0)\n"
           "FILE is a knobs document whose natural side bet ratio applies (the game's data/knobs.json by default)\n"
           "       baccarat-sim roads [--every]\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        usage(std::cerr);
        return 2;
    }
    const std::string command = argv[1];
    if (command == "--help" || command == "-h" || command == "help") {
        usage(std::cout);
        return 0;
    }
    // argc is at least 2 here, so the range is valid: `roads --every` passes just `--every`, a
    // bare `roads` an empty list.
    const sim::Args args(argv + 2, argv + argc);
    if (command == "play") return sim::runPlay(args);
    if (command == "odds") return sim::runOdds(args);
    if (command == "roads") return sim::runRoads(args);
    std::cerr << "baccarat-sim: unknown command '" << command << "'\n";
    usage(std::cerr);
    return 2;
}
