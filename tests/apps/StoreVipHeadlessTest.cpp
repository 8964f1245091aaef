// The store's package buttons tell what a purchase gives with the VIP extra:
// through the driver, a new player buys packages as their spending climbs
// through VIP levels 0, 1, 4 and 6, and each purchase grants exactly the total
// its button showed, which the receipt shows too.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/apps/CreditFigures.h"
#include "tests/apps/HeadlessGame.h"

namespace {

using nlohmann::json;

struct Purchase {
    const char* package;
    std::int64_t labelled;
    std::int64_t granted;  // with the share of the VIP level the purchase reaches
    const char* badge;     // empty: no VIP extra
};

// Spending $9.99, $19.98, $119.97 and $219.96 in all: VIP 0, 1, 4 and 6.
constexpr Purchase PURCHASES[] = {
    {"baccarat_credits3", 8'000, 8'000, ""},
    {"baccarat_credits3", 8'000, 9'600, "+20 % VIP"},
    {"baccarat_credits6", 75'000, 112'500, "+50 % VIP"},
    {"baccarat_credits6", 75'000, 120'000, "+60 % VIP"},
};

TEST(StoreVipHeadlessTest, EachPackageGrantsTheTotalItsButtonShows) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("baccarat-store-vip-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    Game game({"--headless", "--data-dir", dir.string(), "--seed", "3", "--utc", "2024-03-01T12:00:00Z"});
    ASSERT_TRUE(game.started());
    game.passLaunchScreens(true);
    for (const Purchase& p : PURCHASES) {
        SCOPED_TRACE(std::string(p.package) + " granting " + std::to_string(p.granted));
        game.send("tap CreditsButton");
        game.send("advance 0.5");
        const json before = game.state();
        const json& items = before["store"]["items"];
        const auto item = std::find_if(items.begin(), items.end(), [&](const json& i) { return i["id"] == p.package; });
        ASSERT_NE(item, items.end()) << "the store does not offer it: " << items.dump();
        EXPECT_EQ((*item)["credits"], p.labelled);
        EXPECT_EQ((*item)["total"], p.granted);
        const std::string name = (*item)["name"];
        const json badge = game.send("find " + name + "/VipBadge");
        EXPECT_EQ(badge["active"], *p.badge != 0);
        if (*p.badge) {
            EXPECT_EQ(badge["labels"], json::array({p.badge}));
        }
        const json total = game.send("find " + name + "/VipTotal");
        EXPECT_EQ(total["active"], *p.badge != 0);
        if (*p.badge) {
            EXPECT_EQ(total["labels"], json::array({"= " + grouped(p.granted)}));
        }

        ASSERT_EQ(game.send("tap " + name)["object"], name);
        ASSERT_EQ(game.send("tap PurchaseSheetBuy")["object"], "PurchaseSheetBuy");
        game.send("advance 1");
        const json after = game.state();
        EXPECT_EQ(credits(after) - credits(before), p.granted);
        EXPECT_EQ(after["store"]["window"], "StoreReceipts");
        const json receipt = game.send("find StoreReceipt/ItemDisplay/Amount");
        EXPECT_EQ(receipt["labels"], json::array({grouped(p.granted)}));
        game.send("tap ReceiptCollect");
        game.send("advance 0.5");
        game.send("tap StoreClose");
        game.send("advance 0.5");
    }
    game.send("quit");
    EXPECT_EQ(game.exitCode(), 0);
    std::filesystem::remove_all(dir);
}

}  // namespace
