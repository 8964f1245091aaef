#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "base/Log.h"
#include "base/Random.h"

using base::Random;

TEST(RandomTest, SameSeedSameSequenceAndCopiesFork) {
    Random a(12345);
    Random b(12345);
    Random other(12346);
    int differences = 0;
    for (int i = 0; i < 100; ++i) {
        const auto value = a.nextU64();
        EXPECT_EQ(value, b.nextU64());
        differences += value != other.nextU64() ? 1 : 0;
    }
    EXPECT_EQ(differences, 100);
    Random copy = a;
    EXPECT_EQ(copy.nextInt(0, 1000), a.nextInt(0, 1000));
    EXPECT_EQ(a.seed(), 12345u);
    // Seed 0 must not give the all-zero state that xoshiro never leaves.
    Random zero(0);
    EXPECT_NE(zero.nextU64() | zero.nextU64(), 0u);
}

TEST(RandomTest, NextIntStaysInRangeAndCoversIt) {
    struct Case {
        int min;
        int max;
    };
    const Case cases[] = {{0, 2}, {0, 6}, {-3, 4}, {10, 11}, {0, 416}, {INT32_MIN, INT32_MAX}, {-5, -1}};
    Random random(7);
    for (const auto& c : cases) {
        const long long width = static_cast<long long>(c.max) - c.min;
        std::vector<bool> seen(width <= 1000 ? static_cast<std::size_t>(width) : 0, false);
        for (int i = 0; i < 20'000; ++i) {
            const int value = random.nextInt(c.min, c.max);
            ASSERT_GE(value, c.min);
            ASSERT_LT(value, c.max);
            if (!seen.empty()) {
                seen[static_cast<std::size_t>(value - c.min)] = true;
            }
        }
        for (std::size_t i = 0; i < seen.size(); ++i) {
            EXPECT_TRUE(seen[i]) << c.min + static_cast<int>(i) << " never drawn from [" << c.min << ", " << c.max << ")";
        }
    }
    EXPECT_EQ(random.nextInt(5, 5), 5);
    EXPECT_THROW(random.nextInt(5, 4), std::invalid_argument);
}

TEST(RandomTest, NextIntIsUnbiased) {
    // A range of 3 out of 2^64 shows modulo bias only in principle; a range of
    // 2^31 + 2^30 would show a crude modulo reduction clearly (values below
    // 2^30 half again as likely). Chi-square over 6 buckets, 60k draws.
    Random random(2024);
    for (const int max : {6, 1 << 30 | 1 << 29}) {
        std::array<int, 6> buckets{};
        constexpr int DRAWS = 60'000;
        for (int i = 0; i < DRAWS; ++i) {
            const int value = random.nextInt(0, max);
            buckets[static_cast<std::size_t>(static_cast<long long>(value) * 6 / max)]++;
        }
        double chiSquare = 0;
        for (const int count : buckets) {
            const double expected = DRAWS / 6.0;
            chiSquare += (count - expected) * (count - expected) / expected;
        }
        EXPECT_LT(chiSquare, 25.0) << max;  // 5 degrees of freedom: p < 0.0002
    }
}

TEST(RandomTest, DoublesAndFloatsStayInTheirRanges) {
    Random random(99);
    double sum = 0;
    for (int i = 0; i < 10'000; ++i) {
        const double d = random.nextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
        sum += d;
        const float f = random.nextFloat(-2.0f, 3.0f);
        ASSERT_GE(f, -2.0f);
        ASSERT_LT(f, 3.0f);
        const float tiny = random.nextFloat(1.0f, std::nextafter(1.0f, 2.0f));
        ASSERT_EQ(tiny, 1.0f);
    }
    EXPECT_NEAR(sum / 10'000, 0.5, 0.02);
    EXPECT_EQ(random.nextFloat(4.0f, 4.0f), 4.0f);
}

TEST(RandomTest, SharedIsSeededFromTheEnvironmentOrExplicitly) {
    Random::seedShared(42);
    Random expected(42);
    EXPECT_EQ(Random::shared().nextU64(), expected.nextU64());
    EXPECT_EQ(&Random::shared(), &Random::shared());
}

namespace {

// Runs in a fresh process (the threadsafe death-test style re-executes the
// binary), where the shared generator has not been made yet.
[[noreturn]] void exitWithSharedMatching(const char* environmentSeed, std::uint64_t expectedSeed) {
    setenv("BACCARAT_SEED", environmentSeed, 1);
    Random expected(expectedSeed);
    std::exit(Random::shared().nextU64() == expected.nextU64() ? 0 : 1);
}

}  // namespace

TEST(RandomTest, SharedTakesBaccaratSeedAtFirstUse) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(exitWithSharedMatching("77", 77), testing::ExitedWithCode(0), "");
    EXPECT_EXIT(exitWithSharedMatching("-1", UINT64_MAX), testing::ExitedWithCode(0), "");
    // Not an integer: the clock seeds it and a warning says so.
    EXPECT_EXIT(exitWithSharedMatching("12abc", 12), testing::ExitedWithCode(1), "BACCARAT_SEED is not an integer");
}
