// One window at a time, through the headless driver: a popup opened from
// another is drawn whole above it and alone takes taps; a popup asked for while
// another shows waits its turn; a window that no longer applies closes itself;
// the receipt of a purchase delivered at a start waits for the launch
// advertisement. The state's `window` names the popup in front each time.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/Preferences.h"
#include "tests/apps/HeadlessGame.h"

namespace {

using nlohmann::json;

class WindowsHeadlessTest : public ::testing::Test {
protected:
    WindowsHeadlessTest()
        : dir(std::filesystem::temp_directory_path() / ("baccarat-windows-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(dir);
    }
    ~WindowsHeadlessTest() override { std::filesystem::remove_all(dir); }

    // A Tuesday: no Friday gift comes between a big spender and the test.
    std::unique_ptr<Game> start() {
        auto game = std::make_unique<Game>(std::vector<std::string>{"--headless", "--data-dir", dir.string(), "--seed",
                                                                    "11", "--utc", "2024-03-05T12:00:00Z"});
        EXPECT_TRUE(game->started());
        return game;
    }
    std::unique_ptr<Game> launch() {
        std::unique_ptr<Game> game = start();
        game->passLaunchScreens(true, game->send("pref Tutorial")["value"] == 1 ? 0 : 10);
        game->advanceUntil([](const json& s) { return s["locked"] == false && s["window"].is_null(); }, 15);
        return game;
    }
    // What an earlier session left in the record.
    void setPrefs(const std::function<void(engine::Preferences&)>& edit) {
        engine::Preferences prefs(dir / engine::Preferences::FILE_NAME);
        edit(prefs);
        ASSERT_TRUE(prefs.save());
    }

    std::filesystem::path dir;
};

TEST_F(WindowsHeadlessTest, TheVideoOfferOfTheBonusPanelShowsAboveItAloneAndGivesItBack) {
    std::unique_ptr<Game> game = launch();
    const json bonusTap = game->send("tap BonusButton");
    EXPECT_EQ(bonusTap["object"], "BonusButton") << bonusTap.dump() << game->state().dump();
    game->send("advance 0.3");
    ASSERT_EQ(game->state()["window"], "BonusPanel");
    ASSERT_EQ(game->send("tap UpsellVideosButton")["object"], "UpsellVideosButton");
    game->send("advance 0.3");
    json s = game->state();
    EXPECT_EQ(s["window"], "WatchVideosPopup");
    EXPECT_TRUE(game->send("find BonusPanel")["active"]) << "the panel waits below";

    // The panel's last package lies beside the popup, under its shade: a tap there buys nothing.
    const json tap = game->send("tap BonusPackage3");
    EXPECT_EQ(tap["object"], "Shade");
    game->send("advance 0.3");
    EXPECT_TRUE(game->state()["iap"]["sheet"].is_null());

    EXPECT_EQ(game->send("tap WatchVideosClose")["object"], "WatchVideosClose");
    game->send("advance 0.3");
    EXPECT_EQ(game->state()["window"], "BonusPanel");
    EXPECT_EQ(game->send("tap BonusCollect")["object"], "BonusCollect");
    game->send("advance 3");
    EXPECT_TRUE(game->state()["window"].is_null());
}

TEST_F(WindowsHeadlessTest, TheOutOfCreditsMessageIsNamedWhileItShows) {
    std::unique_ptr<Game> game = launch();
    EXPECT_EQ(game->send("quit")["ok"], true);
    game.reset();
    setPrefs([](engine::Preferences& p) { p.setString("player_credits", "40"); });
    game = launch();
    EXPECT_EQ(game->send("tap SpotBanker")["object"], "SpotBanker");
    game->send("advance 0.1");
    EXPECT_EQ(game->state()["window"], "OutOfCredits");
    const json s = game->advanceUntil([](const json& st) { return st["store"]["open"] == true; }, 6);
    EXPECT_EQ(s["store"]["tab"], "credits") << "the message still leads to the store";
}

// A big spender who goes broke gets the gift first; once it is paid the message
// that the credits ran out no longer applies: it closes unseen and the store stays shut.
TEST_F(WindowsHeadlessTest, AGiftPaidFirstClosesTheOutOfCreditsMessage) {
    std::unique_ptr<Game> game = launch();
    EXPECT_EQ(game->send("quit")["ok"], true);
    game.reset();
    setPrefs([](engine::Preferences& p) {
        p.setString("player_credits", "40");
        p.setFloat("player_total_purchased", 150.f);
        p.setFloat("locred_award", 18750.f);
    });
    game = launch();
    EXPECT_EQ(game->send("tap SpotBanker")["object"], "SpotBanker");
    game->send("advance 0.1");
    json s = game->state();
    EXPECT_EQ(s["window"], "ConsolationPopup");
    EXPECT_EQ(s["queue"], json::array({"ConsolationPopup", "OutOfCredits"}));
    EXPECT_EQ(game->send("tap ConsolationCollect")["object"], "ConsolationCollect");
    s = game->advanceUntil([](const json& st) { return st["queue"].empty(); }, 1, 0.05);
    EXPECT_EQ(s["credits"], "18790");
    EXPECT_FALSE(game->send("find OutOfCredits")["active"]);
    game->send("advance 6");
    s = game->state();
    EXPECT_TRUE(s["window"].is_null());
    EXPECT_EQ(s["store"]["open"], false) << "no store for a player who can play on";
}

// A purchase whose completion arrives at the next start: its receipt waits for
// the launch advertisement to close instead of lying over its CLOSE.
TEST_F(WindowsHeadlessTest, AReceiptDeliveredAtAStartWaitsForTheLaunchAdvertisement) {
    {
        std::unique_ptr<Game> game = launch();
        game->send("tap CreditsButton");
        game->send("advance 0.3");
        EXPECT_EQ(game->send("iap hold")["ok"], true);
        game->send("tap StoreItem1");
        game->send("tap PurchaseSheetBuy");
        game->send("advance 0.3");
        EXPECT_EQ(game->state()["iap"]["unfinished"], 1);
        EXPECT_EQ(game->send("quit")["ok"], true);
    }
    std::unique_ptr<Game> game = start();
    json s = game->advanceUntil([](const json& st) { return st["ad"] == "app_open"; }, 15);
    ASSERT_EQ(s["ad"], "app_open");
    game->send("advance 1");
    s = game->state();
    EXPECT_EQ(s["credits"], "5200") << "granted at once";
    EXPECT_FALSE(game->send("find StoreReceipt")["active"]) << "the receipt waits";
    EXPECT_EQ(game->send("tap AdClose")["object"], "AdClose");
    game->send("advance 0.3");
    EXPECT_TRUE(game->send("find StoreReceipt")["active"]);
    EXPECT_EQ(game->state()["store"]["window"], "StoreReceipts");
}

}  // namespace
