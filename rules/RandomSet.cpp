/*
 * Fills, empties and queries the bag, and does the weighted half of a draw. order_ holds each item
 * once with its weight, members_ holds the same items for a quick duplicate check, and count_
 * splits order_ into available and drawn. add() is the way in for new items, so its checks guard
 * both containers. While uniformWeights_ is true the two weight sums stay 0 and totals come from
 * count_.
 */
#include "rules/RandomSet.h"

#include <limits>
#include <utility>
#include <string>

#include "base/Log.h"

// With M = 2^64 / n rounded up, (M × r mod 2^64) × n / 2^64 is r mod n for
// every 32-bit r and n.
const std::array<std::uint64_t, RandomSet::FAST_MOD_COUNTS + 1> RandomSet::inverseCounts_ = [] {
    std::array<std::uint64_t, FAST_MOD_COUNTS + 1> inverses{};
    // Dividing 2^64 - 1 and adding 1 rounds 2^64 / n up within 64 bits. For n = 1 the sum wraps to
    // 0, which still gives r mod 1 = 0.
    for (std::size_t n = 1; n < inverses.size(); ++n) inverses[n] = ~std::uint64_t{0} / n + 1;
    return inverses;
}();

bool RandomSet::add(std::int32_t item, std::int32_t weight) {
    if (weight < 1) {
        base::Log::warning("RandomSet :: weight " + std::to_string(weight) + " of item " + std::to_string(item) +
                           " is not positive");
        return false;
    }
    if (members_.count(item) != 0) {
        base::Log::warning("RandomSet :: item " + std::to_string(item) + " is already in the bag");
        return false;
    }
    // Drawn items count too, since reset() brings them back.
    const std::int64_t all = uniformWeights_ ? static_cast<std::int64_t>(order_.size()) : allWeight_;
    if (all + weight > std::numeric_limits<std::int32_t>::max()) {
        base::Log::warning("RandomSet :: item " + std::to_string(item) + " would take the total weight past 32 bits");
        return false;
    }
    if (weight != 1 && uniformWeights_) {
        // From now on the weights are counted as they change.
        uniformWeights_ = false;
        // The new item is not in order_ yet, so these sums cover the old items at weight 1 each.
        // With 5 items, 2 of them drawn, adding weight 4 gives 5 and 3 here, then 9 and 7 below.
        allWeight_ = static_cast<std::int32_t>(order_.size());
        availableWeight_ = count_;
    }
    members_.insert(item);
    order_.push_back(Entry{item, weight});
    // The new item ends the available ones: it trades places with the first drawn item.
    std::swap(order_.back(), order_[static_cast<std::size_t>(count_)]);
    ++count_;
    if (!uniformWeights_) {
        allWeight_ += weight;
        availableWeight_ += weight;
    }
    return true;
}

void RandomSet::addIntRange(std::int32_t lowest, std::int32_t highest) {
    if (highest >= lowest) {
        const std::size_t more = static_cast<std::size_t>(static_cast<std::int64_t>(highest) - lowest) + 1;
        order_.reserve(order_.size() + more);
        members_.reserve(members_.size() + more);
    }
    // The 64-bit counter can step past the largest 32-bit value and end the loop.
    for (std::int64_t i = lowest; i <= highest; ++i) add(static_cast<std::int32_t>(i), 1);
}

std::int64_t RandomSet::positionOf(std::int32_t item) const {
    if (members_.count(item) == 0) return -1;
    for (std::size_t i = 0; i < order_.size(); ++i) {
        if (order_[i].item == item) return static_cast<std::int64_t>(i);
    }
    return -1;
}

void RandomSet::use(std::int32_t item) {
    const std::int64_t position = positionOf(item);
    // Moving an already drawn item again would push an available one out in its place.
    if (position >= 0 && position < count_) moveToDrawn(static_cast<std::uint32_t>(position));
}

void RandomSet::reset() {
    count_ = static_cast<std::int32_t>(order_.size());
    availableWeight_ = allWeight_;
}

// replacement_ and a spare roll value survive.
void RandomSet::clear() {
    order_.clear();
    members_.clear();
    uniformWeights_ = true;
    count_ = 0;
    allWeight_ = 0;
    availableWeight_ = 0;
}

// With replacement the bag never shrinks, so only `count` ends the loop.
std::vector<std::int32_t> RandomSet::stream(std::int32_t count) {
    reset();
    std::vector<std::int32_t> drawn;
    while (static_cast<std::int32_t>(drawn.size()) < count && count_ > 0) drawn.push_back(roll(false));
    return drawn;
}

bool RandomSet::contains(std::int32_t item) const {
    const std::int64_t position = positionOf(item);
    return position >= 0 && position < count_;
}

bool RandomSet::isUsed(std::int32_t item) const {
    // A missing item has position -1, below any count_, so it is not used.
    return positionOf(item) >= count_;
}

std::vector<std::int32_t> RandomSet::availableItems() const {
    std::vector<std::int32_t> items;
    items.reserve(static_cast<std::size_t>(count_));
    for (std::int32_t i = 0; i < count_; ++i) items.push_back(order_[static_cast<std::size_t>(i)].item);
    return items;
}

// Needs a non-empty bag and r below the available total. With weights 2, 3, 5 and r = 4, 4 - 2 =
// 2, then 2 - 3 < 0 gives position 1. The last position needs no test.
std::uint32_t RandomSet::selectWeighted(std::uint32_t r) const {
    std::int64_t left = r;
    const auto n = static_cast<std::uint32_t>(count_);
    for (std::uint32_t position = 0; position + 1 < n; ++position) {
        left -= order_[position].weight;
        if (left < 0) return position;
    }
    return n - 1;
}

std::int32_t RandomSet::singleInRange(std::int32_t lowest, std::int32_t highest) {
    return singleInRange(base::Random::shared(), lowest, highest);
}

std::int32_t RandomSet::singleInRange(base::Random& random, std::int32_t lowest, std::int32_t highest) {
    if (highest < lowest) return lowest;
    // In 64 bits the full 32-bit range fits as 2^32. For 1 to 6 and a value of 9, 9 mod 6 = 3
    // gives 4.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(highest) - lowest + 1);
    return static_cast<std::int32_t>(lowest + static_cast<std::int64_t>(nextValue(random) % span));
}
