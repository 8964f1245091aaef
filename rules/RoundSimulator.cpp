#include "rules/RoundSimulator.h"

RoundTally& RoundTally::operator+=(const RoundTally& other) {
    for (std::size_t i = 0; i < counts.size(); ++i) counts[i] += other.counts[i];
    rounds += other.rounds;
    return *this;
}

namespace {

template <class Pick>
std::int64_t sumWhere(const std::array<std::int64_t, RoundOutcome::COUNT>& counts, Pick pick) {
    std::int64_t sum = 0;
    for (std::int32_t i = 0; i < RoundOutcome::COUNT; ++i) {
        if (pick(RoundOutcome::fromIndex(i))) sum += counts[i];
    }
    return sum;
}

}  // namespace

std::int64_t RoundTally::resultCount(ResultCode result) const {
    return sumWhere(counts, [result](const RoundOutcome& o) { return o.result == result; });
}
std::int64_t RoundTally::playerPairCount() const {
    return sumWhere(counts, [](const RoundOutcome& o) { return o.isPlayerPair; });
}
std::int64_t RoundTally::bankerPairCount() const {
    return sumWhere(counts, [](const RoundOutcome& o) { return o.isBankerPair; });
}
std::int64_t RoundTally::naturalCount() const {
    return sumWhere(counts, [](const RoundOutcome& o) { return o.isNaturalWin; });
}

std::array<base::Decimal, BET_CHOICES_NUMBER> RoundTally::returned(const Stakes& stakes,
                                                                    const TablePayouts& payouts) const {
    std::array<base::Decimal, BET_CHOICES_NUMBER> total{};
    for (std::int32_t i = 0; i < RoundOutcome::COUNT; ++i) {
        if (counts[i] == 0) continue;
        const auto bySpot = Settlement::settle(RoundOutcome::fromIndex(i), stakes, payouts).returnBySpot();
        for (std::int32_t spot = 0; spot < BET_CHOICES_NUMBER; ++spot) {
            total[spot] += bySpot[spot] * base::Decimal(counts[i]);
        }
    }
    return total;
}

RoundSimulator::RoundSimulator(base::Random& random) : shoe_(random) {
    shoe_.fill();
    startShoe();
}

RoundSimulator::RoundSimulator(base::Random& random,
                               const std::array<std::int64_t, PlayingCard::NUM_FACE_VALUES>& cardsByRank)
    : shoe_(random), fixedCards_(true) {
    shoe_.fillWith(cardsByRank);
}

void RoundSimulator::play(std::int64_t rounds, RoundTally& tally) {
    for (std::int64_t i = 0; i < rounds; ++i) tally.add(playRound().outcome);
}
