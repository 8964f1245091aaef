/*
 * Steps an ExpBarAnimation through time by hand and checks its fill and its percentage text. A
 * start gives old and new experience with the size of each level; without a level-up the bar moves
 * once between the two shares, and with one it first fills up, then wraps and grows again from
 * empty. Each of these legs lasts the given duration, so a level-up takes twice as long.
 */
#include "table/ExpBarAnimation.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr double FRAME = 1.0 / 60.0;

void run(ExpBarAnimation& bar, double seconds, std::vector<std::string>* texts = nullptr) {
    // Adding 0.5 rounds to the nearest whole frame, so 1.1 s is 66 steps even if the product falls
    // just short. Texts are taken after each step, so the starting text is not among them.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
        bar.advance(FRAME);
        if (texts) texts->push_back(bar.labelText());
    }
}

TEST(ExpBarAnimationTest, WithoutLevelUpMovesBetweenTheTwoShares) {
    ExpBarAnimation bar;
    bar.start(500, 5000, 1234, 5000, false, 1.0);
    EXPECT_FLOAT_EQ(bar.barValue(), 0.1f);
    EXPECT_EQ(bar.labelText(), "10.00%");
    run(bar, 0.5);
    EXPECT_GT(bar.barValue(), 0.1f);
    EXPECT_LT(bar.barValue(), 1234.0f / 5000.0f);
    // 1.1 s in total, a little past the duration, so float error in the summed frames cannot leave
    // the bar short of its end.
    run(bar, 0.6);
    EXPECT_FALSE(bar.running());
    EXPECT_FLOAT_EQ(bar.barValue(), 0.2468f);
    EXPECT_EQ(bar.labelText(), "24.68%");
}

TEST(ExpBarAnimationTest, LevelUpFillsToFullThenGrowsTheCarriedExperience) {
    ExpBarAnimation bar;
    // 700 of 750, then a level-up carrying 1,499 into a level of 1,500.
    bar.start(700, 750, 1499, 1500, true, 1.0);
    std::vector<std::string> texts;
    // The first leg runs from 700/750, about 93.33%, to full. At its end the bar waits at the wrap
    // value in stage 2, with the level-up not yet reported as done.
    run(bar, 1.0, &texts);
    EXPECT_EQ(bar.stage(), 2);
    EXPECT_FLOAT_EQ(bar.barValue(), ExpBarAnimation::WRAP_FILL);
    EXPECT_EQ(texts.back(), "100.00%");
    EXPECT_FALSE(bar.hasLeveled);
    run(bar, 1.1, &texts);
    EXPECT_FALSE(bar.running());
    EXPECT_NEAR(bar.barValue(), 1499.0 / 1500.0, 1e-6);
    EXPECT_EQ(bar.labelText(), "99.93%");
    // The label never passed 100% and restarted from near zero after the wrap.
    bool sawRestart = false;
    // Both runs append to the same list, so the step from one to the other is covered too.
    // std::stod reads the number and stops at the percent sign.
    for (std::size_t i = 1; i < texts.size(); ++i)
        if (texts[i - 1] == "100.00%" && texts[i] != "100.00%") sawRestart = std::stod(texts[i]) < 5.0;
    EXPECT_TRUE(sawRestart);
}

TEST(ExpBarAnimationTest, LevelUpWithNothingCarriedRestsEmpty) {
    ExpBarAnimation bar;
    bar.start(100, 750, 0, 1500, true, 1.0);
    // Both legs of one second are over by 2.2 s. With 0 of 1,500 carried, the bar must end empty
    // and not stay at the full mark.
    run(bar, 2.2);
    EXPECT_FALSE(bar.running());
    EXPECT_FLOAT_EQ(bar.barValue(), 0.0f);
    EXPECT_EQ(bar.labelText(), "0.00%");
}

}  // namespace
