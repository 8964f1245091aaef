// The table at the top of the credit range, and a round whose own step fails:
// credits stop at their ceiling and play goes on; a failed round gives its
// stakes back and betting opens again instead of leaving the table waiting.
#include <algorithm>
#include <functional>
#include <limits>
#include <stdexcept>

#include "base/Credits.h"
#include "social/LeaderboardLogic.h"
#include "social/LeaderboardRunner.h"
#include "storage/GameSession.h"
#include "tests/table/TableFixture.h"

using base::Decimal;
using table_test::TableFixture;

namespace {

class CeilingTest : public TableFixture {
protected:
    void SetUp() override { openTable(); }

    // Runs until betting is open again, whether the round settled or failed.
    void runUntilBettingOpens() {
        for (int frame = 0; frame < 60 * 30; ++frame) {
            engine.frame();
            if (!table().bets().isBettingDisabled && !table().isGameLocked()) return;
        }
        FAIL() << "betting never opened again";
    }
};

TEST_F(CeilingTest, CreditsPastTheDecimalsReachStopAtTheCeilingAndRoundsGoOn) {
    // From these credits one win of the old table crossed 10^28 and the next
    // round's routine died with its stakes charged.
    player.SetCredits(*Decimal::parse("9999999999999999999999990000"));
    EXPECT_EQ(credits(), base::MAX_CREDITS);
    table().calcBetAmounts();
    int wins = 0;
    for (int round = 0; round < 12 && wins < 2; ++round) {
        table().betFlyoutSelected(6);
        table().betBankerClicked();
        table().sideBetFlyoutSelected(0);  // the largest side amount: the whole balance left
        engine.runFrames(30);
        ASSERT_GT(table().bets().totalBet, 0) << "round " << round;
        const Decimal before = credits();
        const Decimal staked = table().bets().totalBet;
        playRound();
        ASSERT_FALSE(table().isGameLocked());
        EXPECT_EQ(credits(), std::min(before - staked + table().totalWinnings(), base::MAX_CREDITS)) << "round " << round;
        if (table().totalWinnings() > 0) ++wins;
    }
    EXPECT_GE(wins, 1);
}

TEST_F(CeilingTest, ARefundOfAnyRecordedStakeStopsAtTheCeiling) {
    player.SetCredits(base::MAX_CREDITS - 10);
    engine::Prefs::setString(RoundInFlight::PREF_KEY, Decimal::max().toString());
    EXPECT_EQ(RoundInFlight::refund(player), base::MAX_CREDITS);
    EXPECT_EQ(credits(), base::MAX_CREDITS);
    EXPECT_FALSE(RoundInFlight::pending().has_value());
}

// A sound that fails when it is played for the n-th time: the card sound comes
// from the deal's steps, the small-win sound from the settlement routine.
struct FailingStep {
    const char* where;
    const char* sound;
    int failingPlay;
};

TEST_F(CeilingTest, AFailedStepOfARoundRefundsItsStakesAndBettingOpensAgain) {
    const FailingStep steps[] = {
        {"the first card, dealt by the deal press", "card", 1},
        {"the third card, a timed step of the deal", "card", 3},
        {"the win sound, in the settlement routine", "smallWin", 1},
    };
    player.SetCredits(100'000);
    table().calcBetAmounts();
    for (const FailingStep& step : steps) {
        int plays = 0;
        bool failed = false;
        engine.sounds().setPlayer([&](const std::string& name, float) {
            if (failed || name.rfind(step.sound, 0) != 0 || ++plays < step.failingPlay) return;
            failed = true;
            throw std::runtime_error(std::string("no sound for ") + step.where);
        });
        log.clear();
        // Rounds until the failing sound comes (a win may take a few).
        for (int round = 0; round < 20 && !failed; ++round) {
            table().betFlyoutSelected(2);
            table().betBankerClicked();
            engine.runFrames(12);
            const Decimal before = credits();
            table().dealButtonPressed();
            runUntilBettingOpens();
            if (!failed) continue;
            EXPECT_EQ(credits(), before) << step.where;
            EXPECT_FALSE(RoundInFlight::pending().has_value()) << step.where;
            EXPECT_TRUE(log.containsSubstring("1,000 credits of stakes refunded")) << step.where;
            EXPECT_TRUE(table().bets().isShowingRebet) << step.where;
        }
        ASSERT_TRUE(failed) << step.where;
        engine.sounds().setPlayer(nullptr);
        // The table plays on: the stakes come back by REBET and a round settles.
        engine.runFrames(150);
        table().rebetClicked();
        engine.runFrames(12);
        EXPECT_EQ(table().bets().totalBet, 1'000) << step.where;
        const Decimal before = credits();
        playRound();
        EXPECT_EQ(credits(), before - 1'000 + table().totalWinnings()) << step.where;
    }
}

// BET ALL on the player's pair at the ceiling: a win returns twelve times
// the stake, past 2^63. The leaderboards count it at the ceiling and the
// frame goes on.
TEST_F(CeilingTest, AWinPast2To63ReachesTheLeaderboardsClampedAndTheGameGoesOn) {
    halvorn::storage::GameSession::open(engine);
    auto& runner = engine.createObject("Leaderboards")->addComponent<LeaderboardRunner>();
    runner.settledRounds = [this]() -> std::optional<LeaderboardRunner::SettledRounds> {
        return LeaderboardRunner::SettledRounds{table().roundsSettled(), table().totalWinnings()};
    };
    player.level = 5;
    bool bigWin = false;
    for (int round = 0; round < 150 && !bigWin; ++round) {
        player.SetCredits(base::MAX_CREDITS);
        table().calcBetAmounts();
        table().betAllPressed();
        table().betPlayerPairClicked();
        engine.runFrames(12);
        ASSERT_GT(table().bets().totalBet, base::MAX_CREDITS / 2) << "round " << round;
        ASSERT_NO_THROW(playRound()) << "round " << round;
        bigWin = table().totalWinnings() > Decimal(std::numeric_limits<std::int64_t>::max());
        ASSERT_NO_THROW(engine.runFrames(3)) << "round " << round;
        if (table().bets().totalBet > 0) table().clearBetClicked();
    }
    ASSERT_TRUE(bigWin) << "no pair won";
    EXPECT_FALSE(log.containsSubstring("DecimalOverflow"));
    if (LeaderboardLogic::initialized()) {
        EXPECT_EQ(LeaderboardLogic::GetLeaderboard("all_time")->userCredits, base::MAX_CREDITS);
    }
}

}  // namespace
