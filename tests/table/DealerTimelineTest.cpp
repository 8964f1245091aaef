// The dealer's timeline of a dealt round: the times of a round nobody squeezes
// are the table's usual ones, and a squeezed round differs only in which cards
// lie face down and which steps wait for them.
#include "table/DealerTimeline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

DealtRound round(int playerCards, int bankerCards, bool natural) {
    DealtRound r;
    r.playerCardCount = playerCards;
    r.bankerCardCount = bankerCards;
    r.outcome.isNaturalWin = natural;
    return r;
}

// Each step's time from the deal, as the chain of "after" gives it (no card face down).
std::vector<double> times(const std::vector<DealerStep>& steps) {
    std::vector<double> at;
    for (const DealerStep& step : steps)
        at.push_back((step.after < 0 ? 0.0 : at[static_cast<std::size_t>(step.after)]) + step.delaySeconds);
    return at;
}

std::string kinds(const std::vector<DealerStep>& steps) {
    std::string out;
    for (const DealerStep& step : steps)
        out += step.kind == DealerStep::Kind::Check    ? 'C'
               : step.kind == DealerStep::Kind::Decide ? 'D'
               : step.hand == PLAYER_HAND_1            ? 'P'
                                                       : 'B';
    return out;
}

TEST(DealerTimelineTest, ARoundNobodySqueezesKeepsTheTablesTimes) {
    struct Case {
        const char* name;
        int player, banker;
        bool natural;
        const char* steps;
        std::vector<double> at;
    };
    const Case cases[] = {
        {"natural", 2, 2, true, "PBPBCD", {0, 0.4, 0.8, 1.2, 2.0, 3.0}},
        {"both stand", 2, 2, false, "PBPBCD", {0, 0.4, 0.8, 1.2, 2.0, 3.4}},
        {"only the Banker draws", 2, 3, false, "PBPBCBD", {0, 0.4, 0.8, 1.2, 2.0, 2.4, 3.4}},
        {"only the Player draws", 3, 2, false, "PBPBCPD", {0, 0.4, 0.8, 1.2, 2.0, 2.4, 3.8}},
        {"both draw", 3, 3, false, "PBPBCPBD", {0, 0.4, 0.8, 1.2, 2.0, 2.4, 3.2, 4.6}},
    };
    for (const Case& c : cases) {
        const std::vector<DealerStep> steps = DealerTimeline::plan(round(c.player, c.banker, c.natural));
        EXPECT_EQ(kinds(steps), c.steps) << c.name;
        const std::vector<double> at = times(steps);
        ASSERT_EQ(at.size(), c.at.size()) << c.name;
        for (std::size_t i = 0; i < at.size(); ++i) EXPECT_NEAR(at[i], c.at[i], 1e-9) << c.name << " step " << i;
        for (const DealerStep& step : steps) EXPECT_FALSE(step.faceDown) << c.name;
        // The four first cards each follow the one before; what comes after the drawing rules is timed from them.
        for (std::size_t i = 5; i < steps.size(); ++i) EXPECT_EQ(steps[i].after, 4) << c.name;
    }
}

TEST(DealerTimelineTest, ASqueezedHandIsDealtFaceDownAndTheRoundWaitsForItsCards) {
    for (const std::int32_t squeezed : {PLAYER_HAND_1, BANKER_HAND}) {
        const std::vector<DealerStep> plain = DealerTimeline::plan(round(3, 3, false));
        const std::vector<DealerStep> steps = DealerTimeline::plan(round(3, 3, false), squeezed);
        ASSERT_EQ(steps.size(), plain.size());
        EXPECT_EQ(times(steps), times(plain)) << "nothing is face down: the same times";
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const bool card = steps[i].kind == DealerStep::Kind::Card;
            EXPECT_EQ(steps[i].faceDown, card && steps[i].hand == squeezed) << squeezed << " step " << i;
            // The first four cards are dealt on; the drawing rules and all after them wait.
            EXPECT_EQ(steps[i].waitsForReveal, i >= 4) << squeezed << " step " << i;
        }
        EXPECT_EQ(steps.back().delayAfterRevealSeconds, DealerTimeline::DECIDE_AFTER_REVEAL_SECONDS);
    }
}

}  // namespace
