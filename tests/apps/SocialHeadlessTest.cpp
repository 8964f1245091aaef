// The leaderboards and the profile played through the game's headless driver:
// round winnings raise the player's score on every board, the end of the hour
// ranks and pays the player once (across a kill and a restart too), and the
// chosen avatar survives a restart.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/apps/HeadlessGame.h"
#include "base/Decimal.h"
#include "engine/core/Preferences.h"
#include "social/LeaderboardPrize.h"

namespace {

using nlohmann::json;

base::Decimal decimal(const json& text) { return *base::Decimal::parse(text.get<std::string>()); }

// Boards whose opponents earn at most a credit a minute, so one winning round leads.
constexpr const char* GENTLE_BOARDS = R"({"enabled": true,
    "hourly_threshold": [60, 120], "daily_threshold": [1440, 2880], "weekly_threshold": [10080, 20160],
    "hourly_positions": 3, "daily_positions": 3, "weekly_positions": 3})";

class SocialHeadlessTest : public ::testing::Test {
protected:
    SocialHeadlessTest()
        : dir(std::filesystem::temp_directory_path() / ("baccarat-social-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    ~SocialHeadlessTest() override { std::filesystem::remove_all(dir); }

    // Preferences written before the game starts: the tutorial seen, and more.
    void seed(const std::function<void(engine::Preferences&)>& write) {
        engine::Preferences prefs(dir / "preferences.sqlite");
        prefs.setInt("Tutorial", 1);
        write(prefs);
        prefs.save();
    }

    // A start of the game at `utc`, through the loading screen and the launch ad.
    std::unique_ptr<Game> start(const std::string& utc) {
        auto game = std::make_unique<Game>(std::vector<std::string>{"--headless", "--data-dir", dir.string(), "--seed",
                                                                    "77", "--utc", utc});
        EXPECT_TRUE(game->started());
        json s = game->advanceUntil(
            [](const json& st) { return st["scene"] == "Game" && (st["locked"] == false || !st["ad"].is_null()); }, 15);
        EXPECT_EQ(s["scene"], "Game");
        s = game->advanceUntil([](const json& st) { return !st["ad"].is_null(); }, 2);
        if (!s["ad"].is_null()) game->send("tap AdClose");
        game->send("advance 0.5");
        // The shoe is shuffled and burned once the table is seen.
        game->advanceUntil([](const json& st) { return st["locked"] == false; }, 10);
        return game;
    }

    // One round of 100 on Banker; answers what it paid.
    base::Decimal playRound(Game& game) {
        game.advanceUntil([](const json& st) { return st["betting_disabled"] == false && st["locked"] == false; }, 8);
        const int before = game.state()["game_no"].get<int>();
        game.send("drag RackChip0 SpotBanker");
        game.send("advance 0.3");
        game.send("tap DealButton");
        game.send("advance 0.2");
        if (game.state()["ad"] == "interstitial") game.send("tap AdClose");
        const json s = game.advanceUntil(
            [before](const json& st) { return st["game_no"] == before + 1 && st["betting_disabled"] == false; }, 15, 0.2);
        return decimal(s["last_round"]["winnings"]);
    }

    std::filesystem::path dir;
};

TEST_F(SocialHeadlessTest, WinsRaiseEveryBoardAndTheHoursEndPaysOnce) {
    seed([](engine::Preferences& prefs) { prefs.setString("leaderboard", GENTLE_BOARDS); });
    auto game = start("2026-07-06T10:20:00Z");
    json s = game->state();
    for (const char* board : {"hourly", "daily", "weekly", "all_time"}) {
        ASSERT_TRUE(s["leaderboards"].contains(board)) << s["leaderboards"].dump();
        EXPECT_EQ(s["leaderboards"][board]["score"], "0") << board;
    }
    EXPECT_TRUE(s["leaderboards"]["all_time"]["seconds_left"].is_null());
    EXPECT_NEAR(s["leaderboards"]["hourly"]["seconds_left"].get<double>(), 40 * 60, 30);

    base::Decimal won = 0;
    for (int round = 0; round < 12 && won == 0; ++round) won = won + playRound(*game);
    ASSERT_GT(won, 0) << "no round of twelve was won";
    s = game->state();
    for (const char* board : {"hourly", "daily", "weekly", "all_time"})
        EXPECT_EQ(decimal(s["leaderboards"][board]["score"]), won.truncate()) << board;
    EXPECT_EQ(s["leaderboards"]["hourly"]["rank"], 1);

    // Past the hour: the hour is ranked and paid, and a new hour starts at 0.
    const base::Decimal credits = decimal(s["credits"]);
    const base::Decimal prize = LeaderboardPrize::credits("hourly", 1);
    game->send("clock set 2026-07-06T11:00:20Z");
    s = game->advanceUntil([](const json& st) { return st["window"] == "LeaderboardWin"; }, 3);
    EXPECT_EQ(s["window"], "LeaderboardWin");
    EXPECT_EQ(decimal(s["credits"]), credits + prize);
    EXPECT_EQ(s["leaderboards"]["hourly"]["score"], "0");
    EXPECT_EQ(decimal(s["leaderboards"]["daily"]["score"]), won.truncate()) << "the day goes on";
    game.reset();  // killed with the announcement still up

    game = start("2026-07-06T11:05:00Z");
    s = game->advanceUntil([](const json& st) { return st["window"] == "LeaderboardWin"; }, 3);
    EXPECT_EQ(s["window"], "LeaderboardWin") << "the announcement comes back until it is closed";
    EXPECT_EQ(decimal(s["credits"]), credits + prize) << "and the prize is not paid again";
    EXPECT_EQ(game->send("tap LeaderboardWinClose")["object"], "LeaderboardWinClose");
    game->send("advance 1");
    EXPECT_EQ(game->send("quit")["ok"], true);
    EXPECT_EQ(game->exitCode(), 0);

    game = start("2026-07-06T11:10:00Z");
    s = game->state();
    game->send("advance 2");
    s = game->state();
    EXPECT_TRUE(s["window"].is_null()) << s["window"].dump();
    EXPECT_EQ(decimal(s["credits"]), credits + prize);
}

TEST_F(SocialHeadlessTest, TheChosenAvatarSurvivesARestartAndOnePastTheListShowsNothing) {
    seed([](engine::Preferences&) {});
    auto game = start("2026-07-06T10:20:00Z");
    EXPECT_EQ(game->send("tap ProfileButton")["object"], "ProfileButton");
    game->send("advance 0.5");
    EXPECT_EQ(game->state()["window"], "Profile");
    EXPECT_EQ(game->send("tap AvatarSlot5")["object"], "AvatarSlot5");
    game->send("advance 0.5");
    json s = game->state();
    EXPECT_EQ(s["avatar"]["id"], 5);
    EXPECT_EQ(s["avatar"]["sprite"], "avatar_05");
    EXPECT_TRUE(s["window"].is_null()) << "choosing closes the profile";
    game.reset();  // killed: the choice was saved when it was made

    game = start("2026-07-06T10:30:00Z");
    EXPECT_EQ(game->state()["avatar"]["sprite"], "avatar_05");
    game->send("quit");
    game->exitCode();

    seed([](engine::Preferences& prefs) { prefs.setInt("player_profile_avatar_id", 99); });
    game = start("2026-07-06T10:40:00Z");
    s = game->state();
    EXPECT_EQ(s["avatar"]["id"], 99);
    EXPECT_EQ(s["avatar"]["sprite"], "");
    EXPECT_EQ(game->send("tap ProfileButton")["ok"], true);
    game->send("advance 0.5");
    EXPECT_EQ(game->send("screenshot " + (dir / "profile.png").string())["ok"], true);
    EXPECT_EQ(game->send("quit")["ok"], true);
    EXPECT_EQ(game->exitCode(), 0);
}

}  // namespace
