// A weighted bag of integer items drawn with or without replacement: the shoe
// and the table's small random choices draw from it. Draws go to one
// generator (the process-wide one unless another is given), so a roll is
// decided by a single value r of that generator.
//
// The bag keeps its items in one array, the available ones first. Its own
// order is the order of that array: an item goes in at the end of the
// available ones, and a drawn item trades places with the last available one,
// so the available items stay together and reset() needs no work. roll()
// picks the item at which r, reduced modulo the total, runs out when the
// available items are walked in that order: with every weight 1 that is the
// item at index r, found without a walk.
#pragma once

#include <array>
#include <cstdint>
#include <unordered_set>
#include <vector>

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
        const std::uint32_t r = nextRollValue();
        const std::uint32_t position = unweighted || uniformWeights_
                                           ? modCount(r)
                                           : selectWeighted(r % static_cast<std::uint32_t>(totalItemWeight()));
        const std::int32_t item = order_[position].item;
        if (!replacement_) moveToDrawn(position);
        return item;
    }

    // Moves an available item to the drawn items; anything else is left alone.
    void use(std::int32_t item);
    // Puts every drawn item back, where it lies in the bag's order.
    void reset();
    // Empties the bag.
    void clear();
    // reset(), then roll(false) until `count` items are drawn or the bag is
    // empty; the items in the order drawn.
    std::vector<std::int32_t> stream(std::int32_t count);

    // Items available to draw.
    std::int32_t count() const { return count_; }
    std::int32_t remainingCount() const { return count_; }
    std::int32_t usedCount() const { return static_cast<std::int32_t>(order_.size()) - count_; }
    std::int32_t totalItemWeight() const { return uniformWeights_ ? count_ : availableWeight_; }
    std::int32_t totalUsedWeight() const { return uniformWeights_ ? usedCount() : allWeight_ - availableWeight_; }
    bool contains(std::int32_t item) const;  // available to draw
    bool isUsed(std::int32_t item) const;    // drawn and not yet put back
    // The available items in the bag's order.
    std::vector<std::int32_t> availableItems() const;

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
    static constexpr std::uint32_t NO_SPARE = 0xFFFFFFFF;
    // Counts up to this reduce r by a multiplication instead of a division.
    static constexpr std::size_t FAST_MOD_COUNTS = 1024;

    struct Entry {
        std::int32_t item = 0;
        std::int32_t weight = 1;
    };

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
    // r mod count_ by a multiplication with 1 / count_, kept for the counts a
    // shoe can have (a division would be the slowest step of a roll).
    std::uint32_t modCount(std::uint32_t r) const {
        const auto n = static_cast<std::uint32_t>(count_);
        if (n > FAST_MOD_COUNTS) return r % n;
        __extension__ using U128 = unsigned __int128;
        const std::uint64_t low = inverseCounts_[n] * r;
        return static_cast<std::uint32_t>((static_cast<U128>(low) * n) >> 64);
    }
    // The position at which r runs out when the available weights are walked in order.
    std::uint32_t selectWeighted(std::uint32_t r) const;
    // The available item at `position` trades places with the last available one,
    // which then ends the available items.
    void moveToDrawn(std::uint32_t position) {
        Entry* entries = order_.data();
        const auto last = static_cast<std::uint32_t>(--count_);
        const Entry drawn = entries[position];
        entries[position] = entries[last];
        entries[last] = drawn;
        if (!uniformWeights_) availableWeight_ -= drawn.weight;
    }
    // The position of an item in the bag, or -1 when it is not in it (a walk:
    // only the rare questions about one item need it).
    std::int64_t positionOf(std::int32_t item) const;

    base::Random* random_;
    std::uint32_t spare_ = NO_SPARE;
    bool replacement_ = false;

    // The items in the bag's order: positions below count_ are available.
    std::vector<Entry> order_;
    std::unordered_set<std::int32_t> members_;
    bool uniformWeights_ = true;

    std::int32_t count_ = 0;
    // The weights of every item and of the available ones, kept once some weight is not 1.
    std::int32_t allWeight_ = 0;
    std::int32_t availableWeight_ = 0;

    // 2^64 / n rounded up, for every count n up to FAST_MOD_COUNTS (index 0 unused).
    static const std::array<std::uint64_t, FAST_MOD_COUNTS + 1> inverseCounts_;
};
