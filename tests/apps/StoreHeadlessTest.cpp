// The store played through the game's headless driver only: a new player opens
// it from the credits display, buys a package on the confirmation sheet,
// collects the receipt and finds the credits, the VIP bonus, the statistics
// and the store's selection moved; a failure shows its notice and grants
// nothing; a completion held when the game stops is granted at the next start.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/apps/HeadlessGame.h"

namespace {

using nlohmann::json;

// Each test gets a fresh fixture object and so an empty data folder, but within one test every
// launch uses that folder, so what one run saved is what the next one starts from.
class StoreHeadlessTest : public ::testing::Test {
protected:
    // The process id keeps test processes running side by side apart. Tests in one process share
    // the path, so leftovers are removed before the run as well as after it.
    StoreHeadlessTest()
        : dir(std::filesystem::temp_directory_path() / ("baccarat-store-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(dir);
    }
    // Runs after the test body, when its local games are already destroyed, so no folder is pulled
    // from under a running game.
    ~StoreHeadlessTest() override { std::filesystem::remove_all(dir); }

    std::unique_ptr<Game> launch() {
        // The seed and the clock are fixed, so a second launch differs from the first only by what
        // is in the data folder.
        auto game = std::make_unique<Game>(std::vector<std::string>{"--headless", "--data-dir", dir.string(), "--seed",
                                                                    "11", "--utc", "2024-03-01T12:00:00Z"});
        EXPECT_TRUE(game->started());
        game->passLaunchScreens(true);
        return game;
    }

    std::filesystem::path dir;
};

TEST_F(StoreHeadlessTest, ANewPlayerBuysAPackageThroughTheSheetAndCollectsTheReceipt) {
    std::unique_ptr<Game> game = launch();
    json s = game->state();
    ASSERT_EQ(s["tutorial"], false);
    EXPECT_EQ(s["store"]["open"], false);

    EXPECT_EQ(game->send("tap StoreButton")["object"], "StoreButton");
    game->send("advance 0.3");
    s = game->state();
    ASSERT_EQ(s["store"]["open"], true);
    EXPECT_EQ(s["store"]["tab"], "credits");
    // Asserted rather than expected because the checks below index into the list, up to entry 5.
    ASSERT_EQ(s["store"]["items"].size(), 6u);
    // The whole object is compared, so an added or renamed field fails too. With no VIP extra the
    // total is 3000 + 0 = 3000.
    EXPECT_EQ(s["store"]["items"][0], (json{{"name", "StoreItem1"}, {"id", "baccarat_credits2"}, {"credits", 3000},
                                            {"vip_extra", 0}, {"total", 3000}, {"price", "$4.99"}}));
    EXPECT_EQ(s["store"]["items"][5]["id"], "baccarat_credits1");

    EXPECT_EQ(game->send("tap StoreItem2")["object"], "StoreItem2");
    s = game->state();
    // Read with no time advanced since the tap, so the sheet has to be up at once. It names the
    // product by its full identifier, not by the short id used in the items.
    EXPECT_EQ(s["iap"]["sheet"], "com.halvorn.baccarat.8000chips");
    EXPECT_EQ(game->send("tap PurchaseSheetBuy")["object"], "PurchaseSheetBuy");
    game->send("advance 0.3");
    s = game->state();
    EXPECT_EQ(s["store"]["window"], "StoreReceipts");
    // 2200 at the start plus 8000 bought. The grant is checked before the receipt is collected, so
    // it can't depend on that tap.
    EXPECT_EQ(s["credits"], "10200");
    EXPECT_EQ(s["iap"]["unfinished"], 0);
    EXPECT_EQ(game->send("pref player_num_purchase")["value"], 1);
    EXPECT_EQ(game->send("pref player_max_item_purchased")["value"], "baccarat_credits3");
    EXPECT_EQ(game->send("tap ReceiptCollect")["object"], "ReceiptCollect");
    game->send("advance 0.3");
    s = game->state();
    EXPECT_TRUE(s["store"]["window"].is_null());
    // The last entry was baccarat_credits1 before the purchase.
    EXPECT_EQ(s["store"]["items"][5]["id"], "baccarat_credits3") << "the selection moved to the last purchase";

    // A failure: the notice, nothing granted; a cancel: nothing at all.
    EXPECT_EQ(game->send("iap fail payment declined")["ok"], true);
    game->send("tap StoreItem1");
    game->send("advance 0.3");
    s = game->state();
    EXPECT_EQ(s["store"]["window"], "StorePurchaseFailed");
    // Still 10200, which shows that neither collecting the receipt nor the failed purchase moved
    // the credits.
    EXPECT_EQ(s["credits"], "10200");
    game->send("tap PurchaseFailedClose");
    // The failure applied to one purchase only: this tap brings up the sheet again, which the
    // cancel button below needs.
    game->send("tap StoreItem1");
    EXPECT_EQ(game->send("tap PurchaseSheetCancel")["object"], "PurchaseSheetCancel");
    game->send("advance 0.3");
    s = game->state();
    EXPECT_TRUE(s["store"]["window"].is_null());
    EXPECT_TRUE(s["iap"]["sheet"].is_null());

    EXPECT_EQ(game->send("tap StoreClose")["object"], "StoreClose");
    game->send("advance 0.3");
    EXPECT_EQ(game->state()["store"]["open"], false);
    EXPECT_EQ(game->send("quit")["ok"], true);
}

TEST_F(StoreHeadlessTest, ACompletionHeldWhenTheGameStopsIsGrantedAtTheNextStart) {
    {
        // The inner scope destroys the first game before the second one opens the same folder.
        std::unique_ptr<Game> game = launch();
        game->send("tap CreditsButton");
        game->send("advance 0.3");
        // The hold has to be set before the purchase; the charge then stays unfinished and the
        // credits stay at 2200.
        EXPECT_EQ(game->send("iap hold")["ok"], true);
        game->send("tap StoreItem1");
        game->send("tap PurchaseSheetBuy");
        game->send("advance 0.3");
        const json s = game->state();
        EXPECT_EQ(s["credits"], "2200");
        EXPECT_EQ(s["iap"]["unfinished"], 1);
        EXPECT_EQ(game->send("quit")["ok"], true);
    }
    std::unique_ptr<Game> game = launch();
    const json s = game->state();
    // 2200 + 3000 for StoreItem1, granted during the launch itself.
    EXPECT_EQ(s["credits"], "5200");
    EXPECT_EQ(s["iap"]["unfinished"], 0);
    EXPECT_EQ(s["store"]["window"], "StoreReceipts") << "its receipt waits for the player";
    // Zero released shows that the start had already delivered the charge, leaving nothing to
    // grant a second time.
    EXPECT_EQ(game->send("iap release")["released"], 0);
}

}  // namespace

namespace {

// A ledger that cannot be read at start keeps the store closed, says so in the
// state and on screen, replaces nothing, and delivers its charge once it reads.
TEST_F(StoreHeadlessTest, ALedgerOutOfReachKeepsTheStoreClosedAndItsChargeIsGrantedOnceItReads) {
    {
        std::unique_ptr<Game> game = launch();
        game->send("tap CreditsButton");
        game->send("advance 0.3");
        game->send("iap hold");
        game->send("tap StoreItem1");
        game->send("tap PurchaseSheetBuy");
        game->send("advance 0.3");
        // Without an unfinished charge the rest of the test would prove nothing, so it stops here.
        ASSERT_EQ(game->state()["iap"]["unfinished"], 1);
        EXPECT_EQ(game->send("quit")["ok"], true);
    }
    const std::filesystem::path ledger = dir / "store_ledger.sqlite";
    const std::filesystem::path kept = dir / "kept.sqlite";
    std::filesystem::rename(ledger, kept);
    // A directory at the ledger's path can't be opened as a database file, while the real ledger
    // waits intact under another name. The swap is made while no game is running.
    std::filesystem::create_directory(ledger);

    // Started by hand because launch() passes true to passLaunchScreens and this start needs
    // false.
    auto game = std::make_unique<Game>(std::vector<std::string>{"--headless", "--data-dir", dir.string(), "--seed",
                                                                "11", "--utc", "2024-03-01T12:00:00Z"});
    ASSERT_TRUE(game->started());
    game->passLaunchScreens(false);
    game->send("advance 2");
    json s = game->state();
    EXPECT_EQ(s["iap"]["initialized"], false);
    EXPECT_EQ(s["iap"]["ledger"], "unreachable");
    EXPECT_EQ(s["credits"], "2200");
    game->send("tap CreditsButton");
    game->send("advance 0.3");
    s = game->state();
    EXPECT_EQ(s["store"]["window"], "StoreClosed");
    EXPECT_EQ(game->send("find StoreClosed")["active"], true);
    EXPECT_TRUE(std::filesystem::is_directory(ledger)) << "nothing replaced";

    // This remove deletes a directory only if it is empty and throws otherwise, so it would also
    // catch files written inside. The path must be clear before the ledger can be moved back.
    std::filesystem::remove(ledger);
    std::filesystem::rename(kept, ledger);
    // The same game is still running, so the ledger has to be picked up without a restart.
    s = game->advanceUntil([](const json& st) { return st["iap"]["initialized"] == true; }, 3);
    EXPECT_EQ(s["iap"]["ledger"], "ok");
    game->send("advance 0.3");
    s = game->state();
    // The held 3000 arrives once on top of 2200.
    EXPECT_EQ(s["credits"], "5200");
    EXPECT_EQ(s["iap"]["unfinished"], 0);
    EXPECT_EQ(game->send("quit")["ok"], true);
    // A ledger set aside as damaged would leave such a name in the data folder; being out of reach
    // must not count as damage.
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        EXPECT_EQ(entry.path().filename().string().find(".damaged"), std::string::npos) << entry.path();
}

}  // namespace
