// Plays rounds the table's way without a scene, for the simulator and the
// benchmarks: a shoe filled and burned, the reshuffle rule before every
// round, the drawing rules, and a tally of the outcomes.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "base/Decimal.h"
#include "rules/HandRules.h"
#include "rules/RandomSet.h"
#include "rules/Settlement.h"
#include "rules/Shoe.h"

// How often each outcome came up. A round's settlement depends on its outcome
// and the stakes alone, so the returns of many rounds are the settlement of
// each outcome times its count.
struct RoundTally {
    std::array<std::int64_t, RoundOutcome::COUNT> counts{};
    std::int64_t rounds = 0;

    void add(const RoundOutcome& outcome) {
        ++counts[outcome.index()];
        ++rounds;
    }
    RoundTally& operator+=(const RoundTally& other);

    std::int64_t resultCount(ResultCode result) const;
    std::int64_t playerPairCount() const;
    std::int64_t bankerPairCount() const;
    std::int64_t naturalCount() const;

    // Credits returned on each spot over all the rounds, every round settled
    // by Settlement::settle with these stakes and payouts.
    std::array<base::Decimal, BET_CHOICES_NUMBER> returned(const Stakes& stakes,
                                                           const TablePayouts& payouts = {}) const;
};

// The simulator's own shoe: the table's shoe (Shoe, RandomSet) drawn the same
// way value for value, so a seed deals the same cards, but with each card kept
// as one word that already holds its face value and score, and a run of rounds
// dealt without a branch on the cards.
//
// The bag's order is the table's: the cards left first, a drawn card trading
// places with the last card left, every card put back where it lies. Each draw
// reads the next value r of the generator as RandomSet reads it (the top 31
// bits, then the low 31 bits, of each 64-bit value, 2^31 - 1 skipped) and takes
// the card at r mod the cards left.
class RoundSimulator {
public:
    // The shoe draws from `random`; it is filled and burned at once.
    explicit RoundSimulator(base::Random& random);
    // Every round is dealt from a fresh shuffle of exactly these cards,
    // counted by face value, with no burn: what the exact odds of a shoe with
    // those cards left describe. At least six cards, so a round never runs dry.
    RoundSimulator(base::Random& random, const std::array<std::int64_t, PlayingCard::NUM_FACE_VALUES>& cardsByRank);

    // Plays one round: reshuffles and burns first when the shoe is low; with
    // fixed cards, puts every card back first (the bag's reset costs nothing).
    // It reads no value of the generator before it needs it.
    DealtRound playRound();
    // Plays `rounds` rounds into the tally. It reads the generator ahead, in
    // batches, so a generator shared with other code gives that code other
    // values than playRound() would leave it; the rounds are the same.
    void play(std::int64_t rounds, RoundTally& tally);

    // The cards left in the shoe.
    std::int32_t cardsLeft() const { return static_cast<std::int32_t>(left_); }
    // Shoes started so far, the first one included (with fixed cards, one a round).
    std::int64_t shoesStarted() const { return shoesStarted_; }

private:
    // A card's word: its index in the shoe from bit 8, its face value in bits
    // 4 to 7, its score in bits 0 to 3.
    static constexpr std::uint32_t cardWord(std::int32_t card) {
        return static_cast<std::uint32_t>(card) << 8 |
               static_cast<std::uint32_t>(PlayingCard::faceValueOf(card)) << 4 |
               static_cast<std::uint32_t>(PlayingCard::scoreOf(card));
    }

    static constexpr std::uint32_t NO_VALUE = RandomSet::MAX_VALUE;
    static constexpr std::uint32_t VALUES = 128;
    // A round with its reshuffle and burn reads at most 1 + 10 + 6 values.
    static constexpr std::uint32_t VALUES_PER_ROUND = 17;

    void fillWords(const std::vector<std::int32_t>& cards);
    // The values of the next 64-bit value of the generator, appended.
    void readGenerator() {
        const std::uint64_t bits = random_->nextU64();
        const auto top = static_cast<std::uint32_t>(bits >> 33);
        const std::uint32_t low = static_cast<std::uint32_t>(bits) & RandomSet::MAX_VALUE;
        values_[valueEnd_] = top;
        valueEnd_ += top != NO_VALUE ? 1 : 0;
        values_[valueEnd_] = low;
        valueEnd_ += low != NO_VALUE ? 1 : 0;
    }
    // Moves the values not used yet to the front and reads the generator until
    // at least `atLeast` of them wait (at most VALUES - 2).
    void refill(std::uint32_t atLeast);
    // For a run of rounds: the values from `at` to `end` moved to the front and
    // the generator read until the values nearly fill their room; gives the new end.
    // Not inlined, so that the generator's state takes no registers in the run's loop.
    [[gnu::noinline]] std::uint32_t readValuesAhead(std::uint32_t at, std::uint32_t end);

    // r mod the cards left by a multiplication with 1 / cards left.
    std::uint32_t placeOf(std::uint32_t r) const {
        __extension__ using U128 = unsigned __int128;
        const std::uint64_t low = inverses_[left_] * r;
        return static_cast<std::uint32_t>((static_cast<U128>(low) * left_) >> 64);
    }
    // Takes the card at the place the next value names, reading the generator
    // when no value waits.
    std::uint32_t draw() {
        if (valueAt_ == valueEnd_) refill(1);
        return take();
    }
    // draw() when the value is known to wait.
    std::uint32_t take() {
        const std::uint32_t place = placeOf(values_[valueAt_++]);
        const std::uint32_t last = --left_;
        const std::uint32_t word = words_[place];
        words_[place] = words_[last];
        words_[last] = word;
        return word;
    }
    // The reshuffle rule and the burn before a round, or with fixed cards every card back.
    void startRound() {
        if (fixedCards_) {
            left_ = static_cast<std::uint32_t>(words_.size());
            ++shoesStarted_;
        } else if (left_ <= static_cast<std::uint32_t>(Shoe::RESHUFFLE_AT_OR_BELOW)) {
            left_ = static_cast<std::uint32_t>(words_.size());
            burn();
        }
    }
    void burn();

    base::Random* random_;
    // The card words in the bag's order; the first left_ are the cards left.
    std::vector<std::uint32_t> words_;
    std::uint32_t left_ = 0;
    // 2^64 / n rounded up for every count n of cards left (index 0 unused).
    std::vector<std::uint64_t> inverses_;
    // Values of the generator read and not yet used: from valueAt_ to valueEnd_.
    std::array<std::uint32_t, VALUES> values_{};
    std::uint32_t valueAt_ = 0;
    std::uint32_t valueEnd_ = 0;
    std::int64_t shoesStarted_ = 0;
    bool fixedCards_ = false;
};
