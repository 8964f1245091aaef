/*
 * Pins down a decimal number made of a sign, a 96-bit whole coefficient and a scale of 0 to 28
 * fractional digits. Most tests compare text, because equality ignores trailing zeros while the
 * text shows the scale. Two rules run through them: digits that do not fit are rounded half-even
 * out of the fraction first, and only a whole part that is still too large counts as overflow.
 */
#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <unordered_set>

#include "base/Decimal.h"

using base::Decimal;
using base::DecimalOverflow;
using base::RoundingMode;

namespace {

// Uses EXPECT because the ASSERT macros cannot be used in a function that returns a value. After a
// failed parse the test is marked as failed and carries on with zero.
Decimal dec(std::string_view text) {
    auto parsed = Decimal::parse(text);
    EXPECT_TRUE(parsed.has_value()) << "could not parse " << text;
    return parsed.value_or(Decimal());
}

// The largest 96-bit value, 2^96 - 1. It is odd, which decides several ties below.
constexpr const char* MAX_TEXT = "79228162514264337593543950335";

}  // namespace

TEST(DecimalTest, ParseAndFormatRoundTrip) {
    struct Case {
        const char* input;
        const char* expected;
    };
    // Trailing zeros survive as scale, while leading zeros, a plus sign and the sign of zero do
    // not. In the rounding cases a dropped 5 goes to the even neighbour, so final digits 15 become
    // 2 and 25 also become 2, but 251 is past the half and becomes 3. The long run of nines after
    // "9." is too big for 96 bits; dropping one digit carries it up to 10 with one decimal fewer.
    const Case cases[] = {
        {"0", "0"},
        {"-0", "0"},
        {"0.00", "0.00"},
        {"1.50", "1.50"},
        {"-0.5", "-0.5"},
        {"100", "100"},
        {"+42", "42"},
        {"  7.25\t", "7.25"},
        {".5", "0.5"},
        {"5.", "5"},
        {"000123.4500", "123.4500"},
        {"0.0000000000000000000000000001", "0.0000000000000000000000000001"},
        {MAX_TEXT, MAX_TEXT},
        {"-79228162514264337593543950335", "-79228162514264337593543950335"},
        {"7.9228162514264337593543950335", "7.9228162514264337593543950335"},
        {"18446744073709551616", "18446744073709551616"},  // 2^64: the high word in use
        // Beyond 28 fractional digits: half-even on the first dropped digit.
        {"0.00000000000000000000000000015", "0.0000000000000000000000000002"},
        {"0.00000000000000000000000000025", "0.0000000000000000000000000002"},
        {"0.000000000000000000000000000251", "0.0000000000000000000000000003"},
        // Too many digits for 96 bits: the fraction gives way.
        {"79228162514264337593543950335.4", MAX_TEXT},
        {"9.9999999999999999999999999999", "10.000000000000000000000000000"},
        {"99.99999999999999999999999999", "99.99999999999999999999999999"},
        {"99.9999999999999999999999999999", "100.00000000000000000000000000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dec(c.input).toString(), c.expected) << c.input;
    }
}

TEST(DecimalTest, ParseRejectsGarbageAndOverflow) {
    // The maximum followed by .5 fails because the tie rounds away from the odd final 5 to ...336,
    // one past the limit. Followed by .4 it rounds down and parses, as the test above shows.
    const char* bad[] = {"", "   ", "-", "+", ".", "1.2.3", "1e5", "12a", "0x10", "1,000", "- 5", "--5", "1 2",
                         "79228162514264337593543950336", "79228162514264337593543950335.5",
                         "100000000000000000000000000000"};
    for (const char* text : bad) {
        EXPECT_FALSE(Decimal::parse(text).has_value()) << text;
    }
}

TEST(DecimalTest, ConstructionFromIntegersAndUnscaled) {
    Decimal fromInt = 100;
    EXPECT_EQ(fromInt.toString(), "100");
    // With two arguments the first is the coefficient and the second the number of decimals: 195
    // with scale 2 is 1.95.
    EXPECT_EQ(Decimal(195, 2).toString(), "1.95");
    EXPECT_EQ(Decimal(-5, 1).toString(), "-0.5");
    // The magnitude of INT64_MIN does not fit in a signed 64-bit integer, so simply negating it
    // would overflow.
    EXPECT_EQ(Decimal(INT64_MIN).toString(), "-9223372036854775808");
    EXPECT_EQ(Decimal(UINT64_MAX).toString(), "18446744073709551615");
    EXPECT_EQ(Decimal(static_cast<unsigned>(7)).toString(), "7");
    // 28 is the largest scale, and a negative one is refused as well.
    EXPECT_THROW(Decimal(1, 29), std::out_of_range);
    EXPECT_THROW(Decimal(1, -1), std::out_of_range);
    EXPECT_EQ(Decimal::max().toString(), MAX_TEXT);
    EXPECT_EQ(Decimal::min().toString(), std::string("-") + MAX_TEXT);
    EXPECT_TRUE(Decimal::zero().isZero());
    EXPECT_EQ(Decimal::one(), 1);
}

TEST(DecimalTest, ArithmeticIsExact) {
    struct Case {
        const char* a;
        char op;
        const char* b;
        const char* expected;
    };
    // Sums keep the larger scale (1.50 + 2 is 3.50) and products add the scales (1000 * 1.95 is
    // 1950.00). Quotients take as many decimals as they need, up to 28, with the last one rounded,
    // so 2 / 3 ends in 7. The cases around 18446744073709551616, which is 2^64, force a carry and
    // a borrow across the 64-bit boundary.
    const Case cases[] = {
        {"0.1", '+', "0.2", "0.3"},
        {"1.50", '+', "2", "3.50"},
        {"1", '-', "0.01", "0.99"},
        {"0.5", '-', "0.5", "0.0"},
        {"-3", '+', "5", "2"},
        {"3", '-', "5", "-2"},
        {"-1.5", '-', "-1.5", "0.0"},
        {"18446744073709551615", '+', "1", "18446744073709551616"},
        {"18446744073709551616", '-', "1", "18446744073709551615"},
        {"1000", '*', "1.95", "1950.00"},
        {"-2.5", '*', "4", "-10.0"},
        {"0.1", '*', "0.1", "0.01"},
        {"-0.5", '*', "0", "0.0"},
        {"1", '/', "3", "0.3333333333333333333333333333"},
        {"2", '/', "3", "0.6666666666666666666666666667"},
        {"1", '/', "8", "0.125"},
        {"10", '/', "4", "2.5"},
        {"6.0", '/', "2", "3.0"},
        {"1", '/', "0.25", "4"},
        {"-7", '/', "2", "-3.5"},
        {"100", '/', "0.001", "100000"},
        {"0", '/', "5", "0"},
        {MAX_TEXT, '/', "1", MAX_TEXT},
        {MAX_TEXT, '/', "-1", "-79228162514264337593543950335"},
        {MAX_TEXT, '-', MAX_TEXT, "0"},
    };
    for (const auto& c : cases) {
        const Decimal a = dec(c.a);
        const Decimal b = dec(c.b);
        Decimal result;
        switch (c.op) {
            case '+': result = a + b; break;
            case '-': result = a - b; break;
            case '*': result = a * b; break;
            default: result = a / b; break;
        }
        // Compared as text so that a wrong scale shows: 0.0 and 0 would be equal as values.
        EXPECT_EQ(result.toString(), c.expected) << c.a << ' ' << c.op << ' ' << c.b;
    }
    EXPECT_EQ(dec("0.1") + dec("0.2"), dec("0.3"));
}

TEST(DecimalTest, CompoundAssignmentAndUnaryMinus) {
    Decimal credits = 1000;
    credits += 250;
    credits -= Decimal(5, 1);
    credits *= 2;
    credits /= 4;
    // Step by step: 1000, 1250, 1249.5, 2499.0, then 624.75.
    EXPECT_EQ(credits.toString(), "624.75");
    EXPECT_EQ((-credits).toString(), "-624.75");
    // Zero has no negative form, so negating it leaves the sign clear.
    EXPECT_FALSE((-Decimal()).isNegative());
    EXPECT_EQ(dec("-3.20").abs().toString(), "3.20");
}

TEST(DecimalTest, OverflowIsDetectedNeverWraps) {
    const Decimal max = Decimal::max();
    const Decimal min = Decimal::min();
    EXPECT_THROW(max + 1, DecimalOverflow);
    EXPECT_THROW(min - 1, DecimalOverflow);
    EXPECT_THROW(max + max, DecimalOverflow);
    EXPECT_THROW(max * 2, DecimalOverflow);
    EXPECT_THROW(max * dec("1.1"), DecimalOverflow);
    EXPECT_THROW(min * min, DecimalOverflow);
    EXPECT_THROW(max / dec("0.5"), DecimalOverflow);
    // Each factor is 2^64, so the product is 2^128, with no fraction to give up.
    EXPECT_THROW(dec("18446744073709551616") * dec("18446744073709551616"), DecimalOverflow);
    // Division by zero has its own exception type, and a zero written with decimals counts as zero
    // too.
    EXPECT_THROW(Decimal(1) / Decimal(0), std::domain_error);
    EXPECT_THROW(Decimal(1) / dec("0.00"), std::domain_error);
    // A fraction that rounds away keeps the sum in range; half-even at the last unit.
    EXPECT_EQ((max + dec("0.4")).toString(), MAX_TEXT);
    // The exact sum ends in 335.5, and the even neighbour 336 is out of range.
    EXPECT_THROW(max + dec("0.5"), DecimalOverflow);
    // Here the exact result ends in 334.5, and the tie goes down to the even 334.
    EXPECT_EQ((max - dec("0.5")).toString(), "79228162514264337593543950334");
    EXPECT_EQ((max * 1).toString(), MAX_TEXT);
    EXPECT_EQ((max - 1 + 1).toString(), MAX_TEXT);
}

TEST(DecimalTest, MultiplicationRoundsTheScaleBeforeOverflow) {
    struct Case {
        const char* a;
        const char* b;
        const char* expected;
    };
    // Scales add up before rounding: 15 and 14 decimals make 29, so 15 at the last place becomes 2
    // one place higher, as does 25. Half the maximum ends in 167.5 and goes to the even 168. A
    // third written out and multiplied by 3 gives nines that do not fit, which round up to 10.
    const Case cases[] = {
        // Scale 56 comes down to 28, half-even.
        {"0.0000000000000000000000000001", "0.0000000000000000000000000001", "0.0000000000000000000000000000"},
        {"0.00000000000001", "0.00000000000001", "0.0000000000000000000000000001"},
        {"0.000000000000015", "0.00000000000001", "0.0000000000000000000000000002"},
        {"0.000000000000025", "0.00000000000001", "0.0000000000000000000000000002"},
        // The coefficient exceeds 96 bits but the scale can give way.
        {"7.9228162514264337593543950335", "10", "79.228162514264337593543950335"},
        {"1.0000000000000000000000000001", "1.0000000000000000000000000001", "1.0000000000000000000000000002"},
        {"3.3333333333333333333333333333", "3", "10.000000000000000000000000000"},
        {MAX_TEXT, "0.5", "39614081257132168796771975168"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ((dec(c.a) * dec(c.b)).toString(), c.expected) << c.a << " * " << c.b;
    }
}

TEST(DecimalTest, RoundingModesOnHalves) {
    struct Case {
        const char* value;
        int decimals;
        const char* halfEven;
        const char* awayFromZero;
        const char* towardZero;
    };
    // Ties separate the modes: 2.5 gives 2, 3 and 2, while 1.5 gives 2, 2 and 1. The decimals are
    // held exactly, so 1.005 is a true tie at two places and half-even keeps 1.00. Negative values
    // mirror positive ones, except that a result of zero loses its sign.
    const Case cases[] = {
        {"0.5", 0, "0", "1", "0"},
        {"1.5", 0, "2", "2", "1"},
        {"2.5", 0, "2", "3", "2"},
        {"-2.5", 0, "-2", "-3", "-2"},
        {"-0.5", 0, "0", "-1", "0"},
        {"2.51", 0, "3", "3", "2"},
        {"1.005", 2, "1.00", "1.01", "1.00"},
        {"1.015", 2, "1.02", "1.02", "1.01"},
        {"-1.2345", 3, "-1.234", "-1.235", "-1.234"},
        {"7.1", 3, "7.1", "7.1", "7.1"},  // already short enough
        {"123456789012345678901.5", 0, "123456789012345678902", "123456789012345678902", "123456789012345678901"},
    };
    for (const auto& c : cases) {
        const Decimal v = dec(c.value);
        // Half-even is the mode used when none is named.
        EXPECT_EQ(v.round(c.decimals).toString(), c.halfEven) << c.value;
        EXPECT_EQ(v.round(c.decimals, RoundingMode::AwayFromZero).toString(), c.awayFromZero) << c.value;
        EXPECT_EQ(v.round(c.decimals, RoundingMode::TowardZero).toString(), c.towardZero) << c.value;
    }
}

TEST(DecimalTest, TruncateFloorCeiling) {
    struct Case {
        const char* value;
        const char* truncated;
        const char* floor;
        const char* ceiling;
    };
    // Truncation goes toward zero, floor down and ceiling up, so they differ by sign: -1.95 gives
    // -1, -2 and -1. All three drop the decimals even from whole values, turning 3.00 into 3.
    const Case cases[] = {
        {"1.95", "1", "1", "2"},
        {"-1.95", "-1", "-2", "-1"},
        {"-0.5", "0", "-1", "0"},
        {"0.5", "0", "0", "1"},
        {"3.00", "3", "3", "3"},
        {"-3.00", "-3", "-3", "-3"},
        {"42", "42", "42", "42"},
        {"7.9228162514264337593543950335", "7", "7", "8"},
    };
    for (const auto& c : cases) {
        const Decimal v = dec(c.value);
        EXPECT_EQ(v.truncate().toString(), c.truncated) << c.value;
        EXPECT_EQ(v.floor().toString(), c.floor) << c.value;
        EXPECT_EQ(v.ceiling().toString(), c.ceiling) << c.value;
    }
    EXPECT_FALSE(dec("-0.5").truncate().isNegative());
    EXPECT_EQ((Decimal(1000) * Decimal(195, 2)).truncate(), 1950);
}

TEST(DecimalTest, CompareAcrossScales) {
    struct Case {
        const char* a;
        const char* b;
        int expected;  // sign of a <=> b
    };
    // Scales must be evened out before comparing. Giving the maximum one decimal multiplies its
    // coefficient by ten, which no longer fits in 96 bits, so that case needs a comparison that
    // copes with wider numbers.
    const Case cases[] = {
        {"1.50", "1.5", 0},
        {"0", "-0.000", 0},
        {"1.5", "1.49999999999999999999999999", 1},
        {"-1.5", "-1.4", -1},
        {"-1", "0.0001", -1},
        {"100", "99.99", 1},
        {"0.0000000000000000000000000001", "0", 1},
        {MAX_TEXT, "7922816251426433759354395033.5", 1},
        {"-79228162514264337593543950335", "-7.9228162514264337593543950335", -1},
        {"18446744073709551616", "18446744073709551615.9", 1},
    };
    for (const auto& c : cases) {
        const auto order = dec(c.a) <=> dec(c.b);
        // Turns the ordering into -1, 0 or 1 so that it can be matched with the table.
        const int sign = order < 0 ? -1 : (order > 0 ? 1 : 0);
        EXPECT_EQ(sign, c.expected) << c.a << " vs " << c.b;
        EXPECT_EQ(dec(c.a) == dec(c.b), c.expected == 0) << c.a << " vs " << c.b;
    }
    EXPECT_TRUE(Decimal(5) > 4);
    EXPECT_TRUE(Decimal(195, 2) < 2);
}

TEST(DecimalTest, HashAgreesWithEquality) {
    std::unordered_set<Decimal> set;
    set.insert(dec("1.5"));
    // Equal values must hash alike whatever their scale, or a set holding 1.5 could miss a lookup
    // for 1.50.
    EXPECT_TRUE(set.contains(dec("1.50")));
    EXPECT_TRUE(set.contains(dec("1.500000")));
    EXPECT_FALSE(set.contains(dec("-1.5")));
    EXPECT_EQ(std::hash<Decimal>()(dec("0")), std::hash<Decimal>()(dec("0.000")));
}

TEST(DecimalTest, FromDoubleRoundsToFifteenDigits) {
    struct Case {
        double value;
        const char* expected;
    };
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 is slightly above 0.3 as a double
    // but comes out as 0.3. The digits before the point count too, so nine of them leave six
    // decimals, .123457. A value as small as 1e-30 lies below the 28th decimal and becomes 0.
    const Case cases[] = {
        {0.1, "0.1"},
        {0.1 + 0.2, "0.3"},
        {1.0, "1"},
        {100.0, "100"},
        {-2.5, "-2.5"},
        {123456789.123456789, "123456789.123457"},
        {1e20, "100000000000000000000"},
        {1.0 / 3.0, "0.333333333333333"},
        {1e-30, "0"},
        {0.0, "0"},
        {-0.0, "0"},
        {4.99, "4.99"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Decimal::fromDouble(c.value).toString(), c.expected) << c.value;
    }
    EXPECT_THROW(Decimal::fromDouble(1e30), DecimalOverflow);
    // NaN and infinity have no decimal value and raise the same exception as a number that is too
    // large.
    EXPECT_THROW(Decimal::fromDouble(std::numeric_limits<double>::quiet_NaN()), DecimalOverflow);
    EXPECT_THROW(Decimal::fromDouble(std::numeric_limits<double>::infinity()), DecimalOverflow);
}

TEST(DecimalTest, ToDoubleAndToInt64) {
    EXPECT_DOUBLE_EQ(dec("0.3").toDouble(), 0.3);
    EXPECT_DOUBLE_EQ(dec("-1950.25").toDouble(), -1950.25);
    EXPECT_EQ(dec("-1.99").toInt64(), -1);
    // The fraction is cut off toward zero before the range matters, so .9 above INT64_MAX still
    // converts.
    EXPECT_EQ(dec("9223372036854775807.9").toInt64(), INT64_MAX);
    // The negative side reaches one further than the positive, so this magnitude is valid only
    // with a minus sign.
    EXPECT_EQ(dec("-9223372036854775808").toInt64(), INT64_MIN);
    EXPECT_THROW(dec("9223372036854775808").toInt64(), DecimalOverflow);
    EXPECT_THROW(dec("-9223372036854775809").toInt64(), DecimalOverflow);
    EXPECT_THROW(Decimal::max().toInt64(), DecimalOverflow);
}

TEST(DecimalTest, StreamsItsText) {
    std::ostringstream out;
    out << dec("-12.340");
    // The stream output keeps the trailing zero, and with it the scale.
    EXPECT_EQ(out.str(), "-12.340");
}
