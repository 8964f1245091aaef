// Speed of the table's rule code: drawing from the shoe, whole rounds, and
// rounds with all six spots staked and settled.
#include <benchmark/benchmark.h>

#include <array>
#include <thread>
#include <utility>
#include <vector>

#include "PlainSimulation.h"
#include "rules/BaccaratOdds.h"
#include "rules/RoundSimulator.h"

namespace {

Stakes sixSpots() {
    Stakes stakes{};
    stakes.fill(100);
    return stakes;
}

// One card from a shoe of 416, refilled when low.
void BM_ShoeDraw(benchmark::State& state) {
    base::Random random(1);
    Shoe shoe(random);
    shoe.fill();
    for (auto _ : state) {
        if (shoe.reshuffleIfLow()) shoe.burnQuick();
        benchmark::DoNotOptimize(shoe.draw());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ShoeDraw);

// A round dealt by the drawing rules, with the reshuffle rule and the burn.
void BM_DealRound(benchmark::State& state) {
    base::Random random(2);
    RoundSimulator simulator(random);
    for (auto _ : state) benchmark::DoNotOptimize(simulator.playRound());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DealRound);

// Settlement::settle on its own, Decimal amounts, six spots staked.
void BM_SettleRound(benchmark::State& state) {
    const Stakes stakes = sixSpots();
    std::int32_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Settlement::settle(RoundOutcome::fromIndex(i), stakes));
        i = (i + 5) % RoundOutcome::COUNT;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SettleRound);

// What the simulator does per round, six spots staked: deal it, and settle
// it by its outcome's settlement (Settlement::settle, worked out once per
// outcome), adding its Decimal returns to the running totals.
void BM_PlayAndSettleRound(benchmark::State& state) {
    base::Random random(3);
    RoundSimulator simulator(random);
    const Stakes stakes = sixSpots();
    std::array<std::array<base::Decimal, BET_CHOICES_NUMBER>, RoundOutcome::COUNT> bySpot{};
    for (std::int32_t i = 0; i < RoundOutcome::COUNT; ++i) {
        bySpot[i] = Settlement::settle(RoundOutcome::fromIndex(i), stakes).returnBySpot();
    }
    std::array<base::Decimal, BET_CHOICES_NUMBER> returned{};
    for (auto _ : state) {
        const auto& r = bySpot[simulator.playRound().outcome.index()];
        for (std::int32_t spot = 0; spot < BET_CHOICES_NUMBER; ++spot) returned[spot] += r[spot];
    }
    benchmark::DoNotOptimize(returned);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlayAndSettleRound);

// The simulator's loop: rounds tallied by outcome, settled from the tally.
void BM_PlayTallied(benchmark::State& state) {
    base::Random random(4);
    RoundSimulator simulator(random);
    const Stakes stakes = sixSpots();
    constexpr std::int64_t ROUNDS = 100'000;
    for (auto _ : state) {
        RoundTally tally;
        simulator.play(ROUNDS, tally);
        benchmark::DoNotOptimize(tally.returned(stakes));
    }
    state.SetItemsProcessed(state.iterations() * ROUNDS);
}
BENCHMARK(BM_PlayTallied);

// The same on T threads, each with its own shoe; items are rounds of all
// threads per second of wall time.
void BM_PlayTalliedThreads(benchmark::State& state) {
    const auto threads = static_cast<std::int32_t>(state.range(0));
    constexpr std::int64_t ROUNDS = 2'000'000;
    const Stakes stakes = sixSpots();
    for (auto _ : state) {
        std::vector<RoundTally> tallies(threads);
        std::vector<std::thread> workers;
        for (std::int32_t t = 0; t < threads; ++t) {
            workers.emplace_back([&tallies, t] {
                base::Random random(100 + t);
                RoundSimulator simulator(random);
                RoundTally tally;  // on the thread's stack, away from the others' lines
                simulator.play(ROUNDS, tally);
                tallies[t] = tally;
            });
        }
        for (std::thread& worker : workers) worker.join();
        RoundTally all;
        for (const RoundTally& tally : tallies) all += tally;
        benchmark::DoNotOptimize(all.returned(stakes));
    }
    state.SetItemsProcessed(state.iterations() * ROUNDS * threads);
}
BENCHMARK(BM_PlayTalliedThreads)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->UseRealTime()->Unit(benchmark::kMillisecond);

// The plainest simulation there is, as the yardstick for the simulator: an eight-deck
// shoe of card scores drawn by a partial Fisher-Yates swap, reshuffled at six cards or
// fewer (no burn), the tableau applied, outcomes counted, nothing settled.
class PlainShoe {
public:
    explicit PlainShoe(std::uint64_t seed) : random_(seed) {
        for (std::int32_t card = 0; card < Shoe::NUM_CARDS; ++card) {
            scores_[card] = static_cast<std::int8_t>(PlayingCard::BACCARAT_SCORES[card % 13]);
            ranks_[card] = static_cast<std::int8_t>(card % 13);
        }
    }
    void reshuffleIfLow() {
        if (left_ <= Shoe::RESHUFFLE_AT_OR_BELOW) left_ = Shoe::NUM_CARDS;
    }
    // The index of a card taken from the cards left; it trades places with the last of them.
    std::int32_t draw() {
        const auto pick = static_cast<std::int32_t>(random_.nextU64() % static_cast<std::uint64_t>(left_));
        --left_;
        std::swap(scores_[pick], scores_[left_]);
        std::swap(ranks_[pick], ranks_[left_]);
        return left_;
    }
    std::int32_t score(std::int32_t at) const { return scores_[at]; }
    std::int32_t rank(std::int32_t at) const { return ranks_[at]; }

private:
    base::Random random_;
    std::array<std::int8_t, Shoe::NUM_CARDS> scores_{};
    std::array<std::int8_t, Shoe::NUM_CARDS> ranks_{};
    std::int32_t left_ = Shoe::NUM_CARDS;
};

void plainRounds(PlainShoe& shoe, std::int64_t rounds, std::array<std::int64_t, RoundOutcome::COUNT>& counts) {
    for (std::int64_t i = 0; i < rounds; ++i) {
        shoe.reshuffleIfLow();
        const std::int32_t p1 = shoe.draw(), b1 = shoe.draw(), p2 = shoe.draw(), b2 = shoe.draw();
        RoundOutcome outcome;
        outcome.isPlayerPair = shoe.rank(p1) == shoe.rank(p2);
        outcome.isBankerPair = shoe.rank(b1) == shoe.rank(b2);
        std::int32_t player = (shoe.score(p1) + shoe.score(p2)) % 10;
        std::int32_t banker = (shoe.score(b1) + shoe.score(b2)) % 10;
        outcome.isNaturalWin = player >= 8 || banker >= 8;
        if (!outcome.isNaturalWin) {
            std::int32_t third = HandRules::PLAYER_STOOD;
            if (player <= 5) {
                const std::int32_t score = shoe.score(shoe.draw());
                player = (player + score) % 10;
                third = HandRules::thirdCardKey(score);
            }
            if (HandRules::bankerDraws(banker, third)) banker = (banker + shoe.score(shoe.draw())) % 10;
        }
        outcome.result = HandRules::decide(player, banker);
        ++counts[outcome.index()];
    }
}

void BM_PlainReference(benchmark::State& state) {
    constexpr std::int64_t ROUNDS = 100'000;
    PlainShoe shoe(4);
    for (auto _ : state) {
        std::array<std::int64_t, RoundOutcome::COUNT> counts{};
        plainRounds(shoe, ROUNDS, counts);
        benchmark::DoNotOptimize(counts);
    }
    state.SetItemsProcessed(state.iterations() * ROUNDS);
}
BENCHMARK(BM_PlainReference);

void BM_PlainReferenceThreads(benchmark::State& state) {
    const auto threads = static_cast<std::int32_t>(state.range(0));
    constexpr std::int64_t ROUNDS = 2'000'000;
    for (auto _ : state) {
        std::vector<std::array<std::int64_t, RoundOutcome::COUNT>> counts(threads);
        std::vector<std::thread> workers;
        for (std::int32_t t = 0; t < threads; ++t) {
            workers.emplace_back([&counts, t] {
                PlainShoe shoe(100 + t);
                std::array<std::int64_t, RoundOutcome::COUNT> mine{};
                plainRounds(shoe, ROUNDS, mine);
                counts[t] = mine;
            });
        }
        for (std::thread& worker : workers) worker.join();
        benchmark::DoNotOptimize(counts);
    }
    state.SetItemsProcessed(state.iterations() * ROUNDS * threads);
}
BENCHMARK(BM_PlainReferenceThreads)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->UseRealTime()->Unit(benchmark::kMillisecond);

// The yardstick written with 32-bit arithmetic (bench/plain): the same work as
// BM_PlayTallied and BM_PlayTalliedThreads, burn and settlement from the counts included.
void BM_PlainSimulation(benchmark::State& state) {
    constexpr std::int64_t ROUNDS = 100'000;
    plain::Shoe shoe(4);
    for (auto _ : state) {
        plain::Counts counts{};
        plain::playRounds(shoe, ROUNDS, counts);
        benchmark::DoNotOptimize(plain::settle(counts));
    }
    state.SetItemsProcessed(state.iterations() * ROUNDS);
}
BENCHMARK(BM_PlainSimulation);

void BM_PlainSimulationThreads(benchmark::State& state) {
    const auto threads = static_cast<std::int32_t>(state.range(0));
    constexpr std::int64_t ROUNDS = 2'000'000;
    for (auto _ : state) {
        std::vector<plain::Counts> counts(threads);
        std::vector<std::thread> workers;
        for (std::int32_t t = 0; t < threads; ++t) {
            workers.emplace_back([&counts, t] {
                plain::Shoe shoe(100 + t);
                plain::Counts mine{};
                plain::playRounds(shoe, ROUNDS, mine);
                counts[t] = mine;
            });
        }
        for (std::thread& worker : workers) worker.join();
        plain::Counts all{};
        for (const plain::Counts& mine : counts) {
            for (std::size_t i = 0; i < all.size(); ++i) all[i] += mine[i];
        }
        benchmark::DoNotOptimize(plain::settle(all));
    }
    state.SetItemsProcessed(state.iterations() * ROUNDS * threads);
}
BENCHMARK(BM_PlainSimulationThreads)->Arg(1)->Arg(8)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

// Exact odds of a full eight-deck shoe, and of one half dealt (an uneven half: the
// high cards gone faster than the low ones), as the odds window computes them.
void BM_OddsOfShoe(benchmark::State& state) {
    BaccaratOdds::Composition cards = BaccaratOdds::fullDecks(8);
    if (state.range(0) == 1) {
        for (std::size_t rank = 0; rank < cards.size(); ++rank) cards[rank] = rank < 6 ? 18 : 14;
    }
    for (auto _ : state) {
        std::optional<BaccaratOdds> odds = BaccaratOdds::compute(cards);
        benchmark::DoNotOptimize(odds);
    }
}
BENCHMARK(BM_OddsOfShoe)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
