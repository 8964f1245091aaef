// Plays rounds the table's way without a scene, for the simulator and the
// benchmarks: a shoe filled and burned, the reshuffle rule before every
// round, the drawing rules, and a tally of the outcomes.
#pragma once

#include <array>
#include <cstdint>

#include "base/Decimal.h"
#include "rules/HandRules.h"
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
    DealtRound playRound() {
        if (fixedCards_) {
            shoe_.putEveryCardBack();
            ++shoesStarted_;
        } else if (shoe_.needsReshuffle()) {
            shoe_.reshuffleIfLow();
            startShoe();
        }
        return HandRules::dealRound([this] { return shoe_.draw(); });
    }
    // Plays `rounds` rounds into the tally.
    void play(std::int64_t rounds, RoundTally& tally);

    const Shoe& shoe() const { return shoe_; }
    // Shoes started so far, the first one included (with fixed cards, one a round).
    std::int64_t shoesStarted() const { return shoesStarted_; }

private:
    void startShoe() {
        shoe_.burnQuick();
        ++shoesStarted_;
    }

    Shoe shoe_;
    std::int64_t shoesStarted_ = 0;
    bool fixedCards_ = false;
};
