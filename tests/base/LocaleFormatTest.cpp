/*
 * Checks how the same values are written in each language: whole numbers, decimals, percentages,
 * money, times of day and countdowns. A table pairs language codes with the exact strings
 * expected, and one loop sends the same inputs through the formatter that LocaleFormat::of returns
 * for each code. A second test holds the edge cases that languages share, and the regional codes
 * that reduce to a plain language.
 */
#include <gtest/gtest.h>

#include "base/LocaleFormat.h"

using base::Decimal;
using base::LocaleFormat;
using base::TimeSpan;

namespace {

// Parsing from text keeps 1234.555 exact. A double literal would land slightly to one side of it,
// and the midpoint checks would no longer test a midpoint.
Decimal dec(std::string_view text) { return Decimal::parse(text).value(); }

}  // namespace

// What a reader of each language expects to see for the same values.
TEST(LocaleFormatTest, EachLanguageWritesNumbersMoneyAndTimesItsOwnWay) {
    struct Case {
        const char* language;
        const char* thousands;  // 1234567
        const char* decimals;   // 1234.56
        const char* percent;    // 0.44624
        const char* money;      // 1234.5 dollars
        const char* evening;    // 20:00
        const char* morning;    // 0:05
        const char* countdown;  // 3 h 4 min 5 s
        const char* days;       // 2 days 5 h
    };
    // The pt-BR row repeats the pt row, and the fr row repeats the en row: a language without
    // forms of its own gets the English ones.
    const Case cases[] = {
        {"en", "1,234,567", "1,234.56", "44.62%", "$1,234.50", "8:00 PM", "12:05 AM", "3:04:05", "2d 05h"},
        {"pt", "1.234.567", "1.234,56", "44,62%", "US$\u00A01.234,50", "20:00", "00:05", "3:04:05", "2d 05h"},
        {"pt-BR", "1.234.567", "1.234,56", "44,62%", "US$\u00A01.234,50", "20:00", "00:05", "3:04:05", "2d 05h"},
        {"es", "1.234.567", "1.234,56", "44,62\u00A0%", "1.234,50\u00A0US$", "20:00", "00:05", "3:04:05", "2d 05h"},
        {"zh-Hans", "1,234,567", "1,234.56", "44.62%", "US$1,234.50", "20:00", "00:05", "3:04:05", "2天05小时"},
        {"fr", "1,234,567", "1,234.56", "44.62%", "$1,234.50", "8:00 PM", "12:05 AM", "3:04:05", "2d 05h"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        const LocaleFormat& f = LocaleFormat::of(c.language);
        EXPECT_EQ(f.integer(1234567), c.thousands);
        // Rounding half to even would give 1234566 here, so this input tells the two rules apart.
        EXPECT_EQ(f.integer(dec("1234566.5")), c.thousands) << "midpoints round away from zero";
        EXPECT_EQ(f.decimal(dec("1234.555"), 2), c.decimals);
        EXPECT_EQ(f.percent(0.44624, 2), c.percent);
        EXPECT_EQ(f.money(dec("1234.5")), c.money);
        EXPECT_EQ(f.pattern(dec("1234567"), "#,##0"), c.thousands) << "the game's own patterns";
        EXPECT_EQ(f.pattern(dec("1234.5"), "$#,##0.00"), c.money);
        EXPECT_EQ(f.pattern(dec("1234.555"), "N2"), c.decimals);
        EXPECT_EQ(f.timeOfDay(20, 0), c.evening);
        EXPECT_EQ(f.timeOfDay(0, 5), c.morning);
        EXPECT_EQ(f.countdown(TimeSpan(3, 4, 5)), c.countdown);
        // Minutes and seconds are dropped from the day form, not rounded: 5 h 59 min 59 s stays
        // 05h.
        EXPECT_EQ(f.countdown(TimeSpan(2, 5, 59, 59)), c.days);
    }
}

TEST(LocaleFormatTest, EdgesOfTheFormsAreTheSameInEveryLanguage) {
    for (const char* language : {"en", "pt", "es", "zh-Hans"}) {
        SCOPED_TRACE(language);
        const LocaleFormat& f = LocaleFormat::of(language);
        EXPECT_EQ(f.integer(999), "999") << "no group sign under a thousand";
        EXPECT_EQ(f.integer(-1), "-1");
        EXPECT_EQ(f.countdown(TimeSpan(0, 59, 59)), "59:59") << "under an hour: minutes and seconds";
        EXPECT_EQ(f.countdown(TimeSpan(0, 0, 0)), "00:00");
        EXPECT_EQ(f.countdown(TimeSpan::fromSeconds(-30)), "00:00") << "a clock past its end reads zero";
        EXPECT_EQ(f.timeOfDay(24 + 7, 30), f.timeOfDay(7, 30)) << "hours wrap at a day";
        // Only the first character is compared, because the currency sign stands before the number
        // in some languages and after it in others.
        EXPECT_EQ(f.money(dec("-4.994")).front(), '-') << "the sign leads the currency";
    }
    EXPECT_EQ(LocaleFormat::of("en").timeOfDay(12, 0), "12:00 PM");
    EXPECT_EQ(LocaleFormat::of("zh-CN").language(), "zh");
    EXPECT_EQ(LocaleFormat::of("es-MX").language(), "es");
}
