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
// A round with both pairs counts here and in bankerPairCount().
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

namespace {

// The Banker's rule after no natural as one mask of the totals it draws on,
// for each score of the Player's third card (0 to 9) and for a Player who
// stood (10): bit t set when the Banker draws on t.
constexpr std::uint32_t STOOD = 10;
constexpr std::array<std::uint32_t, 11> BANKER_DRAWS_ON = [] {
    std::array<std::uint32_t, 11> masks{};
    for (std::uint32_t third = 0; third <= STOOD; ++third) {
        const std::int32_t key = third == STOOD ? HandRules::PLAYER_STOOD
                                                : HandRules::thirdCardKey(static_cast<std::int32_t>(third));
        for (std::int32_t total = 0; total < 10; ++total) {
            if (HandRules::bankerDraws(total, key)) masks[third] |= 1u << total;
        }
    }
    return masks;
}();

// A total plus one card's score, modulo 10 (both are below 10).
constexpr std::uint32_t addScore(std::uint32_t total, std::uint32_t score) {
    const std::uint32_t sum = total + score;
    return sum >= 10 ? sum - 10 : sum;
}

// The outcome's index with no natural and no pair, by the two final totals.
constexpr auto OUTCOME_BASE = [] {
    std::array<std::array<std::int32_t, 10>, 10> base{};
    for (std::int32_t player = 0; player < 10; ++player) {
        for (std::int32_t banker = 0; banker < 10; ++banker) {
            base[player][banker] = RoundOutcome{HandRules::decide(player, banker), false, false, false}.index();
        }
    }
    return base;
}();

}  // namespace

RoundSimulator::RoundSimulator(base::Random& random) : random_(&random) {
    std::vector<std::int32_t> cards(static_cast<std::size_t>(Shoe::NUM_CARDS));
    for (std::int32_t card = 0; card < Shoe::NUM_CARDS; ++card) cards[static_cast<std::size_t>(card)] = card;
    fillWords(cards);
    burn();
}

RoundSimulator::RoundSimulator(base::Random& random,
                               const std::array<std::int64_t, PlayingCard::NUM_FACE_VALUES>& cardsByRank)
    : random_(&random), fixedCards_(true) {
    // The k-th card of face value r is the index r + 13k, in the order the table's shoe fills them.
    std::vector<std::int32_t> cards;
    std::int64_t most = 0;
    for (const std::int64_t count : cardsByRank) most = count > most ? count : most;
    for (std::int64_t k = 0; k < most; ++k) {
        for (std::int32_t rank = 0; rank < PlayingCard::NUM_FACE_VALUES; ++rank) {
            if (k < cardsByRank[rank]) cards.push_back(static_cast<std::int32_t>(rank + k * PlayingCard::NUM_FACE_VALUES));
        }
    }
    fillWords(cards);
}

void RoundSimulator::fillWords(const std::vector<std::int32_t>& cards) {
    words_.clear();
    for (const std::int32_t card : cards) words_.push_back(cardWord(card));
    left_ = static_cast<std::uint32_t>(words_.size());
    inverses_.assign(words_.size() + 1, 0);
    for (std::size_t n = 1; n < inverses_.size(); ++n) inverses_[n] = ~std::uint64_t{0} / n + 1;
}

void RoundSimulator::refill(std::uint32_t atLeast) {
    std::uint32_t waiting = 0;
    while (valueAt_ < valueEnd_) values_[waiting++] = values_[valueAt_++];
    valueAt_ = 0;
    valueEnd_ = waiting;
    while (valueEnd_ < atLeast) readGenerator();
}

void RoundSimulator::burn() {
    const std::uint32_t first = draw();
    const std::int32_t count = Shoe::burnCount(static_cast<std::int32_t>(first >> 8));
    for (std::int32_t i = 0; i < count; ++i) draw();
    ++shoesStarted_;
}

DealtRound RoundSimulator::playRound() {
    startRound();
    return HandRules::dealRound([this] { return static_cast<std::int32_t>(draw() >> 8); });
}

namespace {

// The state a run of rounds works on, held in locals so that the compiler
// keeps it in registers: a store of a card word could otherwise be the count
// of cards left, and every draw would read the count again.
struct Dealer {
    std::uint32_t* words;
    const std::uint64_t* inverses;
    std::uint32_t* values;
    std::uint32_t left;
    std::uint32_t at;

    std::uint32_t placeOf(std::uint32_t r) const {
        __extension__ using U128 = unsigned __int128;
        const std::uint64_t low = inverses[left] * r;
        return static_cast<std::uint32_t>((static_cast<U128>(low) * left) >> 64);
    }
    std::uint32_t take() {
        const std::uint32_t place = placeOf(values[at++]);
        const std::uint32_t last = --left;
        const std::uint32_t word = words[place];
        words[place] = words[last];
        words[last] = word;
        return word;
    }
    // take() when `really`; otherwise the same reads and no change.
    std::uint32_t takeIf(bool really) {
        const std::uint32_t place = placeOf(values[at]);
        const std::uint32_t last = left - 1;
        const std::uint32_t word = words[place];
        const std::uint32_t other = words[last];
        const std::uint32_t swap = (word ^ other) & (0u - static_cast<std::uint32_t>(really));
        words[place] = word ^ swap;
        words[last] = other ^ swap;
        at += really ? 1 : 0;
        left -= really ? 1 : 0;
        return word;
    }

    // One round, its values waiting: the index of its outcome.
    std::int32_t playOutcome() {
        constexpr auto scoreOf = [](std::uint32_t word) { return word & 15; };
        constexpr auto samePair = [](std::uint32_t a, std::uint32_t b) { return ((a ^ b) & 0xF0) == 0; };
        const std::uint32_t p1 = take(), b1 = take(), p2 = take(), b2 = take();
        std::uint32_t player = addScore(scoreOf(p1), scoreOf(p2));
        std::uint32_t banker = addScore(scoreOf(b1), scoreOf(b2));
        const bool playerPair = samePair(p1, p2);
        const bool bankerPair = samePair(b1, b2);
        const bool natural = (player >= 8) | (banker >= 8);
        // The third cards are read whether they are drawn or not, and kept only
        // when they are: the deal's path depends on the cards and a guess of it
        // would be wrong about every other round.
        const bool playerDraws = !natural & (player <= 5);
        const std::uint32_t playerThird = scoreOf(takeIf(playerDraws));
        const std::uint32_t playerMask = 0u - static_cast<std::uint32_t>(playerDraws);
        // A card not drawn adds 0, and the Banker's rule reads "stood".
        player = addScore(player, playerThird & playerMask);
        const std::uint32_t rule = BANKER_DRAWS_ON[STOOD ^ ((STOOD ^ playerThird) & playerMask)];
        const bool bankerDraws = !natural & (((rule >> banker) & 1) != 0);
        const std::uint32_t bankerThird = scoreOf(takeIf(bankerDraws));
        banker = addScore(banker, bankerThird & (0u - static_cast<std::uint32_t>(bankerDraws)));
        return OUTCOME_BASE[player][banker] + (playerPair ? 2 : 0) + (bankerPair ? 1 : 0) + (natural ? 4 : 0);
    }
};

}  // namespace

std::uint32_t RoundSimulator::readValuesAhead(std::uint32_t at, std::uint32_t end) {
    std::uint32_t waiting = 0;
    while (at < end) values_[waiting++] = values_[at++];
    base::Random random = *random_;  // in registers while it runs
    while (waiting < VALUES - 2) {
        const std::uint64_t bits = random.nextU64();
        const auto top = static_cast<std::uint32_t>(bits >> 33);
        const std::uint32_t low = static_cast<std::uint32_t>(bits) & RandomSet::MAX_VALUE;
        values_[waiting] = top;
        waiting += top != NO_VALUE ? 1 : 0;
        values_[waiting] = low;
        waiting += low != NO_VALUE ? 1 : 0;
    }
    *random_ = random;
    return waiting;
}

void RoundSimulator::play(std::int64_t rounds, RoundTally& tally) {
    Dealer dealer{words_.data(), inverses_.data(), values_.data(), left_, valueAt_};
    std::uint32_t end = valueEnd_;
    const auto size = static_cast<std::uint32_t>(words_.size());
    std::array<std::int64_t, RoundOutcome::COUNT> counts = tally.counts;
    for (std::int64_t i = 0; i < rounds; ++i) {
        if (end - dealer.at < VALUES_PER_ROUND) {
            end = readValuesAhead(dealer.at, end);
            dealer.at = 0;
        }
        if (fixedCards_) {
            dealer.left = size;
            ++shoesStarted_;
        } else if (dealer.left <= static_cast<std::uint32_t>(Shoe::RESHUFFLE_AT_OR_BELOW)) {
            // The burn: the first card and as many more as it says.
            dealer.left = size;
            const std::int32_t count = Shoe::burnCount(static_cast<std::int32_t>(dealer.take() >> 8));
            for (std::int32_t burned = 0; burned < count; ++burned) dealer.take();
            ++shoesStarted_;
        }
        ++counts[static_cast<std::size_t>(dealer.playOutcome())];
    }
    tally.counts = counts;
    tally.rounds += rounds;
    left_ = dealer.left;
    valueAt_ = dealer.at;
    valueEnd_ = end;
}
