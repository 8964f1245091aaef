/*
 * Checks how the level table turns a level into the experience it needs and the credits it pays.
 * The fixture hands each test a table marked as not built, so the first setLevel has to build it,
 * while later calls go on from the level already loaded. A parameterised suite pins both values at
 * the band edges, and the plain tests cover stepping, going down, resetting and saturation.
 */
#include "rules/Economy.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Every test starts from a table that was never built.
class EconomyTest : public ::testing::Test {
protected:
    void SetUp() override {
        economy.initialized = false;
        economy.currentLevel = 0;
        economy.xpNeeded = 0;
        economy.levelCreditBonus = 0;
    }

    Economy economy;
};

struct LevelCase {
    int level;
    int xpNeeded;
    int creditBonus;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LevelCase.
void PrintTo(const LevelCase& c, std::ostream* out) {
    *out << "level " << c.level << ": " << c.xpNeeded << " experience, " << c.creditBonus << " credits";
}

class EconomyLevels : public EconomyTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(EconomyLevels, LoadsTheRequirementAndRewardOfEachBandEdge) {
    const LevelCase& c = GetParam();
    economy.setLevel(c.level);
    EXPECT_EQ(economy.currentLevel, std::max(c.level, 1));
    EXPECT_EQ(economy.xpNeeded, c.xpNeeded);
    EXPECT_EQ(economy.levelCreditBonus, c.creditBonus);
}

// Requirements add up step by step: level 6 needs 2300, and a step of 300 gives 2600 at level 7.
// The bonus grows by 25 a level until 175 + 33 × 25 = 1000 at level 34, then stays there.
INSTANTIATE_TEST_SUITE_P(
    Bands, EconomyLevels,
    ::testing::Values(LevelCase{-5, 750, 175}, LevelCase{0, 750, 175}, LevelCase{1, 750, 175},
                      LevelCase{2, 1500, 200}, LevelCase{3, 1700, 225}, LevelCase{6, 2300, 300},
                      LevelCase{7, 2600, 325}, LevelCase{10, 3500, 400}, LevelCase{11, 4500, 425},
                      LevelCase{20, 13500, 650}, LevelCase{21, 16000, 675}, LevelCase{33, 46000, 975},
                      LevelCase{34, 48500, 1000}, LevelCase{35, 51000, 1000}, LevelCase{36, 56000, 1000},
                      LevelCase{50, 126000, 1000}, LevelCase{51, 133500, 1000}, LevelCase{75, 313500, 1000},
                      LevelCase{76, 323500, 1000}, LevelCase{100, 563500, 1000}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so -5 becomes minus5.
        const int level = info.param.level;
        return level < 0 ? "minus" + std::to_string(-level) : std::to_string(level);
    });

TEST_F(EconomyTest, WalksUpFromTheLoadedLevelAndRebuildsWhenGoingDown) {
    economy.setLevel(1);
    economy.setLevel(3);
    EXPECT_EQ(economy.xpNeeded, 1700);
    EXPECT_EQ(economy.levelCreditBonus, 225);
    // Walking up again must not add level 1 to 3's requirement twice.
    economy.setLevel(3);
    EXPECT_EQ(economy.xpNeeded, 1700);
    economy.setLevel(2);
    EXPECT_EQ(economy.xpNeeded, 1500);
    EXPECT_EQ(economy.levelCreditBonus, 200);
    economy.gainLevelBaccarat();
    EXPECT_EQ(economy.currentLevel, 3);
    EXPECT_EQ(economy.xpNeeded, 1700);
}

TEST_F(EconomyTest, InitEconResetsABuiltTableToLevelOne) {
    economy.setLevel(40);
    economy.initEcon();
    EXPECT_TRUE(economy.initialized);
    EXPECT_EQ(economy.currentLevel, 1);
    EXPECT_EQ(economy.xpNeeded, 750);
}

TEST_F(EconomyTest, JumpingUpGivesTheSameValuesAsAdvancingOneLevelAtATime) {
    for (int level = 1; level <= 120; ++level) {
        economy.setLevel(level);
        const int jumped = economy.xpNeeded;
        const int bonus = economy.levelCreditBonus;
        economy.initEcon();
        while (economy.currentLevel < level) {
            economy.gainLevelBaccarat();
        }
        ASSERT_EQ(economy.xpNeeded, jumped) << "level " << level;
        ASSERT_EQ(economy.levelCreditBonus, bonus) << "level " << level;
        // Marks the table as not built, so the next jump starts afresh instead of from the level
        // the loop just reached.
        economy.initialized = false;
    }
}

TEST_F(EconomyTest, AHugeLevelLoadsAtOnceWithASaturatedRequirement) {
    // Steps of 10000 a level would sum to about 2 × 10^13, far past the int32 limit, so the
    // requirement stays at that limit and one more level must not wrap it.
    economy.setLevel(2'000'000'000);
    EXPECT_EQ(economy.currentLevel, 2'000'000'000);
    EXPECT_EQ(economy.xpNeeded, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(economy.levelCreditBonus, 1000);
    economy.gainLevelBaccarat();
    EXPECT_EQ(economy.xpNeeded, std::numeric_limits<std::int32_t>::max());
}

}  // namespace
