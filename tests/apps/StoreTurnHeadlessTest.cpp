// The store on a phone held upright, through the driver: it is drawn turned a
// quarter, taps land on what is drawn under the finger, a purchase made there
// grants what its button showed, and turning the screen with the store open,
// in the middle of a round, loses nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/apps/CreditFigures.h"
#include "tests/apps/HeadlessGame.h"

namespace {

using nlohmann::json;

std::filesystem::path freshFolder(const std::string& name) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("baccarat-store-turn-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(dir);
    return dir;
}

struct Centre {
    double x = 0;
    double y = 0;
};

// The centre of what the driver finds of that name, in screen pixels.
Centre centreOf(Game& game, const std::string& name) {
    const json found = game.send("find " + name);
    EXPECT_FALSE(found["rect"].is_null()) << name << ": " << found.dump();
    if (found["rect"].is_null()) return {};
    const json& r = found["rect"];
    return {r["x"].get<double>() + r["width"].get<double>() / 2, r["y"].get<double>() + r["height"].get<double>() / 2};
}

// A tap at a point of the screen, as a finger would: it reaches whatever the input router finds there.
json tapAt(Game& game, Centre at) {
    return game.send("tap_at " + std::to_string(static_cast<int>(at.x)) + " " + std::to_string(static_cast<int>(at.y)));
}

TEST(StoreTurnHeadlessTest, EachScreenAndPointerGetsItsArrangement) {
    const std::filesystem::path dir = freshFolder("arrangements");
    Game game({"--headless", "--data-dir", dir.string(), "--seed", "3", "--utc", "2024-03-01T12:00:00Z", "--size",
               "390x844", "--pointer", "touch"});
    ASSERT_TRUE(game.started());
    game.passLaunchScreens(true);
    ASSERT_EQ(game.send("tap CreditsButton")["object"], "CreditsButton");
    game.send("advance 0.5");
    // Held upright the store's top edge runs down the screen's right side: the
    // VIP bar at its top left shows top right, the close button at its top
    // right shows bottom right.
    struct Case {
        const char* size;
        const char* pointer;
        const char* arrangement;
        bool vipAtRight;      // the VIP help button in the screen's right half
        bool closeAtBottom;   // the close button in the screen's bottom half
    };
    for (const Case& c : {Case{"390x844", "touch", "turned", true, true},
                          Case{"844x390", "touch", "landscape", false, false},
                          Case{"820x1180", "touch", "turned", true, true},
                          Case{"1280x720", "mouse", "landscape", false, false},
                          Case{"720x1280", "mouse", "fitted", false, false},
                          Case{"720x1280", "touch", "turned", true, true}}) {
        SCOPED_TRACE(std::string(c.size) + " by " + c.pointer);
        game.send(std::string("pointer ") + c.pointer);
        game.send(std::string("resize ") + c.size);
        game.send("advance 0.2");
        const json s = game.state();
        EXPECT_EQ(s["pointer"], c.pointer);
        EXPECT_EQ(s["store"]["open"], true);
        EXPECT_EQ(s["store"]["arrangement"], c.arrangement);
        EXPECT_EQ(s["store"]["orientation_hold"], "landscape");
        const std::size_t x = std::string(c.size).find('x');
        const double screenWidth = std::stod(std::string(c.size).substr(0, x));
        const double screenHeight = std::stod(std::string(c.size).substr(x + 1));
        const Centre vip = centreOf(game, "VipHelpButton");
        const Centre close = centreOf(game, "StoreClose");
        EXPECT_EQ(vip.x > screenWidth / 2, c.vipAtRight) << vip.x << "," << vip.y;
        EXPECT_EQ(close.y > screenHeight / 2, c.closeAtBottom) << close.x << "," << close.y;
        // A finger on the help button where it is drawn opens the VIP offer, and its close button closes it.
        tapAt(game, vip);
        game.send("advance 0.3");
        EXPECT_EQ(game.state()["store"]["window"], "StoreVipOffer");
        tapAt(game, centreOf(game, "VipWindowClose"));
        game.send("advance 0.3");
        EXPECT_EQ(game.state()["store"]["window"], nullptr);
    }
    tapAt(game, centreOf(game, "StoreClose"));
    game.send("advance 0.3");
    const json closed = game.state();
    EXPECT_EQ(closed["store"]["open"], false);
    EXPECT_EQ(closed["store"]["orientation_hold"], "free");
    EXPECT_EQ(game.send("pointer pen")["ok"], false);
    game.send("quit");
    EXPECT_EQ(game.exitCode(), 0);
    std::filesystem::remove_all(dir);
}

TEST(StoreTurnHeadlessTest, APurchaseInTheTurnedStoreGrantsWhatItsButtonShowed) {
    const std::filesystem::path dir = freshFolder("purchase");
    Game game({"--headless", "--data-dir", dir.string(), "--seed", "3", "--utc", "2024-03-01T12:00:00Z", "--size",
               "390x844", "--pointer", "touch"});
    ASSERT_TRUE(game.started());
    game.passLaunchScreens(true);
    struct Purchase {
        std::int64_t labelled;
        std::int64_t granted;  // with the share of the VIP level the purchase reaches
    };
    // $9.99 spent takes a new player to VIP 1, whose extra the second purchase shows.
    for (const Purchase& p : {Purchase{8'000, 8'000}, Purchase{8'000, 9'600}}) {
        SCOPED_TRACE("granting " + std::to_string(p.granted));
        tapAt(game, centreOf(game, "CreditsButton"));
        game.send("advance 0.5");
        const json before = game.state();
        ASSERT_EQ(before["store"]["arrangement"], "turned");
        const json& items = before["store"]["items"];
        const auto item =
            std::find_if(items.begin(), items.end(), [](const json& i) { return i["id"] == "baccarat_credits3"; });
        ASSERT_NE(item, items.end()) << items.dump();
        EXPECT_EQ((*item)["credits"], p.labelled);
        ASSERT_EQ((*item)["total"], p.granted);
        // The card, then the confirmation sheet's BUY, each where it is drawn.
        EXPECT_EQ(tapAt(game, centreOf(game, (*item)["name"].get<std::string>()))["object"], (*item)["name"]);
        game.send("advance 0.3");
        EXPECT_EQ(game.state()["iap"]["sheet"].is_null(), false);
        EXPECT_EQ(tapAt(game, centreOf(game, "PurchaseSheetBuy"))["object"], "PurchaseSheetBuy");
        game.send("advance 1");
        const json after = game.state();
        EXPECT_EQ(credits(after) - credits(before), p.granted);
        EXPECT_EQ(after["store"]["window"], "StoreReceipts");
        EXPECT_EQ(game.send("find StoreReceipt/ItemDisplay/Amount")["labels"], json::array({grouped(p.granted)}));
        EXPECT_EQ(tapAt(game, centreOf(game, "ReceiptCollect"))["object"], "ReceiptCollect");
        game.send("advance 0.5");
        EXPECT_EQ(credits(game.state()), credits(after)) << "collecting grants nothing more";
        tapAt(game, centreOf(game, "StoreClose"));
        game.send("advance 0.5");
        ASSERT_EQ(game.state()["store"]["open"], false);
    }
    game.send("quit");
    EXPECT_EQ(game.exitCode(), 0);
    std::filesystem::remove_all(dir);
}

// A new player's first round on a phone held upright: a chip on Banker, DEAL.
// With `turnWithStore` the store opens while the cards are dealt and the phone
// turns on its side and back with it open. The credits after the round settled.
std::string playARound(bool turnWithStore) {
    const std::filesystem::path dir = freshFolder(turnWithStore ? "round-turned" : "round-plain");
    Game game({"--headless", "--data-dir", dir.string(), "--seed", "777", "--utc", "2024-03-01T12:00:00Z", "--size",
               "390x844", "--pointer", "touch"});
    EXPECT_TRUE(game.started());
    if (!game.started()) return "";
    game.passLaunchScreens(true);
    json s = game.advanceUntil([](const json& st) { return st["betting_disabled"] == false && st["ad"].is_null(); }, 6);
    EXPECT_EQ(game.send("drag RackChip0 SpotBanker")["to"], "SpotBanker");
    game.send("advance 0.3");
    EXPECT_EQ(game.send("tap DealButton")["object"], "DealButton");
    game.send("advance 0.1");
    if (game.state()["ad"] == "interstitial") game.send("tap AdClose");
    if (turnWithStore) {
        game.send("advance 0.9");  // two cards out, two to come
        s = game.state();
        EXPECT_TRUE(s["last_round"].is_null()) << "the round ended before the turn";
        EXPECT_EQ(game.send("tap CreditsButton")["object"], "CreditsButton");
        game.send("advance 0.2");
        const json opened = game.state();
        EXPECT_EQ(opened["store"]["arrangement"], "turned");
        for (const char* size : {"844x390", "390x844"}) {
            EXPECT_EQ(game.send(std::string("resize ") + size)["ok"], true);
            game.send("advance 0.2");
            const json turned = game.state();
            EXPECT_EQ(turned["store"]["open"], true) << size;
            EXPECT_EQ(turned["store"]["arrangement"], std::string(size) == "844x390" ? "landscape" : "turned");
            EXPECT_EQ(turned["store"]["items"], opened["store"]["items"]) << size;
            EXPECT_EQ(turned["store"]["tab"], opened["store"]["tab"]) << size;
        }
        EXPECT_EQ(game.send("tap StoreClose")["object"], "StoreClose");
    }
    s = game.advanceUntil([](const json& st) { return st["roads"]["bead_plate"].size() == 1; }, 12, 0.1);
    EXPECT_EQ(s["roads"]["bead_plate"].size(), 1u) << "the round never settled";
    game.send("advance 2");
    const std::string settled = game.state()["credits"];
    EXPECT_EQ(game.send("quit")["ok"], true);
    EXPECT_EQ(game.exitCode(), 0);
    std::filesystem::remove_all(dir);
    return settled;
}

TEST(StoreTurnHeadlessTest, TurningThePhoneWithTheStoreOpenMidRoundLosesNothing) {
    const std::string plain = playARound(false);
    ASSERT_FALSE(plain.empty());
    EXPECT_EQ(playARound(true), plain);
}

}  // namespace
