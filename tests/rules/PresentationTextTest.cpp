/*
 * Checks the texts for experience progress, win amounts and side bets, all formatted with one
 * shared English locale.
 */
#include "rules/PresentationText.h"

#include <gtest/gtest.h>

namespace {

const base::LocaleFormat& english = base::LocaleFormat::of("en");

TEST(PresentationTextTest, ExperiencePercentRoundsDownAndStopsAtOneHundred) {
    struct Case {
        double value, target;
        const char* text;
    };
    // Two thirds is cut to 66.66 rather than rounded to 66.67, and a target of zero gives 0.00%.
    const Case cases[] = {
        {1234, 5000, "24.68%"}, {5000, 5000, "100.00%"}, {6000, 5000, "100.00%"}, {0, 5000, "0.00%"},
        {-10, 5000, "0.00%"},   {1, 3, "33.33%"},        {2, 3, "66.66%"},        {50, 0, "0.00%"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PresentationText::expPercentText(c.value, c.target, english), c.text) << c.value << "/" << c.target;
}

TEST(PresentationTextTest, WinAndSideBetTexts) {
    EXPECT_EQ(PresentationText::winAmountText(5'000, english), "+5,000");
    // The decimal is 9500.5; the half goes up to 9,501, where rounding to even would give 9,500.
    EXPECT_EQ(PresentationText::winAmountText(base::Decimal(95'005, 1), english), "+9,501");
    // Zero or less shows the caller's fallback text.
    EXPECT_EQ(PresentationText::sideBetText(0, "None", english), "None");
    EXPECT_EQ(PresentationText::sideBetText(-1, "None", english), "None");
    EXPECT_EQ(PresentationText::sideBetText(12'000, "None", english), "12,000");
}

}  // namespace
