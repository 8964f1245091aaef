// Costs of the credit arithmetic the table and the simulator run every round.
#include <benchmark/benchmark.h>

#include "base/Decimal.h"

using base::Decimal;

namespace {

// Times single Decimal operations, or a short chain of them, on operands that are mostly built
// before the timed loop. DoNotOptimize makes each result count as used, so the work can't be
// dropped. Where a variable is passed through it before the operation, the compiler must also
// assume that its value changed, and can't compute the answer once and reuse it.
void BM_DecimalAdd(benchmark::State& state) {
    Decimal credits = 1'000'000;
    const Decimal stake = 500;
    for (auto _ : state) {
        // The sum carries over, so each addition waits for the one before it and credits grows by
        // 500 per iteration.
        credits += stake;
        benchmark::DoNotOptimize(credits);
    }
}
BENCHMARK(BM_DecimalAdd);

// A running total kept in registers, as in the simulator's round loop.
void BM_DecimalAddRunningTotal(benchmark::State& state) {
    const Decimal stake = 500;
    for (auto _ : state) {
        // Restarting here keeps the range fixed: 100 additions of 500 end at 1,050,000 however
        // long the benchmark runs.
        Decimal credits = 1'000'000;
        for (int i = 0; i < 100; ++i) {
            // Hiding the counter rather than the total stops the hundred additions from being
            // folded into one, while credits is free to stay out of memory until the inner loop
            // ends.
            benchmark::DoNotOptimize(i);
            credits += stake;
        }
        benchmark::DoNotOptimize(credits);
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_DecimalAddRunningTotal);

void BM_DecimalAddMixedScale(benchmark::State& state) {
    Decimal credits = 1'000'000;
    const Decimal bonus(25, 1);
    for (auto _ : state) {
        // The sum is not stored back, so both operands keep their differing scales in every
        // iteration.
        benchmark::DoNotOptimize(credits + bonus);
    }
}
BENCHMARK(BM_DecimalAddMixedScale);

void BM_DecimalMultiplyTruncate(benchmark::State& state) {
    Decimal stake = 25'000;
    const Decimal odds(195, 2);
    for (auto _ : state) {
        // Without this the product of two unchanging values could be worked out once, outside the
        // loop.
        benchmark::DoNotOptimize(stake);
        benchmark::DoNotOptimize((stake * odds).truncate());
    }
}
BENCHMARK(BM_DecimalMultiplyTruncate);

void BM_DecimalMultiplyWide(benchmark::State& state) {
    // The operands have 26 and 15 significant digits. Their exact product needs 40, more than a
    // 128-bit integer can hold.
    const Decimal a = *Decimal::parse("12345678901234567890.123456");
    const Decimal b = *Decimal::parse("3.14159265358979");
    for (auto _ : state) {
        benchmark::DoNotOptimize(a * b);
    }
}
BENCHMARK(BM_DecimalMultiplyWide);

void BM_DecimalDivide(benchmark::State& state) {
    const Decimal a = 1'000'000;
    // 1,000,000 / 7 is 142857.142857... without end, so no exact decimal quotient lets the
    // division finish early.
    const Decimal b = 7;
    for (auto _ : state) {
        benchmark::DoNotOptimize(a / b);
    }
}
BENCHMARK(BM_DecimalDivide);

void BM_DecimalCompare(benchmark::State& state) {
    Decimal credits = 1'000'000;
    const Decimal total = 750'000;
    for (auto _ : state) {
        benchmark::DoNotOptimize(credits);
        benchmark::DoNotOptimize(total >= credits);
    }
}
BENCHMARK(BM_DecimalCompare);

void BM_DecimalCompareAcrossScales(benchmark::State& state) {
    const Decimal credits = 1'000'000;
    const Decimal threshold(75, 2);
    for (auto _ : state) {
        benchmark::DoNotOptimize(threshold < credits);
    }
}
BENCHMARK(BM_DecimalCompareAcrossScales);

void BM_DecimalParse(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(Decimal::parse("1234567.89"));
    }
}
BENCHMARK(BM_DecimalParse);

void BM_DecimalToString(benchmark::State& state) {
    // Parsed ahead of the loop, so that only the formatting is timed.
    const Decimal value = *Decimal::parse("1234567.89");
    for (auto _ : state) {
        benchmark::DoNotOptimize(value.toString());
    }
}
BENCHMARK(BM_DecimalToString);

void BM_DecimalFromDouble(benchmark::State& state) {
    // Not const, so that DoNotOptimize can make it look modified and force a conversion each time.
    double value = 1234.5678;
    for (auto _ : state) {
        benchmark::DoNotOptimize(value);
        benchmark::DoNotOptimize(Decimal::fromDouble(value));
    }
}
BENCHMARK(BM_DecimalFromDouble);

}  // namespace
