// What moves on the table, played through the game's headless driver: the
// shuffle a new shoe opens with, and the coins a collect sends to the credit
// counter.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "base/Decimal.h"
#include "engine/core/Preferences.h"
#include "rules/LevelTable.h"
#include "table/Shuffling.h"
#include "tests/apps/HeadlessGame.h"

namespace {

using nlohmann::json;

base::Decimal credits(const json& state) { return *base::Decimal::parse(state["credits"].get<std::string>()); }

class TableMotionHeadlessTest : public ::testing::Test {
protected:
    TableMotionHeadlessTest()
        : dir(std::filesystem::temp_directory_path() / ("baccarat-motion-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(dir);
    }
    ~TableMotionHeadlessTest() override { std::filesystem::remove_all(dir); }

    std::unique_ptr<Game> start() {
        auto game = std::make_unique<Game>(std::vector<std::string>{"--headless", "--data-dir", dir.string(), "--seed", "7"});
        EXPECT_TRUE(game->started());
        return game;
    }

    // From the start to the table with the launch advertisement closed.
    static void toTable(Game& game) {
        game.advanceUntil([](const json& s) { return s["scene"] == "Game" && !s["ad"].is_null(); }, 12, 0.1);
        if (!game.state()["ad"].is_null()) game.send("tap AdClose");
    }

    static bool bettingOpen(const json& s) {
        return s["deal_button"]["visible"] == true && s["locked"] == false && s["window"].is_null();
    }

    // What an earlier session left in the record.
    void setPrefs(const std::function<void(engine::Preferences&)>& edit) {
        engine::Preferences prefs(dir / engine::Preferences::FILE_NAME);
        edit(prefs);
        ASSERT_TRUE(prefs.save());
    }

    std::filesystem::path dir;
};

TEST_F(TableMotionHeadlessTest, ANewShoeShowsTheShuffleForItsDurationAndPlaysItsThreeSoundsOnce) {
    std::unique_ptr<Game> game = start();
    game->advanceUntil([](const json& st) { return st["scene"] == "Game" && !st["ad"].is_null(); }, 12, 0.1);
    // Behind the launch advertisement the shuffle waits, so that it is seen whole.
    game->send("advance 2");
    json s = game->state();
    EXPECT_EQ(s["shuffling"], true);
    EXPECT_EQ(s["sounds_played"].value("slam", 0), 0);
    const double closedAt = game->send("tap AdClose")["time"];
    s = game->state();
    ASSERT_EQ(s["shuffling"], true) << "the table opens with the shoe being shuffled";
    EXPECT_EQ(s["locked"], true);
    EXPECT_EQ(s["cards_left"], 416) << "nothing burned before the shuffle is over";

    // Shown for its duration, with the table locked throughout.
    double now = closedAt;
    while (s["shuffling"] == true && now < closedAt + 10) {
        EXPECT_EQ(s["locked"], true);
        now = game->send("advance 0.05")["time"];
        s = game->state();
    }
    EXPECT_NEAR(now - closedAt, Shuffling::DURATION_SECONDS, 0.1);
    for (const char* sound : {"slam", "spread", "shuffle"}) EXPECT_EQ(s["sounds_played"].value(sound, 0), 1) << sound;

    // Then the burn, and the table opens.
    s = game->advanceUntil([](const json& st) { return st["cards_left"] < 416; }, 2, 0.1);
    EXPECT_LT(s["cards_left"], 416);
    s = game->advanceUntil([](const json& st) { return st["locked"] == false || st["tutorial"] == true; }, 10);
    EXPECT_EQ(s["shuffling"], false);
    for (const char* sound : {"slam", "spread", "shuffle"}) EXPECT_EQ(s["sounds_played"].value(sound, 0), 1) << sound;
}

TEST_F(TableMotionHeadlessTest, ALevelUpCollectFliesCoinsToTheCounterAndPaysOnce) {
    {
        // A player who has played before, one round short of level 2.
        std::unique_ptr<Game> first = start();
        toTable(*first);
        EXPECT_EQ(first->send("quit")["ok"], true);
    }
    setPrefs([](engine::Preferences& p) {
        p.setInt("Tutorial", 1);
        p.setInt("player_level", 1);
        p.setString("player_experience", std::to_string(LevelTable::xpNeededForLevel(1) - 1));
    });
    base::Decimal paid;
    {
        std::unique_ptr<Game> game = start();
        toTable(*game);
        game->advanceUntil(bettingOpen, 15);
        ASSERT_EQ(game->send("tap SpotPlayer")["object"], "SpotPlayer");
        game->send("advance 0.2");
        ASSERT_EQ(game->send("tap DealButton")["object"], "DealButton");
        game->send("advance 0.5");
        if (!game->state()["ad"].is_null()) game->send("tap AdClose");
        json s = game->advanceUntil([](const json& st) { return st["window"] == "LevelUpPopup"; }, 15);
        ASSERT_EQ(s["window"], "LevelUpPopup") << s.dump();
        EXPECT_EQ(s["level"], 2);
        // The reward's coins fall in beside it and wait for the collect.
        s = game->advanceUntil([](const json& st) { return st["coins"]["shown"] > 0; }, 3, 0.1);
        game->send("advance 1.2");
        s = game->state();
        EXPECT_GT(s["coins"]["shown"], 0);
        EXPECT_EQ(s["coins"]["flying"], 0);
        const base::Decimal before = credits(s);

        ASSERT_EQ(game->send("tap LevelUpPopupCollect")["object"], "LevelUpPopupCollect");
        game->send("advance 0.4");
        s = game->state();
        EXPECT_GT(s["coins"]["flying"], 0) << "the coins fly to the credit counter";
        paid = credits(s) - before;
        EXPECT_EQ(paid, base::Decimal(LevelTable::creditBonusForLevel(2)));

        s = game->advanceUntil([](const json& st) { return st["coins"]["shown"] == 0; }, 4, 0.1);
        EXPECT_EQ(s["coins"]["shown"], 0) << "every coin lands";
        EXPECT_EQ(credits(s), before + paid) << "the landing pays nothing more";
        EXPECT_EQ(game->send("find LevelUpPopup")["active"], false);
        EXPECT_EQ(game->send("quit")["ok"], true);
    }
    // And it stays paid once after a restart.
    std::unique_ptr<Game> again = start();
    toTable(*again);
    const json s = again->advanceUntil(bettingOpen, 15);
    EXPECT_EQ(s["level"], 2);
    EXPECT_EQ(s["window"], nullptr);
    EXPECT_EQ(s["coins"]["shown"], 0) << "a start pays nothing, so no coins fly";
}

}  // namespace
