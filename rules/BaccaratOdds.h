// Exact odds of one round dealt from a shoe (full decks, or any cards left in it),
// by enumerating every ordered sequence of the six cards a round can take, and
// the exact return of each spot under the table's own settlement. For the odds
// window and the simulator.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "base/Decimal.h"
#include "rules/HandRules.h"
#include "rules/Settlement.h"

class BaccaratOdds {
public:
    // Above 24 decks (1248 cards) the count of six-card sequences no longer fits in 63 bits.
    static constexpr std::int32_t MIN_DECKS = 1;
    static constexpr std::int32_t MAX_DECKS = 24;
    static constexpr std::int64_t MIN_CARDS = 6;
    static constexpr std::int64_t MAX_CARDS = 52 * MAX_DECKS;

    // Cards left of each rank, by face value (0 ace … 12 king); suits do not matter to any rule.
    using Composition = std::array<std::int64_t, PlayingCard::NUM_FACE_VALUES>;
    static Composition fullDecks(std::int32_t decks);

    // Nothing when decks is outside MIN_DECKS..MAX_DECKS.
    static std::optional<BaccaratOdds> compute(std::int32_t decks);
    // Nothing when a count is negative or the cards number fewer than MIN_CARDS or more
    // than MAX_CARDS.
    static std::optional<BaccaratOdds> compute(const Composition& cards);

    // The full decks the odds were computed for; 0 for any other composition.
    std::int32_t decks() const { return decks_; }
    std::int64_t cards() const { return cards_; }
    // Ordered six-card sequences from the shoe's N cards: N × (N − 1) × … × (N − 5).
    // A round that takes four or five cards counts once for every way the
    // remaining positions can be filled, so all counts share this total.
    std::int64_t total() const { return total_; }
    // Sequences that give this outcome (RoundOutcome::index()).
    std::int64_t count(const RoundOutcome& outcome) const { return counts_[outcome.index()]; }
    std::int64_t resultCount(ResultCode result) const;
    std::int64_t playerPairCount() const;
    std::int64_t bankerPairCount() const;
    std::int64_t naturalCount() const;

    double probability(std::int64_t count) const {
        return static_cast<double>(count) / static_cast<double>(total_);
    }

    // The expected amount returned per credit staked on each spot, the stake
    // included, when the stakes are placed together and settled by
    // Settlement::settle with these payouts. A spot with no stake gives 0.
    std::array<base::Decimal, BET_CHOICES_NUMBER> expectedReturn(const Stakes& stakes,
                                                                 const TablePayouts& payouts = {}) const;

private:
    std::int32_t decks_ = 0;
    std::int64_t cards_ = 0;
    std::int64_t total_ = 0;
    std::array<std::int64_t, RoundOutcome::COUNT> counts_{};
};
