// Free credits played through the game's headless driver only: the periodic
// bonus's timing, its fifth collection, a restart and a kill right after the
// tap; a player who loses everything reaching the store and then the free
// credits; a video paying exactly 100, a failed one showing its alert; the VIP
// bar following purchases.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <string>

#include "tests/apps/HeadlessGame.h"

namespace {

using nlohmann::json;

class EconomyHeadlessTest : public ::testing::Test {
protected:
    EconomyHeadlessTest()
        : dir(std::filesystem::temp_directory_path() / ("baccarat-economy-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(dir);
    }
    ~EconomyHeadlessTest() override { std::filesystem::remove_all(dir); }

    std::unique_ptr<Game> launch() {
        auto game = std::make_unique<Game>(std::vector<std::string>{"--headless", "--data-dir", dir.string(), "--seed",
                                                                    "11", "--utc", "2024-03-01T12:00:00Z"});
        EXPECT_TRUE(game->started());
        // A player who finished the tutorial before starts without it.
        game->passLaunchScreens(true, game->send("pref Tutorial")["value"] == 1 ? 0 : 10);
        game->advanceUntil([](const json& s) { return s["locked"] == false; }, 8);
        return game;
    }

    // The bonus button, then COLLECT on its panel.
    static void collect(Game& game) {
        EXPECT_EQ(game.send("tap BonusButton")["object"], "BonusButton");
        game.send("advance 0.2");
        EXPECT_EQ(game.send("tap BonusCollect")["object"], "BonusCollect");
        game.send("advance 3");
    }

    // The store button showing `price`.
    static std::string itemPriced(Game& game, const std::string& price) {
        const json items = game.state()["store"]["items"];
        for (const json& entry : items)
            if (entry["price"] == price) return entry["name"];
        return "";
    }

    // Stakes everything on Banker round after round until less than a chip is left.
    static json loseEverything(Game& game) {
        json s = game.state();
        for (int round = 0; round < 30 && std::stol(s["credits"].get<std::string>()) >= 100; ++round) {
            long left = std::stol(s["credits"].get<std::string>());
            const std::pair<int, long> chips[] = {{3, 5000}, {2, 1000}, {1, 500}, {0, 100}};
            for (const auto& [rack, value] : chips)
                for (; left >= value; left -= value) {
                    game.send("tap RackChip" + std::to_string(rack));
                    game.send("tap SpotBanker");
                }
            EXPECT_EQ(game.send("tap DealButton")["object"], "DealButton") << round;
            // An interstitial may come first; the deal goes on once it is closed.
            game.send("advance 0.2");
            if (!game.state()["ad"].is_null()) game.send("tap AdClose");
            s = game.advanceUntil([](const json& st) { return st["deal_button"]["enabled"] == true; }, 20);
            for (int popup = 0; popup < 3 && !s["window"].is_null(); ++popup) {
                const std::string window = s["window"];
                // The message that the credits ran out is what the caller waits for.
                if (window == "OutOfCredits") break;
                game.send("tap " + window + "Close");
                game.send("tap " + window + "Collect");
                game.send("advance 0.5");
                s = game.state();
            }
        }
        return s;
    }

    static void buy(Game& game, const std::string& item) {
        EXPECT_EQ(game.send("tap " + item)["object"], item);
        EXPECT_EQ(game.send("tap PurchaseSheetBuy")["object"], "PurchaseSheetBuy");
        game.send("advance 0.3");
        EXPECT_EQ(game.send("tap ReceiptCollect")["object"], "ReceiptCollect");
        game.send("advance 3");
    }

    std::filesystem::path dir;
};

TEST_F(EconomyHeadlessTest, TheBonusWaitsItsFourHoursPaysTheMegaBonusFifthAndNeverTwice) {
    std::unique_ptr<Game> game = launch();
    json s = game->state();
    ASSERT_EQ(s["tutorial"], false);
    EXPECT_EQ(s["bonus"], (json{{"state", "collect"}, {"amount", 500}, {"pips", 0}, {"remaining", ""}}));
    collect(*game);
    s = game->state();
    EXPECT_EQ(s["credits"], "2700") << "a new player collects at once";
    EXPECT_EQ(s["bonus"]["state"], "timer");
    EXPECT_EQ(s["bonus"]["pips"], 1);
    EXPECT_EQ(s["bonus"]["amount"], "COLLECTED");

    // A tap while waiting opens the store on credits and pays nothing.
    game->send("tap BonusButton");
    game->send("advance 0.3");
    s = game->state();
    EXPECT_EQ(s["store"]["open"], true);
    EXPECT_EQ(s["store"]["tab"], "credits");
    EXPECT_EQ(s["credits"], "2700");
    game->send("tap StoreClose");
    game->send("advance 0.3");

    // Exactly the interval after the collection it still waits; a second later it is ready.
    const std::string collectedAt = game->send("pref player_last_daily_credits")["value"];
    EXPECT_EQ(game->send("clock set " + collectedAt)["ok"], true);
    game->send("clock advance 14400");
    s = game->state();
    EXPECT_EQ(s["bonus"]["state"], "timer");
    EXPECT_EQ(s["bonus"]["remaining"], "0:00:00");
    game->send("clock advance 1");
    EXPECT_EQ(game->state()["bonus"]["state"], "collect");

    // Collections two to four pay 500; the fifth is the Mega Bonus, the sixth 500 again.
    const int expected[] = {500, 500, 500, 1500, 500};
    long credits = 2700;
    for (int n = 0; n < 5; ++n) {
        game->send("clock advance 14401");
        game->send("advance 0.6");
        s = game->state();
        ASSERT_EQ(s["bonus"]["state"], "collect") << n;
        EXPECT_EQ(s["bonus"]["amount"], expected[n]) << n;
        EXPECT_EQ(s["bonus"]["pips"], (std::array{1, 2, 3, 5, 0})[static_cast<std::size_t>(n)]) << n;
        collect(*game);
        credits += expected[n];
        EXPECT_EQ(game->state()["credits"], std::to_string(credits)) << n;
    }
    EXPECT_EQ(game->send("pref player_bonuses_collected")["value"], 6);
    EXPECT_EQ(game->send("quit")["ok"], true);

    // The credits and the count survive a restart. The restart's clock stands
    // days before the last collection, as a clock set back would: it waits.
    game = launch();
    s = game->state();
    EXPECT_EQ(s["credits"], std::to_string(credits));
    EXPECT_EQ(s["bonus"]["state"], "timer");
    EXPECT_EQ(s["bonus"]["pips"], 1);
    // The wait counts from the clock's now, never from a collection ahead of it:
    // what the count-down shows is what there is to wait, at most one interval.
    const std::string remaining = s["bonus"]["remaining"];
    EXPECT_TRUE(remaining == "4:00:00" || remaining.starts_with("3:59:")) << remaining;
    game->send("clock advance 14401");
    game->send("advance 0.6");
    ASSERT_EQ(game->state()["bonus"]["state"], "collect") << "ready one interval later";
    game->send("clock advance 200000");
    game->send("advance 0.6");
    ASSERT_EQ(game->state()["bonus"]["state"], "collect");

    // A kill right after the collection tap: paid once, and not ready again.
    game->send("tap BonusButton");
    game->send("advance 0.2");
    game->send("tap BonusCollect");
    game->kill();
    game = launch();
    s = game->state();
    EXPECT_EQ(s["credits"], std::to_string(credits + 500));
    EXPECT_EQ(s["bonus"]["state"], "timer");
    EXPECT_EQ(game->send("pref player_bonuses_collected")["value"], 7);
    game->send("tap BonusButton");
    game->send("advance 0.2");
    EXPECT_EQ(game->state()["credits"], std::to_string(credits + 500));
}

TEST_F(EconomyHeadlessTest, LosingEverythingLeadsThroughTheStoreToFreeCreditsAndAVideoPaysExactlyAHundred) {
    std::unique_ptr<Game> game = launch();
    // Collect the first bonus so the offer shows the count-down, then stake
    // everything on Banker round after round.
    collect(*game);
    json s = loseEverything(*game);
    ASSERT_LT(std::stol(s["credits"].get<std::string>()), 100);
    const long leftAfterLosing = std::stol(s["credits"].get<std::string>());
    // The message shows at once and opens the store on credits.
    EXPECT_TRUE(game->send("find OutOfCredits")["active"]);
    s = game->advanceUntil([](const json& st) { return st["store"]["open"] == true; }, 6);
    EXPECT_EQ(s["store"]["tab"], "credits");
    EXPECT_EQ(s["store_context"], "NONE") << "the flow, not the store, decides what follows";

    EXPECT_EQ(game->send("tap StoreClose")["object"], "StoreClose");
    game->send("advance 0.3");
    EXPECT_TRUE(game->send("find WatchVideosPopup")["active"]) << "closing the store without buying offers free credits";
    const json countdown = game->send("find BonusCountdown");
    EXPECT_EQ(countdown["labels"][0].get<std::string>().rfind("More credits in 3:5", 0), 0u) << countdown.dump();
    EXPECT_FALSE(game->send("find BonusOfferButton")["active"]) << "no bonus to offer while it waits";

    // A video watched to the end pays exactly 100, saved at once.
    game->send("advance 1");
    EXPECT_EQ(game->send("tap WatchVideoButton")["object"], "WatchVideoButton");
    s = game->advanceUntil([](const json& st) { return st["ad"] == "rewarded"; }, 2);
    ASSERT_EQ(s["ad"], "rewarded");
    game->send("advance 6");
    game->send("tap AdClose");
    game->send("advance 0.5");
    EXPECT_EQ(game->state()["credits"], std::to_string(leftAfterLosing + 100));
    EXPECT_EQ(game->send("pref player_credits")["value"], std::to_string(leftAfterLosing + 100));
    game->send("advance 5");
    game->send("tap WatchVideosClose");
    game->send("advance 0.3");

    // Out of credits again, and without a network: the video shows the alert box and pays nothing.
    s = loseEverything(*game);
    const std::string left = s["credits"];
    ASSERT_LT(std::stol(left), 100);
    game->advanceUntil([](const json& st) { return st["store"]["open"] == true; }, 6);
    game->send("tap StoreClose");
    game->send("advance 0.3");
    ASSERT_TRUE(game->send("find WatchVideoButton")["active"]);
    EXPECT_EQ(game->send("network off")["ok"], true);
    game->send("tap WatchVideoButton");
    game->send("advance 0.2");
    s = game->state();
    EXPECT_EQ(s["alert"], (json{{"title", "ERROR"},
                                {"message", "You must connect to \na Wi-Fi or cellular data \nnetwork to watch videos."}}));
    EXPECT_TRUE(s["ad"].is_null());
    EXPECT_EQ(game->send("tap VideoAlertOk")["object"], "VideoAlertOk");
    game->send("advance 0.2");
    s = game->state();
    EXPECT_TRUE(s["alert"].is_null());
    EXPECT_EQ(s["credits"], left);
}

TEST_F(EconomyHeadlessTest, TheVipBarFollowsPurchasesAndSweepsOncePerLevelGained) {
    std::unique_ptr<Game> game = launch();
    json s = game->state();
    EXPECT_EQ(s["vip"]["level"], 0);
    EXPECT_EQ(s["vip"]["progress_text"], "$0 / $15");
    EXPECT_EQ(s["vip"]["bar"], 0.0);

    game->send("tap StoreButton");
    game->send("advance 0.3");
    EXPECT_TRUE(game->send("find VipBar")["active"]) << "the store shows the bar";
    // Two $19.99 packages reach level 2.
    buy(*game, itemPriced(*game, "$19.99"));
    s = game->state();
    EXPECT_EQ(s["vip"]["level"], 1);
    EXPECT_EQ(s["vip"]["progress_text"], "$4.99 / $25");
    EXPECT_EQ(s["vip"]["shown_level"], "1");
    EXPECT_EQ(s["vip"]["sweeps"], 1);
    buy(*game, itemPriced(*game, "$19.99"));
    s = game->state();
    EXPECT_EQ(s["vip"]["level"], 2);
    EXPECT_EQ(s["vip"]["sweeps"], 2);

    // $99.99 more takes level 2 to level 5: three sweeps, the label counting up to 5.
    buy(*game, itemPriced(*game, "$99.99"));
    s = game->advanceUntil([](const json& st) { return st["vip"]["shown_level"] == "5"; }, 8);
    EXPECT_EQ(s["vip"]["level"], 5);
    EXPECT_EQ(s["vip"]["sweeps"], 5);
    EXPECT_EQ(s["vip"]["shown_level"], "5");
    EXPECT_EQ(s["vip"]["progress_text"], "$4.97 / $50");

    // The help button opens the VIP window with its row of packages towards level 6.
    EXPECT_EQ(game->send("tap VipHelpButton")["object"], "VipHelpButton");
    game->send("advance 0.3");
    EXPECT_EQ(game->state()["store"]["window"], "StoreVipOffer");
    const json text = game->send("find MoneyToSpend");
    EXPECT_EQ(text["labels"][0], "Spend $45 more to get a 60% bonus on every purchase.");
    EXPECT_TRUE(game->send("find VipUpsellItem3")["active"]);
    EXPECT_EQ(game->send("tap VipWindowClose")["object"], "VipWindowClose");
}

}  // namespace
