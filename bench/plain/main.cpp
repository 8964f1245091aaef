// `plain-simulation ROUNDS [SEED [THREADS]]`: the plain simulation as a
// process of its own, to be timed beside `baccarat-sim play` (one thread
// against one, eight threads against eight, or against eight of these
// processes). Prints the rounds, the wall seconds, the rounds per second and
// the returns, so that nothing of the deal can be left out by the compiler.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "PlainSimulation.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: plain-simulation ROUNDS [SEED [THREADS]]\n");
        return 2;
    }
    const std::int64_t rounds = std::strtoll(argv[1], nullptr, 10);
    const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
    const std::int64_t threads = argc > 3 ? std::strtoll(argv[3], nullptr, 10) : 1;
    if (rounds < 1 || threads < 1 || threads > 256) {
        std::fprintf(stderr, "plain-simulation: ROUNDS and THREADS must be positive\n");
        return 2;
    }
    const auto started = std::chrono::steady_clock::now();
    std::vector<plain::Counts> counts(static_cast<std::size_t>(threads));
    {
        std::vector<std::jthread> workers;
        for (std::int64_t t = 0; t < threads; ++t) {
            const std::int64_t share = rounds / threads + (t < rounds % threads ? 1 : 0);
            workers.emplace_back([&counts, seed, share, t] {
                plain::Shoe shoe(seed + static_cast<std::uint64_t>(t) * 0x9E3779B97F4A7C15ull);
                plain::Counts mine{};
                plain::playRounds(shoe, share, mine);
                counts[static_cast<std::size_t>(t)] = mine;
            });
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    plain::Counts all{};
    for (const plain::Counts& mine : counts) {
        for (std::size_t i = 0; i < all.size(); ++i) all[i] += mine[i];
    }
    const auto returned = plain::settle(all);
    std::printf("{\"rounds\": %lld, \"threads\": %lld, \"seconds\": %.6f, \"rounds_per_second\": %.0f, \"return\": [",
                static_cast<long long>(rounds), static_cast<long long>(threads), seconds,
                static_cast<double>(rounds) / seconds);
    for (std::size_t spot = 0; spot < returned.size(); ++spot) {
        std::printf("%s%.6f", spot == 0 ? "" : ", ", static_cast<double>(returned[spot]) / 100.0 / static_cast<double>(rounds));
    }
    std::printf("]}\n");
    return 0;
}
