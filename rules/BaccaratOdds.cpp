/*
 * Computes exact baccarat odds by counting, with whole numbers, the ways a shoe can yield each
 * round outcome. Every round is treated as an ordered draw of six cards: shorter rounds are
 * multiplied by the ways to fill the unused positions, so all weights share one total, n * (n-1) *
 * ... * (n-5). compute() checks the composition and runs the Enumerator once; the counters and
 * expectedReturn work from its stored counts. Eight decks, 416 cards, give a total of
 * 4,998,398,275,503,360.
 */
#include "rules/BaccaratOdds.h"

#include <algorithm>

namespace {

constexpr std::int32_t RANKS = PlayingCard::NUM_FACE_VALUES;
constexpr std::int32_t SCORES = 10;

// Walks the rounds rank by rank. Cards of the same rank are alike for every
// rule (score and pair), so each rank sequence stands for the product of the
// cards of that rank still in the shoe at each draw. The third cards make no
// pair, so only their score matters: they are walked by score, the ranks of
// one score counted together.
class Enumerator {
public:
    Enumerator(const BaccaratOdds::Composition& cards, std::int64_t cardsInShoe)
        : cardsInShoe_(cardsInShoe), left_(cards) {
        for (std::int32_t rank = 0; rank < RANKS; ++rank) leftByScore_[score(rank)] += cards[rank];
        // Each entry is the product (n - used) ... (n - 5): for 416 cards, four used give 412 *
        // 411 = 169,332, and six used give 1.
        for (std::int32_t used = 0; used <= 6; ++used) {
            std::int64_t ways = 1;
            for (std::int32_t i = used; i < 6; ++i) ways *= cardsInShoe_ - i;
            unused_[used] = ways;
        }
    }

    std::array<std::int64_t, RoundOutcome::COUNT> run() {
        // A rank with no card left adds nothing, so its branches are skipped.
        for (std::int32_t p1 = 0; p1 < RANKS; ++p1) {
            if (left_[p1] == 0) continue;
            // Draws alternate Player, Banker, Player, Banker, and the weight is multiplied by the
            // cards left at each draw: the same rank twice from 32 gives 32 * 31 = 992. Every
            // take() is undone by putBack() before the next rank, or later branches would count
            // from a depleted shoe.
            const std::int64_t w1 = take(p1);
            for (std::int32_t b1 = 0; b1 < RANKS; ++b1) {
                if (left_[b1] == 0) continue;
                const std::int64_t w2 = w1 * take(b1);
                for (std::int32_t p2 = 0; p2 < RANKS; ++p2) {
                    if (left_[p2] == 0) continue;
                    const std::int64_t w3 = w2 * take(p2);
                    for (std::int32_t b2 = 0; b2 < RANKS; ++b2) {
                        if (left_[b2] == 0) continue;
                        const std::int64_t w4 = w3 * take(b2);
                        afterInitialDeal(w4, p1, b1, p2, b2);
                        putBack(b2);
                    }
                    putBack(p2);
                }
                putBack(b1);
            }
            putBack(p1);
        }
        return counts_;
    }

private:
    static std::int32_t score(std::int32_t rank) { return PlayingCard::BACCARAT_SCORES[rank]; }

    std::int64_t take(std::int32_t rank) {
        --leftByScore_[score(rank)];
        // Gives the count before the draw, which is the number of cards that could have been
        // drawn.
        return left_[rank]--;
    }
    void putBack(std::int32_t rank) {
        ++leftByScore_[score(rank)];
        ++left_[rank];
    }
    // Ways to fill the positions a round leaves unused after `used` cards.
    std::int64_t unusedPositions(std::int32_t used) const { return unused_[used]; }

    void afterInitialDeal(std::int64_t weight, std::int32_t p1, std::int32_t b1, std::int32_t p2,
                          std::int32_t b2) {
        RoundOutcome outcome;
        outcome.isPlayerPair = p1 == p2;
        outcome.isBankerPair = b1 == b2;
        const std::int32_t player = (score(p1) + score(p2)) % 10;
        const std::int32_t banker = (score(b1) + score(b2)) % 10;
        outcome.isNaturalWin = HandRules::isNaturalRound(player, banker);
        // A natural ends the round at four cards, so neither side draws.
        if (outcome.isNaturalWin) {
            finish(outcome, player, banker, weight * unusedPositions(4));
            return;
        }
        if (!HandRules::playerDraws(player)) {
            bankerStep(outcome, player, banker, HandRules::PLAYER_STOOD, weight, 4);
            return;
        }
        for (std::int32_t p3 = 0; p3 < SCORES; ++p3) {
            if (leftByScore_[p3] == 0) continue;
            // The Player's card stays out of its score count until bankerStep returns: with 30 of
            // that score left, the weight grows by a factor of 30 and the Banker finds 29.
            const std::int64_t w = weight * leftByScore_[p3]--;
            bankerStep(outcome, (player + p3) % 10, banker, HandRules::thirdCardKey(p3), w, 5);
            ++leftByScore_[p3];
        }
    }

    void bankerStep(RoundOutcome outcome, std::int32_t player, std::int32_t banker, std::int32_t thirdCardValue,
                    std::int64_t weight, std::int32_t used) {
        if (!HandRules::bankerDraws(banker, thirdCardValue)) {
            finish(outcome, player, banker, weight * unusedPositions(used));
            return;
        }
        // Four or five cards are used so far, and the Banker's card makes it five or six.
        const std::int64_t rest = unusedPositions(used + 1);
        for (std::int32_t b3 = 0; b3 < SCORES; ++b3) {
            if (leftByScore_[b3] == 0) continue;
            // Read, not taken: nothing is drawn after the Banker's card.
            finish(outcome, player, (banker + b3) % 10, weight * leftByScore_[b3] * rest);
        }
    }

    void finish(RoundOutcome outcome, std::int32_t player, std::int32_t banker, std::int64_t weight) {
        // The result is part of the index, so it has to be set first.
        outcome.result = HandRules::decide(player, banker);
        counts_[outcome.index()] += weight;
    }

    std::int64_t cardsInShoe_;
    std::array<std::int64_t, RANKS> left_{};
    // Matches the sums of left_ by score through the four initial cards; the third-card steps
    // change only this array.
    std::array<std::int64_t, SCORES> leftByScore_{};
    std::array<std::int64_t, 7> unused_{};
    std::array<std::int64_t, RoundOutcome::COUNT> counts_{};
};

}  // namespace

BaccaratOdds::Composition BaccaratOdds::fullDecks(std::int32_t decks) {
    Composition cards;
    // Each rank gets one card per suit and deck: 4 * 8 = 32 for eight decks.
    cards.fill(static_cast<std::int64_t>(PlayingCard::NUM_SUITS) * decks);
    return cards;
}

std::optional<BaccaratOdds> BaccaratOdds::compute(std::int32_t decks) {
    if (decks < MIN_DECKS || decks > MAX_DECKS) return std::nullopt;
    return compute(fullDecks(decks));
}

std::optional<BaccaratOdds> BaccaratOdds::compute(const Composition& cards) {
    std::int64_t n = 0;
    for (const std::int64_t count : cards) {
        // Checked one by one before adding, so the sum over the ranks stays bounded.
        if (count < 0 || count > MAX_CARDS) return std::nullopt;
        n += count;
    }
    if (n < MIN_CARDS || n > MAX_CARDS) return std::nullopt;
    BaccaratOdds odds;
    odds.cards_ = n;
    // Whole decks are named as such, however they were given.
    const bool wholeDecks = n % 52 == 0 && std::all_of(cards.begin(), cards.end(), [&](std::int64_t count) {
        // 104 cards are two decks only when each rank holds 8, as 8 * 13 = 104; an uneven 104 is
        // not named as decks.
        return count * PlayingCard::NUM_FACE_VALUES == n;
    });
    if (wholeDecks) odds.decks_ = static_cast<std::int32_t>(n / 52);
    odds.counts_ = Enumerator(cards, n).run();
    odds.total_ = 1;
    for (std::int64_t i = 0; i < 6; ++i) odds.total_ *= n - i;
    return odds;
}

// Each outcome has one result, so the counts of the different results share out the total; pairs
// and naturals cut across them.
std::int64_t BaccaratOdds::resultCount(ResultCode result) const {
    std::int64_t sum = 0;
    for (std::int32_t i = 0; i < RoundOutcome::COUNT; ++i) {
        if (RoundOutcome::fromIndex(i).result == result) sum += counts_[i];
    }
    return sum;
}

std::int64_t BaccaratOdds::playerPairCount() const {
    std::int64_t sum = 0;
    for (std::int32_t i = 0; i < RoundOutcome::COUNT; ++i) {
        if (RoundOutcome::fromIndex(i).isPlayerPair) sum += counts_[i];
    }
    return sum;
}

std::int64_t BaccaratOdds::bankerPairCount() const {
    std::int64_t sum = 0;
    for (std::int32_t i = 0; i < RoundOutcome::COUNT; ++i) {
        if (RoundOutcome::fromIndex(i).isBankerPair) sum += counts_[i];
    }
    return sum;
}

std::int64_t BaccaratOdds::naturalCount() const {
    std::int64_t sum = 0;
    for (std::int32_t i = 0; i < RoundOutcome::COUNT; ++i) {
        if (RoundOutcome::fromIndex(i).isNaturalWin) sum += counts_[i];
    }
    return sum;
}

std::array<base::Decimal, BET_CHOICES_NUMBER> BaccaratOdds::expectedReturn(const Stakes& stakes,
                                                                           const TablePayouts& payouts) const {
    std::array<base::Decimal, BET_CHOICES_NUMBER> returned{};
    for (std::int32_t i = 0; i < RoundOutcome::COUNT; ++i) {
        const std::array<base::Decimal, BET_CHOICES_NUMBER> bySpot =
            Settlement::settle(RoundOutcome::fromIndex(i), stakes, payouts).returnBySpot();
        for (std::int32_t spot = 0; spot < BET_CHOICES_NUMBER; ++spot) {
            returned[spot] += bySpot[spot] * base::Decimal(counts_[i]);
        }
    }
    const base::Decimal total(total_);
    for (std::int32_t spot = 0; spot < BET_CHOICES_NUMBER; ++spot) {
        // Dividing by total and stake turns the sum into the mean return per unit staked: 20 back
        // on a stake of 10 in half of the ways gives 1. An empty spot gives 0 and avoids a
        // division by zero.
        returned[spot] = stakes[spot].isZero() ? base::Decimal() : returned[spot] / (total * stakes[spot]);
    }
    return returned;
}
