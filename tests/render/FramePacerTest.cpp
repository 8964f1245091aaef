#include "engine/render/FramePacer.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(FramePacerTest, WaitsForTheNextFrameTimerOrInput) {
    constexpr double F = FramePacer::FRAME_SECONDS;
    struct Case {
        const char* name;
        bool animating;
        std::optional<double> timer;
        double now;
        std::optional<double> expected;
    };
    // The last frame ran at t = 1.
    const Case cases[] = {
        {"still: sleep until input", false, std::nullopt, 1.001, std::nullopt},
        {"still with a timer: until the timer", false, 1.5, 1.001, 0.499},
        {"moving: until the next frame", true, std::nullopt, 1.001, F - 0.001},
        {"moving, timer sooner than the frame", true, 1.005, 1.001, 0.004},
        {"moving and late: at once", true, std::nullopt, 1.05, 0.0},
        {"overdue timer: at once", false, 0.5, 1.001, 0.0},
    };
    for (const Case& c : cases) {
        FramePacer pacer;
        pacer.frameRan(1.0);
        auto wait = pacer.waitSeconds(c.now, c.animating, c.timer);
        ASSERT_EQ(wait.has_value(), c.expected.has_value()) << c.name;
        if (wait) {
            EXPECT_NEAR(*wait, *c.expected, 1e-9) << c.name;
        }
    }
}

TEST(FramePacerTest, KeepsTheSixtyHertzGridWithoutDrifting) {
    FramePacer pacer;
    pacer.frameRan(0.0);
    // Frames run a little late each time still aim at multiples of 1/60 s.
    double t = 0.0;
    for (int i = 1; i <= 10; ++i) {
        t = i * FramePacer::FRAME_SECONDS + 0.002;
        pacer.frameRan(t);
    }
    EXPECT_NEAR(*pacer.waitSeconds(t, true, std::nullopt), FramePacer::FRAME_SECONDS - 0.002, 1e-9);
    // After a long pause the grid restarts from the pause's end.
    pacer.frameRan(t + 5.0);
    EXPECT_NEAR(*pacer.waitSeconds(t + 5.0, true, std::nullopt), FramePacer::FRAME_SECONDS, 1e-9);
}

}  // namespace
}  // namespace engine
