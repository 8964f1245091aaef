/*
 * Plays the leaderboards through simulated game starts and clock changes, with the preferences as
 * the only link between one start and the next. Each start sets the clock, opens a session,
 * reloads the player record and hands it to OnDataReady, which opens the boards. From there
 * PlayerWin adds to the player's scores, and Update moves the opponents and finishes periods that
 * have ended. The clock has to be set before either start or update, because opponents, awards and
 * time left are worked out from it.
 */
#include "social/LeaderboardLogic.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Preferences.h"
#include "rules/Economy.h"
#include "social/LeaderboardPrize.h"
#include "storage/JsonDictionary.h"
#include "storage/Player.h"
#include "storage/GameSession.h"

namespace {

using base::DateTime;
using base::DateTimeKind;
using base::Decimal;
using halvorn::storage::Json;
using halvorn::storage::JsonDictionary;
using halvorn::storage::Player;

// Each threshold is a low and high pair. Passing 0 for hourlyPositions gives an hourly board
// without opponents while the daily and weekly boards keep theirs.
JsonDictionary config(int hourlyPositions = 9) {
    return JsonDictionary(Json::parse(R"({"enabled": true,
        "hourly_threshold": [20000, 250000], "daily_threshold": [250000, 3000000],
        "weekly_threshold": [2000000, 25000000], "hourly_positions": )" +
                                      std::to_string(hourlyPositions) +
                                      R"(, "daily_positions": 19, "weekly_positions": 20})"));
}

DateTime at(int day, int hour, int minute, int second = 0) {
    return DateTime(2026, 7, day, hour, minute, second, DateTimeKind::Utc);
}

// The result is dereferenced without a check, so the boards must have been started and the name
// must be a known one.
std::vector<int> scores(const std::string& board) {
    std::vector<int> out;
    for (const LeaderboardPlayer& p : LeaderboardLogic::GetLeaderboard(board)->players) out.push_back(p.credits);
    return out;
}

// A game start: the player record loaded from the preferences (as a restart
// would) and the boards opened from it at the clock's time.
class LeaderboardLogicTest : public ::testing::Test {
protected:
    LeaderboardLogicTest() {
        halvorn::storage::GameSession::current().economy().initialized = false;
    }

    // Reopening the preferences before the new Player is made means it sees what was saved, not
    // what the last one held in memory. The fixture owns the player because later Update calls pay
    // prizes to it without being handed it. The method returns void, as ASSERT_TRUE requires.
    void start(DateTime when, const JsonDictionary& knobs = config()) {
        engine.wallClock().set(when);
        halvorn::storage::GameSession::open(engine);
        prefs.reopen();
        player = std::make_unique<Player>();
        player->Initialize();
        LeaderboardLogic::OnDataReady(*player, knobs);
        ASSERT_TRUE(LeaderboardLogic::initialized());
    }

    // Members are built in this order and destroyed in reverse, so the scoped preferences are in
    // place before a player is loaded and outlast both the player and the engine.
    engine::ScopedPrefs prefs;
    engine::Engine engine;
    std::unique_ptr<Player> player;
};

TEST_F(LeaderboardLogicTest, OpponentsDependOnlyOnThePeriodAndTheMinute) {
    struct Case {
        const char* what;
        DateTime first;
        DateTime second;
        bool runFirstToSecond;  // update the first start's boards up to the second's time
    };
    const Case cases[] = {
        {"two starts in one minute", at(6, 10, 5, 0), at(6, 10, 5, 40), false},
        {"a start at 10:05 run to 10:47 against a start at 10:47", at(6, 10, 5, 10), at(6, 10, 47, 30), true},
        {"a start run minute by minute with a round every 20 s", at(6, 10, 0, 0), at(6, 10, 9, 0), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start(c.first);
        if (c.runFirstToSecond) {
            // Steps of 20 seconds give three updates in each minute, so repeated calls within a
            // minute must not move the opponents further. PlayerWin(0) plays a round without
            // changing the player's score.
            for (DateTime t = c.first; t < c.second; t = t.addSeconds(20)) {
                engine.wallClock().set(t);
                LeaderboardLogic::Update(false);
                LeaderboardLogic::PlayerWin(0);
            }
            // The loop stops short of the second time: from 10:05:10 its last step is 10:47:10.
            // The clock is then set to 10:47:30 exactly, so both ways of getting there are
            // compared at the same moment.
            engine.wallClock().set(c.second);
            LeaderboardLogic::Update(false);
        }
        // The scores are copied out before the second start, which opens the boards anew.
        const std::vector<int> hourly = scores("hourly");
        const std::vector<int> weekly = scores("weekly");
        start(c.second);
        EXPECT_EQ(scores("hourly"), hourly);
        EXPECT_EQ(scores("weekly"), weekly);
        // Without the size check two empty boards would also compare as equal.
        EXPECT_EQ(hourly.size(), 9u);
    }
}

TEST_F(LeaderboardLogicTest, TiesGoToThePlayerAndBelowEveryOpponentIs21) {
    LeaderboardData board("hourly");
    // The scores go in unsorted, so the rank cannot rest on the order of the players. emplace_back
    // returns the new entry, which lets its credits be set in the same statement.
    for (int credits : {300, 500, 100, 300}) board.players.emplace_back(static_cast<int>(board.players.size()), 0)
                                                  .credits = credits;
    // The rank is one more than the number of opponents strictly above the score. 300 has only the
    // 500 above it and ranks 2, while 299 has 500 and both 300s above it and ranks 4. 99 would
    // come out as 5 but is below everyone, so it gets 21.
    const std::pair<int, int> cases[] = {{600, 1}, {500, 1}, {499, 2}, {300, 2}, {299, 4}, {100, 4}, {99, 21}};
    for (auto [score, rank] : cases) {
        board.userCredits = score;
        EXPECT_EQ(LeaderboardLogic::rankOf(board), rank) << score;
    }
    start(at(6, 10, 30), config(0));
    LeaderboardLogic::PlayerWin(1'000'000);
    // With no opponents there is nobody to reach or beat, so even a million credits rank as 21.
    // The daily board has 19 opponents, and the same win is first there.
    EXPECT_EQ(LeaderboardLogic::getPlayerRank("hourly"), 21) << "no hourly opponents";
    EXPECT_EQ(LeaderboardLogic::getPlayerRank("daily"), 1);
}

TEST_F(LeaderboardLogicTest, TheLastHourIsRankedAndPaidOnceAtTheNextStartThenReset) {
    start(at(6, 10, 30));
    LeaderboardLogic::PlayerWin(300'000);  // above any hourly opponent's whole hour
    // Taken after the win, so a later difference in credits is the prize alone.
    const Decimal before = player->credits();
    EXPECT_EQ(LeaderboardLogic::GetLeaderboard("hourly")->userCredits, Decimal(300'000));

    base::LogCapture log;
    // The hour from 10:00 ended between the two starts, so OnDataReady settles it. The daily score
    // stays, because days turn at 06:00 and this one is still running.
    start(at(6, 11, 10));
    EXPECT_TRUE(log.containsSubstring("LEADERBOARD hourly AWARD WINNER! RANK: 1 - CREDITS: 300000"));
    EXPECT_EQ(LeaderboardLogic::GetLeaderboard("hourly")->userCredits, Decimal(0));
    EXPECT_EQ(LeaderboardLogic::GetLeaderboard("daily")->userCredits, Decimal(300'000));
    const Decimal prize = LeaderboardPrize::credits("hourly", 1);
    EXPECT_EQ(player->credits(), before + prize);
    ASSERT_EQ(LeaderboardLogic::pendingWins().size(), 1u);
    EXPECT_EQ(LeaderboardLogic::pendingWins()[0].rank, 1);

    // Restarting again in the new hour (or with the clock set back into the paid
    // hour and forward again) pays nothing more.
    for (DateTime again : {at(6, 11, 20), at(6, 10, 50), at(6, 11, 40)}) {
        start(again);
        EXPECT_EQ(player->credits(), before + prize) << again.toString();
    }
    // A win stays in the queue until it is dismissed, separately from the credits, which were
    // already paid at the start.
    LeaderboardLogic::dismissFirstWin();
    EXPECT_TRUE(LeaderboardLogic::pendingWins().empty());
}

TEST_F(LeaderboardLogicTest, TheRunningGameFinishesTheHourOnItsMinuteUpdate) {
    start(at(6, 10, 58, 30));
    LeaderboardLogic::PlayerWin(300'000);
    const Decimal before = player->credits();
    engine.wallClock().set(at(6, 10, 58, 55));
    // Only 25 seconds have passed since the start at 10:58:30. The next try at 11:00:05 is 95
    // seconds after it and also crosses the hour, so that update runs and pays.
    EXPECT_FALSE(LeaderboardLogic::Update(false)) << "less than a minute since the last update";
    engine.wallClock().set(at(6, 11, 0, 5));
    EXPECT_TRUE(LeaderboardLogic::Update(false));
    EXPECT_EQ(LeaderboardLogic::GetLeaderboard("hourly")->userCredits, Decimal(0));
    EXPECT_EQ(player->credits(), before + LeaderboardPrize::credits("hourly", 1));
    // The paid finish is in the preferences with the credits: a restart keeps both, once.
    start(at(6, 11, 1));
    EXPECT_EQ(player->credits(), before + LeaderboardPrize::credits("hourly", 1));
    // The pending win is restored with the credits, so the player can still be told of a prize
    // that was paid before the restart.
    EXPECT_EQ(LeaderboardLogic::pendingWins().size(), 1u);
}

TEST_F(LeaderboardLogicTest, AllTimeKeepsEveryWinAndNeverAwards) {
    base::LogCapture log;
    start(at(6, 10, 30));
    LeaderboardLogic::PlayerWin(1'000);
    start(at(7, 12, 0));
    LeaderboardLogic::PlayerWin(2'000);
    // Weeks turn on Saturday at 06:00, so 6 and 7 July share a week that ended on 11 July. This
    // start therefore settles the weekly board, while the all-time score keeps 1,000 + 2,000.
    start(at(20, 12, 0));
    EXPECT_EQ(LeaderboardLogic::GetLeaderboard("all_time")->userCredits, Decimal(3'000));
    // A board without an end has no time left to report, so the result is empty rather than zero.
    EXPECT_FALSE(LeaderboardLogic::secondsLeft("all_time").has_value());
    EXPECT_FALSE(log.containsSubstring("LEADERBOARD all_time"));
    EXPECT_TRUE(log.containsSubstring("LEADERBOARD weekly AWARD WINNER!"));
}

TEST_F(LeaderboardLogicTest, TimeLeftCountsToThePeriodsEnd) {
    // Saturday 4 July 2026, 07:59:30 UTC: weeks and days begin at 06:00.
    start(DateTime(2026, 7, 4, 7, 59, 30, DateTimeKind::Utc));
    // The hour ends at 08:00, 30 seconds on. The day ends on Sunday at 06:00, 22 hours and 30
    // seconds away, and the week six days after that.
    EXPECT_EQ(LeaderboardLogic::secondsLeft("hourly"), 30);
    EXPECT_EQ(LeaderboardLogic::secondsLeft("daily"), 22 * 3600 + 30);
    EXPECT_EQ(LeaderboardLogic::secondsLeft("weekly"), 6 * 86400 + 22 * 3600 + 30);
}

// Thresholds no opponent could climb with would pay the first prize of every
// period: the boards do not start, and one line names the value.
TEST(LeaderboardThresholds, OnesThatWouldPayEveryPeriodKeepTheBoardsClosed) {
    struct Case {
        const char* hourly;
        bool starts;
    };
    // Equal bounds such as 7 and 7 are accepted, but a low bound of zero or less, a low above the
    // high, and values that are not numbers are refused. 2,000,000,000 is refused although it fits
    // a 32-bit integer, so the upper limit lies below that range. The accepted cases come first,
    // so a refused one must also turn initialized() back to false.
    const std::vector<Case> cases = {
        {"[20000, 250000]", true},
        {"[7, 7]", true},
        {"[0, 0]", false},
        {"[-5000, 250000]", false},
        {"[1e30, 1e30]", false},
        {"[1000000000000000000000000000000, 2]", false},
        {"[250000, 20000]", false},
        {"[20000, 2000000000]", false},
        {"[\"a\", \"b\"]", false},
    };
    engine::ScopedPrefs prefs;
    engine::Engine engine;
    engine.wallClock().set(at(6, 10, 30));
    for (const Case& c : cases) {
        halvorn::storage::GameSession::open(engine);
        Player player;
        player.Initialize();
        const Json knobs = Json::parse(std::string(R"({"enabled": true, "hourly_threshold": )") + c.hourly +
                                       R"(, "daily_threshold": [250000, 3000000], "weekly_threshold": [2000000, 25000000],
                                       "hourly_positions": 9, "daily_positions": 19, "weekly_positions": 20})");
        // Capturing starts after the player is loaded, so the count below covers just the lines
        // that OnDataReady writes.
        base::LogCapture log;
        LeaderboardLogic::OnDataReady(player, JsonDictionary(knobs));
        EXPECT_EQ(LeaderboardLogic::initialized(), c.starts) << c.hourly;
        if (!c.starts) {
            const auto lines = std::count_if(log.lines().begin(), log.lines().end(), [](const base::LogLine& line) {
                return line.text.find("hourly_threshold") != std::string::npos;
            });
            EXPECT_EQ(lines, 1) << c.hourly;
        }
    }
}

}  // namespace
