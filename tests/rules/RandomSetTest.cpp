/*
 * Tests a weighted bag of integers that is drawn from with or without replacement. The main check
 * runs RandomSet beside WalkingBag, a slow model with an identically seeded generator, and demands
 * the same item at every roll, so both the item order and the use of random values must agree. The
 * remaining tests cover totals, refused adds, streams, ranges and the share of draws each weight
 * receives.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/Log.h"
#include "rules/RandomSet.h"

namespace {

// The bag as a plain walk: the items in one array, the available ones first;
// r reduced modulo the total and walked down item by item in that array; a
// drawn item trading places with the last available one, and an item added
// taking its place at the end of the available ones. Its values r are the top
// and then the low 31 bits of each 64-bit draw, 2^31 - 1 left out.
class WalkingBag {
public:
    explicit WalkingBag(base::Random& random) : random_(random) {}
    bool replacement = false;

    void add(std::int32_t item, std::int32_t weight) {
        entries_.push_back({item, weight});
        // Keeps the available items together in front. With two available and one drawn, [a, b |
        // c] plus d becomes [a, b, d | c]. If nothing is drawn, the new entry swaps with itself.
        std::swap(entries_.back(), entries_[available_]);
        ++available_;
    }
    std::int32_t roll(bool unweighted) {
        std::int64_t n = 0;
        for (std::size_t i = 0; i < available_; ++i) n += unweighted ? 1 : entries_[i].weight;
        // An empty bag answers without taking a random value. Taking one would shift all later
        // draws against the bag being compared.
        if (n == 0) return 0;
        std::int64_t r = nextValue() % n;
        for (std::size_t i = 0; i < available_; ++i) {
            // Item i is chosen when r falls within its own stretch of the total. With weights 5
            // and 2, r = 4 gives the first item, while r = 5 leaves 0 after the first and goes
            // negative on the second.
            r -= unweighted ? 1 : entries_[i].weight;
            if (r < 0) {
                const std::int32_t item = entries_[i].item;
                // The swap changes the order of the remaining items, which decides what later
                // values of r select, so the tested bag has to reproduce it. The item was copied
                // out beforehand because its slot now holds another entry.
                if (!replacement) std::swap(entries_[i], entries_[--available_]);
                return item;
            }
        }
        // Not reached while weights are positive, since r starts below n.
        return -1;
    }
    void use(std::int32_t item) {
        // Only available entries are searched, so an item already drawn, or one never added,
        // changes nothing.
        for (std::size_t i = 0; i < available_; ++i) {
            if (entries_[i].item == item) {
                std::swap(entries_[i], entries_[--available_]);
                return;
            }
        }
    }
    // Drawn items become available where they now lie. The order in which they were added is not
    // restored, and later rolls depend on that.
    void reset() { available_ = entries_.size(); }

private:
    std::int64_t nextValue() {
        // A loop rather than a single test, because both halves of a draw may be left out.
        while (values_.empty()) {
            const std::uint64_t bits = random_.nextU64();
            for (const std::uint64_t value : {bits >> 33, bits & 0x7FFFFFFF}) {
                // Each 64-bit draw gives up to two values from 0 to 2^31 - 2, the top half first.
                // The second waits in values_ for a later roll.
                if (value != 0x7FFFFFFF) values_.push_back(static_cast<std::int64_t>(value));
            }
        }
        const std::int64_t value = values_.front();
        values_.erase(values_.begin());
        return value;
    }

    struct Entry {
        std::int32_t item;
        std::int32_t weight;
    };
    base::Random& random_;
    std::vector<std::int64_t> values_;
    std::vector<Entry> entries_;
    std::size_t available_ = 0;
};

}  // namespace

TEST(RandomSetTest, DrawsTheSameItemsAsWalkingTheBagInOrder) {
    // Weighted and unweighted rolls, uses, resets, replacement and late adds,
    // on a bag whose counts take the multiplication and one past them (a
    // division), with all weights 1 and with mixed weights.
    for (const std::int32_t size : {300, 3000}) {
        for (const std::int32_t maxWeight : {1, 5}) {
            SCOPED_TRACE("size " + std::to_string(size) + " max weight " + std::to_string(maxWeight));
            base::Random fastRandom(2024);
            // The seed matches fastRandom, so any difference in rolls comes from the bags
            // themselves.
            base::Random walkRandom(2024);
            RandomSet bag(fastRandom);
            WalkingBag walk(walkRandom);
            // A generator of its own chooses the actions and weights, so the script takes no
            // values from the two being compared.
            base::Random script(7);
            for (std::int32_t i = 0; i < size; ++i) {
                const std::int32_t item = 10000 - 3 * i;  // the order added is not the order of values
                const std::int32_t weight = 1 + static_cast<std::int32_t>(script.nextU64() % maxWeight);
                bag.add(item, weight);
                walk.add(item, weight);
            }
            for (std::int32_t step = 0; step < 4 * size; ++step) {
                // Of 100 values, 0 to 19 roll unweighted, 20 to 69 roll weighted, 70 to 79 use an
                // item, 80 and 81 reset, 82 and 83 switch replacement, 84 adds an item, and the
                // rest do nothing.
                const std::uint64_t action = script.nextU64() % 100;
                if (action < 70) {
                    const bool unweighted = action < 20;
                    // ASSERT ends the test at the first difference, since every later step would
                    // start from bags that no longer match.
                    ASSERT_EQ(bag.roll(unweighted), walk.roll(unweighted)) << "step " << step;
                } else if (action < 80) {
                    // May name an item already drawn, which both bags have to ignore.
                    const std::int32_t item = 10000 - 3 * static_cast<std::int32_t>(script.nextU64() % size);
                    bag.use(item);
                    walk.use(item);
                } else if (action < 82) {
                    bag.reset();
                    walk.reset();
                } else if (action < 84) {
                    const bool replacement = !bag.replacement();
                    bag.setReplacement(replacement);
                    walk.replacement = replacement;
                } else if (action < 85) {
                    // Starting items are at most 10000 and step keeps rising, so a late item is
                    // never a duplicate that the bag would refuse.
                    const std::int32_t item = 50000 + step;
                    bag.add(item, maxWeight);
                    walk.add(item, maxWeight);
                }
            }
        }
    }
}

TEST(RandomSetTest, ShoeOfOnesDrawsEveryItemOnceThenRunsDry) {
    base::Random random(11);
    base::Random walkRandom(11);
    RandomSet bag(random);
    WalkingBag walk(walkRandom);
    // Both ends are included and each item weighs 1, giving 416 items as in eight decks of 52.
    bag.addIntRange(0, 415);
    for (std::int32_t i = 0; i <= 415; ++i) walk.add(i, 1);
    std::set<std::int32_t> drawn;
    for (std::int32_t i = 0; i < 416; ++i) {
        const std::int32_t card = bag.roll();
        ASSERT_EQ(card, walk.roll(false));
        EXPECT_TRUE(drawn.insert(card).second) << card;
        EXPECT_TRUE(bag.isUsed(card));
    }
    EXPECT_EQ(bag.count(), 0);
    EXPECT_EQ(bag.totalItemWeight(), 0);
    EXPECT_EQ(bag.totalUsedWeight(), 416);
    // Since 0 is also an item here, the return value alone cannot tell an empty bag from a drawn
    // 0; count() can.
    EXPECT_EQ(bag.roll(), 0);  // an empty bag gives 0

    bag.reset();
    EXPECT_EQ(bag.count(), 416);
    EXPECT_EQ(bag.totalItemWeight(), 416);
    EXPECT_EQ(bag.totalUsedWeight(), 0);
}

TEST(RandomSetTest, TotalsFollowUseResetAndClear) {
    base::Random random(3);
    RandomSet bag(random);
    bag.add(10, 5);
    bag.add(20, 2);
    // Using an item moves its weight from the available total to the used one: 7 and 0 become 2
    // and 5. With only 20 left, the roll below has one possible answer.
    bag.use(10);
    bag.use(10);  // already drawn: nothing
    bag.use(99);  // not in the bag: nothing
    EXPECT_EQ(bag.count(), 1);
    EXPECT_EQ(bag.totalItemWeight(), 2);
    EXPECT_EQ(bag.totalUsedWeight(), 5);
    EXPECT_EQ(bag.roll(), 20);
    bag.reset();
    EXPECT_EQ(bag.totalItemWeight(), 7);
    EXPECT_TRUE(bag.contains(10));
    bag.clear();
    EXPECT_EQ(bag.count(), 0);
    EXPECT_EQ(bag.totalItemWeight(), 0);
    EXPECT_FALSE(bag.contains(10));
    EXPECT_TRUE(bag.add(10, 1));  // a cleared bag takes its old items again
}

TEST(RandomSetTest, RefusesDuplicatesAndBadWeights) {
    base::LogCapture log;
    base::Random random(3);
    RandomSet bag(random);
    EXPECT_TRUE(bag.add(1, 1));
    EXPECT_FALSE(bag.add(1, 4));
    // The bag holds a single item, so this is certain to draw it.
    bag.roll();
    EXPECT_FALSE(bag.add(1, 1));  // drawn items still belong to the bag
    EXPECT_FALSE(bag.add(2, 0));
    EXPECT_FALSE(bag.add(3, 2'147'483'647));
    EXPECT_EQ(bag.totalItemWeight() + bag.totalUsedWeight(), 1);
    // One line for each of the four refused adds.
    EXPECT_EQ(log.lines().size(), 4u);
}

TEST(RandomSetTest, WithReplacementItemsStay) {
    base::Random random(5);
    RandomSet bag(random);
    bag.setReplacement(true);
    bag.addIntRange(1, 3);
    const std::vector<std::int32_t> drawn = bag.stream(50);
    EXPECT_EQ(drawn.size(), 50u);
    EXPECT_EQ(bag.count(), 3);
    for (const std::int32_t item : drawn) EXPECT_TRUE(item >= 1 && item <= 3);
}

TEST(RandomSetTest, StreamResetsAndStopsWhenTheBagIsEmpty) {
    base::Random random(5);
    RandomSet bag(random);
    bag.addIntRange(1, 4);
    bag.roll();
    // The item rolled before comes back, so stream resets the bag first. Ten are asked for, but
    // the bag runs out after its four items.
    const std::vector<std::int32_t> drawn = bag.stream(10);
    // The added parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ(std::set<std::int32_t>(drawn.begin(), drawn.end()), (std::set<std::int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(bag.count(), 0);
}

TEST(RandomSetTest, SingleInRangeIsInclusive) {
    base::Random random(9);
    std::map<std::int32_t, int> seen;
    // With four possible values, 2000 draws make missing one practically impossible. The map is
    // ordered, so its first and last keys are the smallest and largest values drawn.
    for (int i = 0; i < 2000; ++i) ++seen[RandomSet::singleInRange(random, -1, 2)];
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen.begin()->first, -1);
    EXPECT_EQ(seen.rbegin()->first, 2);
    EXPECT_EQ(RandomSet::singleInRange(random, 5, 5), 5);
    EXPECT_EQ(RandomSet::singleInRange(random, 5, 4), 5);  // an empty range gives its lowest bound
}

TEST(RandomSetTest, WeightsShapeTheDraws) {
    base::Random random(13);
    RandomSet bag(random);
    // Keeps both items in the bag, so the 1 to 9 ratio holds for every roll.
    bag.setReplacement(true);
    bag.add(0, 1);
    bag.add(1, 9);
    int ones = 0;
    for (int i = 0; i < 20000; ++i) ones += bag.roll() == 1 ? 1 : 0;
    // The tolerance is over four standard deviations for 20000 draws, and the fixed seed makes the
    // outcome repeat from run to run.
    EXPECT_NEAR(ones / 20000.0, 0.9, 0.01);
    int unweightedOnes = 0;
    // Ignoring weights gives both items an even chance, whatever was passed to add.
    for (int i = 0; i < 20000; ++i) unweightedOnes += bag.roll(true) == 1 ? 1 : 0;
    EXPECT_NEAR(unweightedOnes / 20000.0, 0.5, 0.015);
}
