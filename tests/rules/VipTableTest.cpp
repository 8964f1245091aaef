#include "rules/VipTable.h"

#include <gtest/gtest.h>

namespace {

TEST(VipTableTest, TheBarsLevelProgressAndTextFollowTheAmountSpent) {
    struct Case {
        float spent;
        int level;
        float progress;
        const char* text;
    };
    for (const Case& c : {Case{0, 0, 0, "$0 / $15"}, Case{14.01f, 1, 0, "$0 / $25"}, Case{20, 1, 0.2f, "$5 / $25"},
                          Case{39.98f, 2, 0, "$0 / $25"}, Case{139.97f, 5, 4.97f / 50, "$4.97 / $50"},
                          Case{4500, 24, 0, "$0 / $1000"}, Case{5499.5f, 25, 1, "$999.5 / $0"}, Case{5500, 25, 1, "$1000 / $0"},
                          Case{9000, 25, 1, "$4500 / $0"}}) {
        EXPECT_EQ(VipTable::levelFor(c.spent), c.level) << c.spent;
        EXPECT_NEAR(VipTable::levelProgress(c.spent), c.progress, 1e-4) << c.spent;
        if (c.level < VipTable::MAX_LEVEL) {
            EXPECT_EQ(VipTable::progressText(c.spent, base::LocaleFormat::of("en")), c.text) << c.spent;
        }
    }
}

TEST(VipTableTest, TheSpendMoreWindowAsksForTheNextLevelUntilTheTopIsReached) {
    struct Case {
        float totalPurchased;
        int level;  // as the ladder counts it (rounded up, the free item included)
        std::optional<int> remaining;
        int bonus;
    };
    for (const Case& c : {Case{0, 0, 15, 20}, Case{20, 1, 20, 30}, Case{14.5f, 1, 26, 30} /* halves to even: 14 */,
                          Case{15.5f, 1, 24, 30} /* halves to even: 16 */, Case{4500, 24, 1000, 500},
                          // The level already counts as the top while the rounded amount is below it:
                          // the window congratulates instead of asking for a level that does not exist.
                          Case{5499.4f, 25, std::nullopt, 0}, Case{5498.5f, 25, std::nullopt, 0},
                          Case{5500, 25, std::nullopt, 0}}) {
        const auto more = VipTable::spendMore(c.totalPurchased, c.level);
        ASSERT_EQ(more.has_value(), c.remaining.has_value()) << c.totalPurchased;
        if (!more) continue;
        EXPECT_EQ(more->remaining, *c.remaining) << c.totalPurchased;
        EXPECT_EQ(more->bonus, c.bonus) << c.totalPurchased;
    }
}

}  // namespace
