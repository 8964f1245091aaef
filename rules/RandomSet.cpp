#include "rules/RandomSet.h"

#include <array>
#include <bit>
#include <limits>
#include <string>

#include "base/Log.h"

namespace {

constexpr std::array<std::array<std::uint8_t, 256>, 8> makeSelectInByte() {
    std::array<std::array<std::uint8_t, 256>, 8> table{};
    for (int b = 0; b < 256; ++b) {
        int k = 0;
        for (int k2 = 0; k2 < 8; ++k2) table[k2][b] = 8;
        for (int bit = 0; bit < 8; ++bit) {
            if ((b >> bit) & 1) table[k++][b] = static_cast<std::uint8_t>(bit);
        }
    }
    return table;
}

// Builds a 1-based Fenwick tree over values, padded with zeros to size.
void buildTree(std::vector<std::int32_t>& tree, std::int32_t size, const std::vector<std::int32_t>& values) {
    tree.assign(static_cast<std::size_t>(size) + 1, 0);
    for (std::size_t i = 0; i < values.size(); ++i) tree[i + 1] = values[i];
    for (std::int32_t i = 1; i <= size; ++i) {
        const std::int32_t parent = i + (i & -i);
        if (parent <= size) tree[parent] += tree[i];
    }
}

}  // namespace

const std::array<std::array<std::uint8_t, 256>, 8> RandomSet::SELECT_IN_BYTE = makeSelectInByte();

// With M = 2^64 / n rounded up, (M × r mod 2^64) × n / 2^64 is r mod n for
// every 32-bit r and n.
const std::array<std::uint64_t, RandomSet::SMALL_BAG_WORDS * RandomSet::WORD_BITS + 1> RandomSet::inverseCounts_ =
    [] {
        std::array<std::uint64_t, SMALL_BAG_WORDS * WORD_BITS + 1> inverses{};
        for (std::size_t n = 1; n < inverses.size(); ++n) inverses[n] = ~std::uint64_t{0} / n + 1;
        return inverses;
    }();

bool RandomSet::add(std::int32_t item, std::int32_t weight) {
    if (weight < 1) {
        base::Log::warning("RandomSet :: weight " + std::to_string(weight) + " of item " + std::to_string(item) +
                           " is not positive");
        return false;
    }
    if (positionOf_.count(item) != 0) {
        base::Log::warning("RandomSet :: item " + std::to_string(item) + " is already in the bag");
        return false;
    }
    if (static_cast<std::int64_t>(totalItemWeight_) + totalUsedWeight_ + weight >
        std::numeric_limits<std::int32_t>::max()) {
        base::Log::warning("RandomSet :: item " + std::to_string(item) + " would take the total weight past 32 bits");
        return false;
    }
    const auto position = static_cast<std::uint32_t>(items_.size());
    positionOf_.emplace(item, position);
    items_.push_back(item);
    weights_.push_back(weight);
    if (position % WORD_BITS == 0) available_.push_back(0);
    available_.back() |= std::uint64_t{1} << (position % WORD_BITS);
    if (weight != 1) uniformWeights_ = false;
    ++count_;
    totalItemWeight_ += weight;
    dirty_ = true;
    return true;
}

void RandomSet::addIntRange(std::int32_t lowest, std::int32_t highest) {
    if (highest >= lowest) items_.reserve(items_.size() + static_cast<std::size_t>(highest - lowest) + 1);
    for (std::int64_t i = lowest; i <= highest; ++i) add(static_cast<std::int32_t>(i), 1);
}

void RandomSet::use(std::int32_t item) {
    const auto found = positionOf_.find(item);
    if (found == positionOf_.end() || !isAvailable(found->second)) return;
    if (dirty_) rebuild();
    usePosition(found->second);
}

void RandomSet::reset() {
    if (usedCount() == 0) return;
    for (std::size_t word = 0; word < available_.size(); ++word) available_[word] = ~std::uint64_t{0};
    if (const std::size_t tail = items_.size() % WORD_BITS; tail != 0) {
        available_.back() = (std::uint64_t{1} << tail) - 1;
    }
    count_ = static_cast<std::int32_t>(items_.size());
    totalItemWeight_ += totalUsedWeight_;
    totalUsedWeight_ = 0;
    dirty_ = true;
}

void RandomSet::clear() {
    items_.clear();
    weights_.clear();
    available_.clear();
    byteSums_.clear();
    positionOf_.clear();
    wordTree_.clear();
    weightTree_.clear();
    smallBag_ = true;
    wordCount_ = 0;
    wordStart_.fill(0);
    wordsInUse_.fill(0);
    wordTreeSize_ = 0;
    weightTreeSize_ = 0;
    uniformWeights_ = true;
    dirty_ = false;
    count_ = 0;
    totalItemWeight_ = 0;
    totalUsedWeight_ = 0;
}

std::vector<std::int32_t> RandomSet::stream(std::int32_t count) {
    reset();
    std::vector<std::int32_t> drawn;
    while (static_cast<std::int32_t>(drawn.size()) < count && count_ > 0) drawn.push_back(roll(false));
    return drawn;
}

bool RandomSet::contains(std::int32_t item) const {
    const auto found = positionOf_.find(item);
    return found != positionOf_.end() && isAvailable(found->second);
}

bool RandomSet::isUsed(std::int32_t item) const {
    const auto found = positionOf_.find(item);
    return found != positionOf_.end() && !isAvailable(found->second);
}

std::int32_t RandomSet::singleInRange(std::int32_t lowest, std::int32_t highest) {
    return singleInRange(base::Random::shared(), lowest, highest);
}

std::int32_t RandomSet::singleInRange(base::Random& random, std::int32_t lowest, std::int32_t highest) {
    if (highest < lowest) return lowest;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(highest) - lowest + 1);
    return static_cast<std::int32_t>(lowest + static_cast<std::int64_t>(nextValue(random) % span));
}

void RandomSet::rebuild() {
    const auto words = static_cast<std::int32_t>(available_.size());
    std::vector<std::int32_t> perWord(available_.size());
    byteSums_.resize(available_.size());
    for (std::size_t i = 0; i < available_.size(); ++i) {
        perWord[i] = std::popcount(available_[i]);
        byteSums_[i] = byteSumsOf(available_[i]);
    }
    wordCount_ = static_cast<std::uint32_t>(words);
    smallBag_ = wordCount_ <= SMALL_BAG_WORDS;
    if (smallBag_) {
        wordTree_.clear();
        wordTreeSize_ = 0;
        std::int16_t before = 0;
        for (std::uint32_t k = 0; k < SMALL_BAG_WORDS; ++k) {
            wordStart_[k] = k < wordCount_ ? before : UNREACHABLE;
            wordsInUse_[k] = k < wordCount_ ? -1 : 0;
            if (k < wordCount_) before = static_cast<std::int16_t>(before + perWord[k]);
        }

    } else {
        wordTreeSize_ = static_cast<std::int32_t>(std::bit_ceil(static_cast<std::uint32_t>(words)));
        buildTree(wordTree_, wordTreeSize_, perWord);
    }

    if (uniformWeights_) {
        weightTree_.clear();
        weightTreeSize_ = 0;
    } else {
        std::vector<std::int32_t> availableWeights(items_.size());
        for (std::size_t i = 0; i < items_.size(); ++i) {
            availableWeights[i] = isAvailable(static_cast<std::uint32_t>(i)) ? weights_[i] : 0;
        }
        weightTreeSize_ = static_cast<std::int32_t>(std::bit_ceil(static_cast<std::uint32_t>(items_.size())));
        buildTree(weightTree_, weightTreeSize_, availableWeights);
    }
    dirty_ = false;
}
