/*
 * Checks that nested captures each keep just the lines logged while they are the innermost one,
 * and that the outer one resumes afterwards.
 */
#include <gtest/gtest.h>

#include "base/Log.h"

TEST(LogTest, CaptureCollectsLinesAndRestoresOnExit) {
    base::LogCapture outer;
    {
        base::LogCapture inner;
        base::Log::warning("inner line");
        EXPECT_TRUE(inner.contains("inner line"));
        EXPECT_EQ(inner.lines().front().level, base::LogLevel::Warning);
    }
    base::Log::error("outer line");
    EXPECT_TRUE(outer.contains("outer line"));
    EXPECT_FALSE(outer.contains("inner line"));
}
