// A weighted bag of integer items drawn with or without replacement: the shoe
// and the table's small random choices draw from it. Draws go to one
// generator (the process-wide one unless another is given), so a roll is
// decided by a single value r of that generator.
//
// The bag's own order is the order in which items were first added; a drawn
// item keeps its place when reset() puts it back. roll() picks the item at
// which r, reduced modulo the total, runs out when the available items are
// walked in that order; counting trees over that fixed order find the same
// item without the walk.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <unordered_map>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/Random.h"

class RandomSet {
public:
    explicit RandomSet(base::Random& random = base::Random::shared()) : random_(&random) {}

    // When true, a drawn item stays in the bag.
    bool replacement() const { return replacement_; }
    void setReplacement(bool replacement) { replacement_ = replacement; }

    // Puts item into the bag with a positive weight. An item already in the
    // bag (available or drawn), a weight below 1 or a total beyond 32 bits is
    // refused and logged; the answer says whether the item went in.
    bool add(std::int32_t item, std::int32_t weight);
    // add(i, 1) for every i from lowest to highest inclusive.
    void addIntRange(std::int32_t lowest, std::int32_t highest);

    // Draws an item: by weight, or with every available item alike when
    // unweighted. Unless replacement() the item moves to the drawn items. An
    // empty bag gives 0.
    std::int32_t roll(bool unweighted = false) {
        if (count_ == 0) return 0;
        if (dirty_) rebuild();
        const std::uint32_t r = nextRollValue();
        std::uint32_t position;
        if ((unweighted || uniformWeights_) && smallBag_) {
            position = takeFromSmallBag(modCount(r), !replacement_);
            return items_[position];
        }
        if (unweighted || uniformWeights_) {
            position = selectAvailable(modCount(r));
        } else {
            position = selectWeighted(r % static_cast<std::uint32_t>(totalItemWeight_));
        }
        if (!replacement_) usePosition(position);
        return items_[position];
    }

    // Moves an available item to the drawn items; anything else is left alone.
    void use(std::int32_t item);
    // Puts every drawn item back.
    void reset();
    // Empties the bag.
    void clear();
    // reset(), then roll(false) until `count` items are drawn or the bag is
    // empty; the items in the order drawn.
    std::vector<std::int32_t> stream(std::int32_t count);

    // Items available to draw.
    std::int32_t count() const { return count_; }
    std::int32_t remainingCount() const { return count_; }
    std::int32_t usedCount() const { return static_cast<std::int32_t>(items_.size()) - count_; }
    std::int32_t totalItemWeight() const { return totalItemWeight_; }
    std::int32_t totalUsedWeight() const { return totalUsedWeight_; }
    bool contains(std::int32_t item) const;  // available to draw
    bool isUsed(std::int32_t item) const;    // drawn and not yet put back

    // lowest + (r mod (highest - lowest + 1)) for one value r of the
    // process-wide generator (or the one given); both bounds inclusive. An
    // empty range gives lowest.
    static std::int32_t singleInRange(std::int32_t lowest, std::int32_t highest);
    static std::int32_t singleInRange(base::Random& random, std::int32_t lowest, std::int32_t highest);

    // One value of the generator as the bag reads it, uniform from 0 to
    // 2^31 - 2: the top 31 bits of a 64-bit draw, drawn again in the one case
    // in 2^31 that gives 2^31 - 1.
    static std::uint32_t nextValue(base::Random& random) {
        for (;;) {
            const auto r = static_cast<std::uint32_t>(random.nextU64() >> 33);
            if (r != MAX_VALUE) return r;
        }
    }
    static constexpr std::uint32_t MAX_VALUE = 0x7FFFFFFF;

private:
    static constexpr std::uint32_t WORD_BITS = 64;
    static constexpr std::uint32_t NO_SPARE = 0xFFFFFFFF;
    static constexpr std::uint64_t BYTE_ONES = 0x0101010101010101ull;
    // Bags of up to 16 words (1,024 items) take the flat word counts.
    static constexpr std::uint32_t SMALL_BAG_WORDS = 16;
    static constexpr std::int16_t UNREACHABLE = 0x7FFF;

    // The next value for a roll: the values are the top 31 bits and then the
    // low 31 bits of each 64-bit draw of the generator, 2^31 - 1 skipped, so
    // that a roll costs half a draw.
    std::uint32_t nextRollValue() {
        if (spare_ != NO_SPARE) {
            const std::uint32_t r = spare_;
            spare_ = NO_SPARE;
            return r;
        }
        for (;;) {
            const std::uint64_t bits = random_->nextU64();
            const auto top = static_cast<std::uint32_t>(bits >> 33);
            const std::uint32_t low = static_cast<std::uint32_t>(bits) & MAX_VALUE;
            if (top != MAX_VALUE) {
                spare_ = low != MAX_VALUE ? low : NO_SPARE;
                return top;
            }
            if (low != MAX_VALUE) return low;
        }
    }

    bool isAvailable(std::uint32_t position) const {
        return (available_[position / WORD_BITS] >> (position % WORD_BITS) & 1u) != 0;
    }
    // The position of the r-th available item (from 0) in the bag's order:
    // first the word that holds it, then the bit in that word. A small bag
    // keeps the count before each word in a short array that is compared and
    // updated whole; a large one uses a Fenwick tree over the words. Neither
    // branches on the roll, whose every step is as random as the roll itself.
    std::uint32_t selectAvailable(std::uint32_t r) const {
        std::uint32_t word = 0;
        if (smallBag_) {
            // The counts rise word by word, so the words that start at or
            // below r come first; the last of them holds the item.
            word = wordsStartingAtOrBelow(r) - 1;
            r -= static_cast<std::uint32_t>(wordStart_[word]);
        } else {
            for (std::uint32_t step = static_cast<std::uint32_t>(wordTreeSize_) >> 1; step > 0; step >>= 1) {
                const auto below = static_cast<std::uint32_t>(wordTree_[word + step]);
                const std::uint32_t take = 0u - static_cast<std::uint32_t>(below <= r);
                word += step & take;
                r -= below & take;
            }
        }
        return word * WORD_BITS + selectInWord(available_[word], byteSums_[word], r);
    }
    // The position at which r runs out when the weights are taken in order.
    std::uint32_t selectWeighted(std::uint32_t r) const {
        std::uint32_t position = 0;
        for (std::uint32_t step = static_cast<std::uint32_t>(weightTreeSize_) >> 1; step > 0; step >>= 1) {
            const auto below = static_cast<std::uint32_t>(weightTree_[position + step]);
            const std::uint32_t take = 0u - static_cast<std::uint32_t>(below <= r);
            position += step & take;
            r -= below & take;
        }
        return position;
    }
    void usePosition(std::uint32_t position) {
        const std::uint32_t word = position / WORD_BITS;
        if (smallBag_) {
            removeFromWordStarts(word);
        } else {
            const auto size = static_cast<std::uint32_t>(wordTreeSize_);
            for (std::uint32_t i = word + 1; i <= size; i += i & (0u - i)) --wordTree_[i];
        }
        removeFromWord(position);
    }
    // Everything but the word counts that drawing the item at position changes.
    void removeFromWord(std::uint32_t position) {
        const std::uint32_t word = position / WORD_BITS;
        available_[word] &= ~(std::uint64_t{1} << (position % WORD_BITS));
        byteSums_[word] -= BYTE_ONES << (8 * (position % WORD_BITS / 8));
        std::int32_t weight = 1;
        if (!uniformWeights_) {
            weight = weights_[position];
            const auto size = static_cast<std::uint32_t>(weightTreeSize_);
            for (std::uint32_t i = position + 1; i <= size; i += i & (0u - i)) weightTree_[i] -= weight;
        }
        --count_;
        totalItemWeight_ -= weight;
        totalUsedWeight_ += weight;
    }
    // r mod count_ by a multiplication with 1 / count_, kept for every count a
    // small bag can have (a division would be the slowest step of a roll).
    std::uint32_t modCount(std::uint32_t r) const {
        if (!smallBag_) return r % static_cast<std::uint32_t>(count_);
        __extension__ using U128 = unsigned __int128;
        const std::uint64_t low = inverseCounts_[static_cast<std::size_t>(count_)] * r;
        return static_cast<std::uint32_t>((static_cast<U128>(low) * static_cast<std::uint32_t>(count_)) >> 64);
    }

#if defined(__SSE2__)
    // selectAvailable() and usePosition() for a small bag in one: the words
    // that start above r are the ones whose counts drop when the item goes,
    // so one comparison serves both.
    std::uint32_t takeFromSmallBag(std::uint32_t r, bool remove) {
        __m128i* starts = reinterpret_cast<__m128i*>(wordStart_.data());
        const __m128i* inUse = reinterpret_cast<const __m128i*>(wordsInUse_.data());
        const __m128i limit = _mm_set1_epi16(static_cast<std::int16_t>(r));
        const __m128i low = _mm_load_si128(starts);
        const __m128i high = _mm_load_si128(starts + 1);
        const __m128i lowAbove = _mm_cmpgt_epi16(low, limit);
        const __m128i highAbove = _mm_cmpgt_epi16(high, limit);
        const auto above = static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm_movemask_epi8(lowAbove)) |
                                                      static_cast<std::uint32_t>(_mm_movemask_epi8(highAbove)) << 16);
        const std::uint32_t word = static_cast<std::uint32_t>(std::countr_zero(above | std::uint64_t{1} << 32)) / 2 - 1;
        // The start of that word is the largest start at or below r; taking it
        // from the registers spares waiting for the stores of the last roll.
        __m128i below = _mm_max_epi16(_mm_andnot_si128(lowAbove, low), _mm_andnot_si128(highAbove, high));
        below = _mm_max_epi16(below, _mm_shuffle_epi32(below, _MM_SHUFFLE(1, 0, 3, 2)));
        below = _mm_max_epi16(below, _mm_shuffle_epi32(below, _MM_SHUFFLE(2, 3, 0, 1)));
        below = _mm_max_epi16(below, _mm_srli_epi32(below, 16));
        r -= static_cast<std::uint32_t>(_mm_cvtsi128_si32(below) & 0xFFFF);
        const std::uint32_t position = word * WORD_BITS + selectInWord(available_[word], byteSums_[word], r);
        if (remove) {
            // The lanes are -1 where a count drops.
            _mm_store_si128(starts, _mm_add_epi16(low, _mm_and_si128(lowAbove, _mm_load_si128(inUse))));
            _mm_store_si128(starts + 1, _mm_add_epi16(high, _mm_and_si128(highAbove, _mm_load_si128(inUse + 1))));
            removeFromWord(position);
        }
        return position;
    }
    std::uint32_t wordsStartingAtOrBelow(std::uint32_t r) const {
        const __m128i limit = _mm_set1_epi16(static_cast<std::int16_t>(r));
        const __m128i* starts = reinterpret_cast<const __m128i*>(wordStart_.data());
        const auto above = static_cast<std::uint64_t>(
            static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpgt_epi16(_mm_load_si128(starts), limit))) |
            static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpgt_epi16(_mm_load_si128(starts + 1), limit)))
                << 16);
        return static_cast<std::uint32_t>(std::countr_zero(above | std::uint64_t{1} << 32)) / 2;
    }
    // Every word after `word` that holds items starts one item earlier.
    void removeFromWordStarts(std::uint32_t word) {
        __m128i* starts = reinterpret_cast<__m128i*>(wordStart_.data());
        const __m128i after = _mm_set1_epi16(static_cast<std::int16_t>(word));
        const __m128i low = _mm_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7);
        const __m128i high = _mm_setr_epi16(8, 9, 10, 11, 12, 13, 14, 15);
        const __m128i* inUse = reinterpret_cast<const __m128i*>(wordsInUse_.data());
        // The lanes are -1 where a count drops.
        _mm_store_si128(starts, _mm_add_epi16(_mm_load_si128(starts),
                                              _mm_and_si128(_mm_cmpgt_epi16(low, after), _mm_load_si128(inUse))));
        _mm_store_si128(starts + 1,
                        _mm_add_epi16(_mm_load_si128(starts + 1),
                                      _mm_and_si128(_mm_cmpgt_epi16(high, after), _mm_load_si128(inUse + 1))));
    }
#else
    std::uint32_t takeFromSmallBag(std::uint32_t r, bool remove) {
        const std::uint32_t position = selectAvailable(r);
        if (remove) usePosition(position);
        return position;
    }
    std::uint32_t wordsStartingAtOrBelow(std::uint32_t r) const {
        std::uint32_t words = 0;
        for (const std::int16_t start : wordStart_) words += static_cast<std::uint32_t>(start <= static_cast<std::int32_t>(r));
        return words;
    }
    void removeFromWordStarts(std::uint32_t word) {
        for (std::uint32_t k = word + 1; k < wordCount_; ++k) --wordStart_[k];
    }
#endif

    // The index of the r-th set bit (from 0) of a word that has more than r,
    // given its running byte counts (byte i holds the set bits of bytes 0..i).
    static std::uint32_t selectInWord(std::uint64_t word, std::uint64_t sums, std::uint32_t r) {
        constexpr std::uint64_t HIGHS = 0x8080808080808080ull;
        // Bytes whose running count is at most r lie wholly before the bit
        // sought; the counts are at most 64, so no byte borrows from the next.
        const std::uint64_t atMost = ((r * BYTE_ONES | HIGHS) - sums) & HIGHS;
        const auto byte = static_cast<std::uint32_t>(((atMost >> 7) * BYTE_ONES) >> 56);
        const auto before = static_cast<std::uint32_t>(((sums << 8) >> (8 * byte)) & 0xFF);
        const auto bits = static_cast<std::uint8_t>(word >> (8 * byte));
        return 8 * byte + SELECT_IN_BYTE[r - before][bits];
    }
    // The running byte counts of a word, as selectInWord() reads them.
    static std::uint64_t byteSumsOf(std::uint64_t word) {
        std::uint64_t s = word - ((word >> 1) & 0x5555555555555555ull);
        s = (s & 0x3333333333333333ull) + ((s >> 2) & 0x3333333333333333ull);
        s = (s + (s >> 4)) & 0x0F0F0F0F0F0F0F0Full;
        return s * BYTE_ONES;
    }
    // SELECT_IN_BYTE[k][b]: the index of the k-th set bit of byte b (8 if none).
    static const std::array<std::array<std::uint8_t, 256>, 8> SELECT_IN_BYTE;
    void rebuild();

    base::Random* random_;
    std::uint32_t spare_ = NO_SPARE;
    bool replacement_ = false;

    // By position in the bag's order: the item, its weight, and whether it is
    // available (one bit per position, 64 positions to a word).
    std::vector<std::int32_t> items_;
    std::vector<std::int32_t> weights_;
    std::vector<std::uint64_t> available_;
    // Per word, the running counts of its available items byte by byte.
    std::vector<std::uint64_t> byteSums_;
    std::unordered_map<std::int32_t, std::uint32_t> positionOf_;

    // Small bags: available items in the words before each word, and
    // UNREACHABLE past the last word.
    bool smallBag_ = true;
    std::uint32_t wordCount_ = 0;
    alignas(16) std::array<std::int16_t, SMALL_BAG_WORDS> wordStart_{};
    // 2^64 / n rounded up, for every count n of a small bag (index 0 unused).
    static const std::array<std::uint64_t, SMALL_BAG_WORDS * WORD_BITS + 1> inverseCounts_;
    // All ones in the lanes of the words that hold items.
    alignas(16) std::array<std::int16_t, SMALL_BAG_WORDS> wordsInUse_{};
    // Fenwick trees, 1-based and padded to a power of two: available items per
    // word (large bags), and (only when some weight is not 1) available weight
    // per position.
    std::vector<std::int32_t> wordTree_;
    std::int32_t wordTreeSize_ = 0;
    std::vector<std::int32_t> weightTree_;
    std::int32_t weightTreeSize_ = 0;
    bool uniformWeights_ = true;
    bool dirty_ = false;

    std::int32_t count_ = 0;
    std::int32_t totalItemWeight_ = 0;
    std::int32_t totalUsedWeight_ = 0;
};
