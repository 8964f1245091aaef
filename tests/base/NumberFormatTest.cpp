/*
 * Runs the number formatter over tables of value, pattern and expected text, first from exact
 * decimals and then from doubles. The last test covers patterns the formatter does not know, which
 * must give the plain number and log one warning per pattern however often the pattern is used.
 */
#include <gtest/gtest.h>

#include "base/Log.h"
#include "base/NumberFormat.h"

using base::Decimal;
using base::formatNumber;

namespace {

// Values go in as text so that their exact digits and trailing zeros, as in 1.50, reach the
// formatter without passing through a double.
Decimal dec(std::string_view text) { return Decimal::parse(text).value(); }

}  // namespace

TEST(NumberFormatTest, PatternsTheGameWrites) {
    struct Case {
        const char* value;
        const char* pattern;
        const char* expected;
    };
    // Rounding comes before sign and optional digits are settled: -0.4 rounds to 0 and loses its
    // minus, and 99.999 under $0.## carries to 100 and then shows no decimals.
    const Case cases[] = {
        {"0", "#,##0", "0"},
        {"999", "#,##0", "999"},
        {"1000", "#,##0", "1,000"},
        {"1234567.5", "#,##0", "1,234,568"},
        {"2.5", "#,##0", "3"},  // half away from zero, not to even
        {"-2.5", "#,##0", "-3"},
        {"-1234", "#,##0", "-1,234"},
        {"-0.4", "#,##0", "0"},
        {"79228162514264337593543950335", "#,##0", "79,228,162,514,264,337,593,543,950,335"},
        {"123456789012", "###,###,###,##0", "123,456,789,012"},
        {"12345", "##,##0", "12,345"},
        {"1234567.49", "n0", "1,234,567"},
        {"1234567.5", "N0", "1,234,568"},
        {"1234.5", "$#,##0.00", "$1,234.50"},
        {"0.005", "$#,##0.00", "$0.01"},
        {"-4.994", "$#,##0.00", "-$4.99"},
        {"4.99", "$0.##", "$4.99"},
        {"5.00", "$0.##", "$5"},
        {"5.1", "$0.##", "$5.1"},
        {"0.125", "$0.##", "$0.13"},
        {"99.999", "$0.##", "$100"},
        {"1234.5", "$0.##", "$1234.5"},
        {"12.345", "F2", "12.35"},
        {"12", "f2", "12.00"},
        {"1234.5", "F2", "1234.50"},
        {"-0.001", "F2", "0.00"},
        {"0.5", "0.00", "0.50"},
        {"33.3333333", "0.00", "33.33"},
        {"100", "0.00", "100.00"},
        {"7", "F0", "7"},
        {"1234.5678", "N", "1,234.57"},
        {"50", "0 credits", "50 credits"},
        {"0.5", "#.##", ".5"},
        {"1.50", "", "1.50"},
        {"1.50", "G", "1.50"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatNumber(dec(c.value), c.pattern), c.expected) << c.value << " as " << c.pattern;
    }
}

TEST(NumberFormatTest, DoublesGoThroughFifteenDigits) {
    struct Case {
        double value;
        const char* pattern;
        const char* expected;
    };
    // The large value lies above the 29-digit one in the first test, and its whole digits are
    // those of the double itself, not fifteen digits padded with zeros.
    const Case cases[] = {
        {2.675, "F2", "2.68"},  // 2.67499999... in binary, 2.675 to fifteen digits
        {0.1 + 0.2, "0.00", "0.30"},
        {1234567.0, "#,##0", "1,234,567"},
        {-1.005, "$#,##0.00", "-$1.01"},
        {4.99, "$0.##", "$4.99"},
        {1e30, "#,##0", "1,000,000,000,000,000,019,884,624,838,656"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatNumber(c.value, c.pattern), c.expected) << c.value << " as " << c.pattern;
    }
    EXPECT_EQ(formatNumber(std::numeric_limits<double>::quiet_NaN(), "F2"), "NaN");
}

TEST(NumberFormatTest, UnknownPatternWritesPlainTextAndWarnsOnce) {
    base::LogCapture log;
    const char* unknown[] = {"E3", "0%", "0.00E+0", "0;(0)", "X9", "0#", "'abc'", "#.0#0"};
    for (const char* pattern : unknown) {
        // The same call is made twice on purpose: both must give the plain text, while the count
        // below allows one warning for the pair.
        EXPECT_EQ(formatNumber(dec("1234.50"), pattern), "1234.50") << pattern;
        EXPECT_EQ(formatNumber(dec("1234.50"), pattern), "1234.50") << pattern;
        EXPECT_EQ(log.count("NumberFormat :: unknown pattern \"" + std::string(pattern) + "\", writing the plain number"), 1u)
            << pattern;
    }
}
