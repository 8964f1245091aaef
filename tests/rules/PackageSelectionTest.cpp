/*
 * Tests which store packages are offered around a target price, how package ids map to kinds and
 * goods, and how money spent turns into VIP levels and bonus credits. The selection cases run
 * against one fixed price table and are written as package numbers, while the code under test
 * answers with positions from 0. The id and VIP tests are independent of that table.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/PackageSelection.h"
#include "rules/StoreKinds.h"
#include "rules/VipTable.h"

namespace {

// The sale prices of the seven credit packages, credits1 to credits7.
const std::vector<float> CREDIT_PRICES = {1.99f, 4.99f, 9.99f, 19.99f, 49.99f, 99.99f, 199.99f};

struct SelectionCase {
    const char* what;
    float target;
    int count;
    // When true the window begins at the nearest package instead of lying around it: target 14.99
    // is first reached by package 4, and the window is 4 to 6.
    bool fromNearest;
    std::vector<int> shown;  // package numbers 1 to 7, in the order shown
};

TEST(PackageSelectionTest, WindowAroundTheNearestPackage) {
    // The nearest package is the first whose price reaches the target, and it is moved to the end
    // of the list when the window is smaller than the table. For 4.99 and three packages the
    // window is 1 to 3 around package 2, shown as 1, 3, 2.
    const SelectionCase cases[] = {
        {"never bought, 3", 0.f, 3, false, {2, 3, 1}},
        {"never bought, 4", 0.f, 4, false, {2, 3, 4, 1}},
        {"never bought, 7: the whole table in order", 0.f, 7, false, {1, 2, 3, 4, 5, 6, 7}},
        {"never bought, 9", 0.f, 9, false, {1, 2, 3, 4, 5, 6, 7}},
        {"equal price counts as reaching the target", 4.99f, 3, false, {1, 3, 2}},
        {"window 2 to 5 stays inside", 49.99f, 4, false, {3, 4, 6, 5}},
        {"slides down at the top", 150.f, 3, false, {5, 6, 7}},
        {"even count slides one further and leaves the nearest out", 199.99f, 4, false, {3, 4, 5, 6}},
        {"nothing reaches the target: the closest", 300.f, 3, false, {5, 6, 7}},
        {"next VIP level, 15.5 needed", 14.99f, 3, true, {5, 6, 4}},
        {"next VIP level, 100 needed", 99.99f, 3, true, {5, 7, 6}},
    };
    for (const SelectionCase& c : cases) {
        const PackageWindow window = PackageSelection::pullNearest(CREDIT_PRICES, c.target, c.count, c.fromNearest);
        std::vector<int> shown;
        // Positions count from 0 and credits1 is package 1, hence the added one.
        for (int position : window.positions) shown.push_back(position + 1);
        EXPECT_EQ(shown, c.shown) << c.what;
    }
}

TEST(PackageSelectionTest, NearestOfTwoEquallyCloseIsTheLaterOne) {
    EXPECT_EQ(PackageSelection::nearestPackage({1.f, 3.f}, 5.f), 1);
    // Both prices lie 2 away from 5, and the later position wins. With no packages the answer is
    // -1, which pullNearest must turn into an empty window.
    EXPECT_EQ(PackageSelection::nearestPackage({3.f, 3.f}, 5.f), 1);
    EXPECT_EQ(PackageSelection::nearestPackage({}, 5.f), -1);
    EXPECT_TRUE(PackageSelection::pullNearest({}, 5.f, 3, false).positions.empty());
}

TEST(PackageSelectionTest, KindsOfPackageIds) {
    struct Case {
        const char* id;
        const char* kind;
        Consumable goods;
    };
    // Kind and goods are inferred separately and may differ: eggs_1 has a kind of its own but
    // counts as special goods, and big_powerup is the reverse. When an id contains two known
    // words, as creditskeys does, credits wins in both.
    const Case cases[] = {
        {"baccarat_credits3", "credits", Consumable::credits},
        {"gold_keys_2", "keys", Consumable::keys},
        {"powerups_5", "powerups", Consumable::powerups},
        {"big_powerup", "special", Consumable::powerups},
        {"eggs_1", "eggs", Consumable::special},
        {"starter_bundle", "bundles", Consumable::bundles},
        {"coupon_4", "special", Consumable::coupons},
        {"free_spins", "special", Consumable::powerspins},
        {"removeads", "special", Consumable::special},
        {"creditskeys", "credits", Consumable::credits},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(inferPackageKind(c.id), c.kind) << c.id;
        EXPECT_EQ(consumableFromId(c.id), c.goods) << c.id;
    }
}

TEST(VipTableTest, LevelsBonusesAndWhatTheNextLevelNeeds) {
    struct Case {
        float spent;
        int level;
        float percentage;
    };
    // Level 25 is the top, so 9000 gains nothing over 5499.5.
    const Case cases[] = {{0.f, 0, 0.f}, {14.01f, 1, 0.2f}, {15.f, 1, 0.2f}, {39.99f, 2, 0.3f},
                          {5499.5f, 25, 5.f}, {9000.f, 25, 5.f}};
    for (const Case& c : cases) {
        EXPECT_EQ(VipTable::levelFor(c.spent), c.level) << c.spent;
        EXPECT_FLOAT_EQ(VipTable::additionalPercentage(c.level), c.percentage) << c.spent;
    }
    EXPECT_FLOAT_EQ(VipTable::amountNeededForNextLevel(0.f), 15.f);
    // Level 2 is counted from 40, as 24.5 + 15.5 = 40.
    EXPECT_FLOAT_EQ(VipTable::amountNeededForNextLevel(24.5f), 15.5f);
    // 20 % of 18,000; a 32-bit cap on the credits before the percentage.
    EXPECT_EQ(VipTable::purchaseBonus(18000, 1), 3600);
    EXPECT_EQ(VipTable::purchaseBonus(0, 5), 0);
    EXPECT_EQ(VipTable::purchaseBonus(3000, 0), 0);
    // Ten billion credits are cut to the 32-bit maximum first. The expected value uses the same
    // float arithmetic because it gives 429496736, whereas an exact 20 % would round down to
    // 429496729.
    EXPECT_EQ(VipTable::purchaseBonus(10'000'000'000LL, 1), static_cast<int>(0.2f * 2147483647.f));
}

}  // namespace
