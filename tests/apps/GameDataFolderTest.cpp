// The player's record against what can go wrong around its data folder, played
// through the built game: a preferences file that another program holds locked
// at start, a second copy of the game on the same folder while a copy killed in
// the middle of a round leaves its stakes charged, and a screenshot path that
// links to the record, and a record that another program locks while a round
// is dealt.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Preferences.h"
#include "tests/apps/HeadlessGame.h"
#include "tests/engine/core/PrefsTestSupport.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

class GameDataFolderTest : public ::testing::Test {
protected:
    fs::path data() const { return dir_.path() / "data"; }
    fs::path record() const { return data() / engine::Preferences::FILE_NAME; }
    std::vector<std::string> args() const {
        return {"--headless", "--data-dir", data().string(), "--seed", "7", "--utc", "2024-03-01T12:00:00Z"};
    }

    // A stored player with these credits, past the tutorial.
    void storeRecord(const std::string& credits) const {
        fs::create_directories(data());
        engine::Preferences prefs(record());
        prefs.setInt("player_client_created", 1);
        prefs.setInt("player_level", 1);
        prefs.setString("player_credits", credits);
        prefs.setInt("Tutorial", 1);
        ASSERT_TRUE(prefs.save());
    }
    std::string storedCredits() const { return engine::Preferences(record()).getString("player_credits"); }

    static bool atTable(const json& state) { return state["scene"] == "Game"; }
    // Closes the launch ad when the game scene opens with one.
    static void closeAd(Game& game) {
        const json s = game.advanceUntil([](const json& st) { return !st["ad"].is_null(); }, 2);
        if (!s["ad"].is_null()) {
            game.send("tap AdClose");
            game.send("advance 0.2");
        }
    }

    prefs_test::TempDir dir_;
};

TEST_F(GameDataFolderTest, ARecordLockedForAMomentAtStartIsWaitedForAndKept) {
    storeRecord("1000000");
    prefs_test::ExclusiveLock lock(record());
    std::thread releaser([&lock] {
        std::this_thread::sleep_for(std::chrono::seconds(2));
        lock.release();
    });
    Game game(args());
    ASSERT_TRUE(game.started());
    game.send("advance 1");  // answered once the game is up, after its wait for the file
    releaser.join();
    const json s = game.advanceUntil(atTable, 10);
    ASSERT_EQ(s["scene"], "Game");
    EXPECT_EQ(s.value("record", ""), "ok");
    EXPECT_EQ(s["credits"], "1000000");
    EXPECT_EQ(game.send("quit")["ok"], true);
    EXPECT_EQ(game.exitCode(), 0);
    EXPECT_EQ(storedCredits(), "1000000");
}

TEST_F(GameDataFolderTest, ARecordStillLockedAfterTheWaitIsShownAsUnreadableAndLoadsOnceReleased) {
    storeRecord("1000000");
    prefs_test::ExclusiveLock lock(record());
    Game game(args());
    ASSERT_TRUE(game.started());
    game.send("advance 3");
    json s = game.state();
    EXPECT_EQ(s.value("record", ""), "unreachable");
    EXPECT_EQ(s["scene"], "Loading") << "nothing that saves is played";
    EXPECT_EQ(game.send("find RecordMessage")["active"], true);
    EXPECT_EQ(game.send("find LoadingProgress")["active"], false);

    lock.release();
    s = game.advanceUntil([](const json& st) { return st.value("record", "") == "ok"; }, 3);
    EXPECT_EQ(s.value("record", ""), "ok");
    EXPECT_EQ(game.send("find RecordMessage")["active"], false);
    s = game.advanceUntil(atTable, 10);
    ASSERT_EQ(s["scene"], "Game");
    EXPECT_EQ(s["credits"], "1000000");
    EXPECT_EQ(game.send("quit")["ok"], true);
    EXPECT_EQ(game.exitCode(), 0);
    EXPECT_EQ(storedCredits(), "1000000");
}

TEST_F(GameDataFolderTest, ASecondCopyIsTurnedAwayAndAKilledCopysRoundIsRefundedOntoItsOwnCredits) {
    storeRecord("5000");
    Game first(args());
    ASSERT_TRUE(first.started());
    ASSERT_EQ(first.advanceUntil(atTable, 10)["scene"], "Game");
    closeAd(first);
    ASSERT_EQ(first.advanceUntil([](const json& st) { return st["locked"] == false; }, 10)["locked"], false);
    first.send("drag RackChip0 SpotBanker");
    first.send("advance 0.5");
    ASSERT_EQ(first.state()["stakes"]["banker"], "100");
    first.send("tap DealButton");
    first.send("advance 0.1");
    json s = first.state();
    ASSERT_EQ(s["betting_disabled"], true) << s.dump();
    ASSERT_EQ(s["credits"], "4900") << "the stake is charged and the round in flight";

    // A second copy on the same folder while the first deals: it says so and
    // plays nothing, whatever it is told.
    const fs::path errors = dir_.path() / "second.log";
    {
        Game second(args(), errors.string());
        ASSERT_TRUE(second.started());
        second.send("advance 3");
        second.send("quit");
        EXPECT_EQ(second.exitCode(), 3);
    }
    const std::string said = prefs_test::readBytes(errors);
    EXPECT_NE(said.find("Another copy of the game is already playing"), std::string::npos) << said;

    // The first is killed mid-round; the system drops its lock, and the next
    // start refunds the stake onto the credits it was charged from.
    first.kill();
    Game restarted(args());
    ASSERT_TRUE(restarted.started());
    s = restarted.advanceUntil(atTable, 10);
    ASSERT_EQ(s["scene"], "Game");
    EXPECT_EQ(s["credits"], "5000") << "no credit lost or created";
    EXPECT_EQ(restarted.send("quit")["ok"], true);
    EXPECT_EQ(restarted.exitCode(), 0);
    EXPECT_EQ(storedCredits(), "5000");
}

// A charge the store delivers while the record cannot be read yet is granted
// as soon as the record reads, in the same run, once.
TEST_F(GameDataFolderTest, AChargeDeliveredWhileTheRecordIsLockedIsGrantedOnceItReads) {
    {
        Game game(args());
        ASSERT_TRUE(game.started());
        game.passLaunchScreens(true);
        game.send("tap CreditsButton");
        game.send("advance 0.3");
        game.send("iap hold");
        game.send("tap StoreItem1");
        game.send("tap PurchaseSheetBuy");
        game.send("advance 0.3");
        ASSERT_EQ(game.state()["iap"]["unfinished"], 1);
        ASSERT_EQ(game.state()["credits"], "2200");
        EXPECT_EQ(game.send("quit")["ok"], true);
    }
    prefs_test::ExclusiveLock lock(record());
    Game game(args());
    ASSERT_TRUE(game.started());
    game.send("advance 3");
    ASSERT_EQ(game.state().value("record", ""), "unreachable");
    lock.release();
    json s = game.advanceUntil(atTable, 10);
    ASSERT_EQ(s["scene"], "Game");
    s = game.advanceUntil([](const json& st) { return st["iap"]["unfinished"] == 0; }, 3);
    EXPECT_EQ(s["iap"]["unfinished"], 0);
    EXPECT_EQ(s["credits"], "5200");
    EXPECT_EQ(game.send("quit")["ok"], true);
    EXPECT_EQ(storedCredits(), "5200");

    Game again(args());
    ASSERT_TRUE(again.started());
    EXPECT_EQ(again.advanceUntil(atTable, 10)["credits"], "5200") << "granted once";
    EXPECT_EQ(again.send("quit")["ok"], true);
}

// A lock file that cannot be taken stops the start as a held one does: the
// same exit code and the same warning, and nothing of the record is touched.
TEST_F(GameDataFolderTest, ALockThatCannotBeTakenStopsTheStartAsAHeldOneDoes) {
    const fs::path lock = data() / "baccarat.lock";
    struct Case {
        std::string name;
        std::function<void()> make;
    };
    const std::vector<Case> cases = {
        {"a folder", [&] { fs::create_directory(lock); }},
        {"a link to the record", [&] { fs::create_symlink(record(), lock); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(data());
        storeRecord("5000");
        c.make();
        const std::string before = prefs_test::readBytes(record());
        const fs::path errors = dir_.path() / "errors.log";
        {
            Game game(args(), errors.string());
            ASSERT_TRUE(game.started());
            game.send("advance 3");
            game.send("quit");
            EXPECT_EQ(game.exitCode(), 3);
        }
        const std::string said = prefs_test::readBytes(errors);
        EXPECT_NE(said.find("Another copy of the game may be playing"), std::string::npos) << said;
        EXPECT_NE(said.find("baccarat.lock"), std::string::npos) << said;
        EXPECT_EQ(prefs_test::readBytes(record()), before);
        EXPECT_EQ(storedCredits(), "5000");
    }
}

TEST_F(GameDataFolderTest, AScreenshotOntoALinkToTheRecordReplacesTheLinkAndLeavesTheRecord) {
    storeRecord("1000000");
    Game game(args());
    ASSERT_TRUE(game.started());
    ASSERT_EQ(game.advanceUntil(atTable, 10)["scene"], "Game");
    const fs::path shot = data() / "shot.png";
    fs::create_symlink(record(), shot);

    EXPECT_EQ(game.send("screenshot " + shot.string())["ok"], true);
    EXPECT_FALSE(fs::is_symlink(fs::symlink_status(shot)));
    EXPECT_EQ(prefs_test::readBytes(shot).substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(game.send("quit")["ok"], true);
    EXPECT_EQ(game.exitCode(), 0);
    EXPECT_EQ(storedCredits(), "1000000");
    EXPECT_TRUE(prefs_test::namesContaining(data(), ".damaged-").empty());
}

TEST_F(GameDataFolderTest, ASaveThatFailsHoldsTheRoundUntilItIsWrittenAndLosesNothing) {
    storeRecord("5000");
    Game game(args());
    ASSERT_TRUE(game.started());
    ASSERT_EQ(game.advanceUntil(atTable, 10)["scene"], "Game");
    closeAd(game);
    ASSERT_EQ(game.advanceUntil([](const json& st) { return st["locked"] == false; }, 15)["locked"], false);
    game.send("drag RackChip0 SpotBanker");
    game.send("advance 0.5");

    // Another program takes the file as the deal saves: the save fails.
    auto lock = std::make_unique<prefs_test::WriteLock>(record());
    game.send("tap DealButton");
    game.send("advance 0.2");
    json s = game.state();
    ASSERT_EQ(s.value("record", ""), "unsaved") << s.dump();
    EXPECT_EQ(game.send("find SaveProblem")["active"], true) << "the player is told";
    const std::size_t beads = s["roads"]["bead_plate"].size();
    game.send("advance 5");
    s = game.state();
    EXPECT_EQ(s["roads"]["bead_plate"].size(), beads) << "the round waits while its save fails";
    EXPECT_EQ(s.value("record", ""), "unsaved");

    lock.reset();
    s = game.advanceUntil(
        [&](const json& st) {
            return st.value("record", "") == "ok" && st["betting_disabled"] == false &&
                   st["roads"]["bead_plate"].size() > beads;
        },
        15);
    ASSERT_EQ(s.value("record", ""), "ok") << s.dump();
    EXPECT_EQ(game.send("find SaveProblem")["active"], false);
    EXPECT_EQ(s["roads"]["bead_plate"].size(), beads + 1) << "the round went on once saved";
    const std::string shown = s["credits"];
    EXPECT_EQ(game.send("quit")["ok"], true);
    EXPECT_EQ(game.exitCode(), 0);
    EXPECT_EQ(storedCredits(), shown);
}

}  // namespace
