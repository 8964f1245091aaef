// Cost of the draws the shoe and the simulator make per card.
#include <benchmark/benchmark.h>

#include "base/Random.h"

namespace {

void BM_RandomNextU64(benchmark::State& state) {
    // The generator is built with a fixed seed outside the timed loop, so its construction isn't
    // measured.
    base::Random random(1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(random.nextU64());
    }
}
BENCHMARK(BM_RandomNextU64);

void BM_RandomNextInt(benchmark::State& state) {
    base::Random random(1);
    for (auto _ : state) {
        // DoNotOptimize uses the result, so the compiler can't drop the draw; 416 is the shoe's
        // card count.
        benchmark::DoNotOptimize(random.nextInt(0, 416));
    }
}
BENCHMARK(BM_RandomNextInt);

void BM_RandomNextDouble(benchmark::State& state) {
    base::Random random(1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(random.nextDouble());
    }
}
BENCHMARK(BM_RandomNextDouble);

}  // namespace
