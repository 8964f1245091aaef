/*
 * Tests a bonus that can be collected again after a fixed wait: what it pays, how many progress
 * pips are lit, how the remaining time reads and which packages its panel offers. Payment and pips
 * depend only on the number of earlier collections, so they run as a parameterized table. The
 * waiting tests pass in both the last collection and the current time.
 */
#include "rules/PeriodicBonus.h"

#include <gtest/gtest.h>

namespace {

constexpr std::int32_t BASE = 500;
// In seconds, making a wait of four hours.
constexpr std::int32_t INTERVAL = 14400;

struct CollectionCase {
    // Counting from 0 means the fifth collection is the one with 4 here.
    int collected;  // collections before this one
    std::int32_t pays;
    int pipsReady;
    int pipsWaiting;  // lit while the next one waits, after this many collections
};

class BonusCollections : public ::testing::TestWithParam<CollectionCase> {};

TEST_P(BonusCollections, PayTheMegaBonusAtEveryFifthAndLightThePipsTowardsIt) {
    const CollectionCase& c = GetParam();
    EXPECT_EQ(PeriodicBonus::amount(c.collected, BASE), c.pays);
    EXPECT_EQ(PeriodicBonus::amount(c.collected, BASE, true), c.pays * 2) << "a double-bonus hour";
    EXPECT_EQ(PeriodicBonus::pips(c.collected, true), c.pipsReady);
    EXPECT_EQ(PeriodicBonus::pips(c.collected, false), c.pipsWaiting);
}

// The mega bonus pays three times the base at 4, 9 and 14 earlier collections. Only then do the
// two pip counts differ: five are lit while it is ready, four while it is awaited. At 5 and 10 the
// row starts again from none.
INSTANTIATE_TEST_SUITE_P(Counts, BonusCollections,
                         ::testing::Values(CollectionCase{0, 500, 0, 0}, CollectionCase{1, 500, 1, 1},
                                           CollectionCase{3, 500, 3, 3}, CollectionCase{4, 1500, 5, 4},
                                           CollectionCase{5, 500, 0, 0}, CollectionCase{9, 1500, 5, 4},
                                           CollectionCase{10, 500, 0, 0}, CollectionCase{14, 1500, 5, 4}));

TEST(PeriodicBonusTest, TheWaitEndsOneTickAfterTheIntervalAndReadsAsHoursMinutesSeconds) {
    const base::DateTime last = *base::DateTime::parse("2024-03-01T12:00:00Z");
    struct Case {
        double secondsLater;
        bool ready;
        const char* remaining;
    };
    // Exactly at 14400 seconds the text already shows zero but the bonus is not ready, since the
    // wait must be exceeded. At 3135 seconds, 11265 are left, which is 3:07:45. The two-day case
    // leaves 190800 seconds, or 2 days and 5 hours, shown as 5:00:00.
    for (const Case& c : {Case{0, false, "4:00:00"}, Case{1, false, "3:59:59"}, Case{3135, false, "3:07:45"},
                          Case{14399, false, "0:00:01"}, Case{14400, false, "0:00:00"}, Case{14401, true, "-0:00:01"},
                          // A clock set back two days waits longer than the interval; the hours drop whole days.
                          Case{-2 * 86400 - 3600, false, "5:00:00"}}) {
        const base::DateTime now = last + base::TimeSpan::fromSeconds(c.secondsLater);
        EXPECT_EQ(PeriodicBonus::isReady(last, now, INTERVAL), c.ready) << c.secondsLater;
        EXPECT_EQ(PeriodicBonus::remainingText(last, now, INTERVAL), c.remaining) << c.secondsLater;
    }
    // The minimum date stands for never collected, and the time since then far exceeds the
    // interval.
    EXPECT_TRUE(PeriodicBonus::isReady(base::DateTime::minValue(), last, INTERVAL)) << "a new player's first bonus";
}

TEST(PeriodicBonusTest, ThePanelsPackagesSitAroundTheLastPurchase) {
    struct Case {
        const char* lastPurchase;
        std::optional<std::array<int, 3>> chosen;
    };
    using A = std::array<int, 3>;
    // The number in the id becomes the middle entry: credits3 gives 2, 3, 4. Near the top the
    // three stop at 3, 4, 5, so credits6 and credits7 agree, and for credits0 the lower neighbour
    // is held at 0. A single space gives the default three, and an id such as removeads gives no
    // choice.
    for (const Case& c : {Case{" ", A{1, 2, 3}}, Case{"baccarat_credits1", A{0, 1, 2}}, Case{"baccarat_credits3", A{2, 3, 4}},
                          Case{"baccarat_credits6", A{3, 4, 5}}, Case{"baccarat_credits7", A{3, 4, 5}},
                          Case{"baccarat_credits0", A{0, 0, 1}}, Case{"removeads", std::nullopt}, Case{"", std::nullopt}})
        EXPECT_EQ(PeriodicBonus::panelPackages(c.lastPurchase, 7), c.chosen) << c.lastPurchase;
}

}  // namespace
