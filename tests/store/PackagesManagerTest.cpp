/*
 * Checks the store's package catalogue and what is built on it: lookups, purchase models with
 * their receipt lines, bonus arithmetic, the choice of packages to display, and picture paths and
 * titles. A catalogue entry is a JSON dictionary that PurchaseModel wraps, and StoreController
 * hands back lists of such models. The tests also touch state outside their own locals, namely the
 * captured log and the current StoreConfig, so the captures and the saved copy have to be in place
 * before the calls that depend on them.
 */
#include <gtest/gtest.h>

#include "base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Preferences.h"
#include "storage/Player.h"
#include "store/ItemDisplay.h"
#include "storage/PackagesManager.h"
#include "store/PurchaseModel.h"
#include "app/StoreConfig.h"
#include "store/StoreController.h"
#include "store/StoreReceiptQueue.h"

namespace {

using halvorn::storage::Json;
using halvorn::storage::JsonDictionary;

TEST(PackagesManagerTest, LookupsByKindIndexAndId) {
    base::LogCapture log;
    // ASSERT rather than EXPECT, because the next line dereferences the result; a failed lookup
    // must end the test here.
    ASSERT_TRUE(PackagesManager::GetPackageById("baccarat_credits3"));
    EXPECT_EQ(PackagesManager::GetPackageById("baccarat_credits3")->getInt("credits", 0), PackagesManager::CP3);
    ASSERT_TRUE(PackagesManager::GetPackageById("removeads"));
    EXPECT_EQ(PackagesManager::GetPackageById("removeads")->getString("regular_price", ""), "2.99");
    EXPECT_FALSE(PackagesManager::GetPackageById("gold_keys_1"));
    EXPECT_TRUE(log.contains("No package found for id gold_keys_1"));
    // A kind with no packages gives a result that tests false, not an empty list, so callers must
    // check it before dereferencing.
    for (const char* kind : {"keys", "powerups", "eggs", "bundles"}) EXPECT_FALSE(PackagesManager::GetPackages(kind));
    for (const char* kind : {"credits", "powerspins", "coupons", "chest"})
        EXPECT_EQ(PackagesManager::GetPackages(kind)->size(), 7u) << kind;
    EXPECT_EQ(PackagesManager::GetPackages("special")->size(), 2u);
    // The index counts from zero while the ids count from one: index 6 is the seventh and last
    // credit package.
    EXPECT_EQ(PackagesManager::GetPackageByIndex("credits", 6)->getString("id", ""), "baccarat_credits7");
    // Views share the entries: an entry holds exactly its keys.
    EXPECT_FALSE(PackagesManager::GetPackageByIndex("credits", 0)->hasKey("bonus"));
}

TEST(PackagesManagerTest, AModelOfACreditPackageAndItsReceiptLines) {
    PurchaseModel model(*PackagesManager::GetPackageById("baccarat_credits5"));
    EXPECT_EQ(model.Credits(), 50000);
    EXPECT_EQ(model.Keys() + model.Eggs() + model.Powerups() + model.Powerspins(), 0);
    EXPECT_FLOAT_EQ(model.FalsePrice(), 49.99f);
    EXPECT_FLOAT_EQ(model.SalePrice(), 49.99f);
    EXPECT_EQ(model.PurchaseType(), Consumable::credits);
    EXPECT_EQ(model.PurchaseScale(), 5);
    EXPECT_FALSE(model.IsSale());
    // The contribution is added to the credits line of the receipt: 50000 + 15000 = 65000. It has
    // to be set before the first EasyAmountsList() call, which fixes the lines.
    model.setVipContribution(15000);
    const std::vector<ConsumableAmountPair> lines = model.EasyAmountsList();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], (ConsumableAmountPair{Consumable::credits, 65000, 5, ReceiptType::PURCHASE}));
    // Keys and powerups get lines here although the model's own counts of them sum to zero. Only
    // their kinds and order are checked, not their amounts.
    EXPECT_EQ(lines[1].Key, Consumable::keys);
    EXPECT_EQ(lines[2].Key, Consumable::powerups);
    // Built once: a later change does not alter the lines.
    model.setVipContribution(0);
    EXPECT_EQ(model.EasyAmountsList()[0].Value, 65000);
    // An entry without any price still yields a sale price of 1, not 0.
    EXPECT_EQ(PurchaseModel(JsonDictionary(Json::object())).SalePrice(), 1.f);
}

// The bonus is a percentage added on top of the amount: 200 with a bonus of 25 gives 200 + 50 =
// 250. It may be stored as a string or as a number, and an entry with neither bonus nor amount
// gives 100.
TEST(PackagesManagerTest, BonusScaledAmounts) {
    struct Case {
        const char* entry;
        const char* key;
        long long amount;
    };
    const Case cases[] = {
        {R"({"id":"baccarat_credits1","credits":500})", "amount", 100},
        {R"({"bonus":"5","amount":100})", "amount", 105},
        {R"({"bonus":"25","amount":200})", "amount", 250},
        {R"({"bonus":"0","amount":40})", "amount", 40},
        {R"({"bonus":5,"coins":1000})", "coins", 1050},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PackagesManager::GetTotalAmountByPackage(JsonDictionary(Json::parse(c.entry)), c.key), c.amount)
            << c.entry;
}

TEST(PackagesManagerTest, DisplayedPackagesFollowTheLastPurchaseOrTheNextVipLevel) {
    engine::ScopedPrefs prefs;
    base::LogCapture log;
    struct Case {
        const char* what;
        float spent;
        float lastPrice;
        PackagePreference preference;
        std::vector<std::string> ids;
    };
    // The ids are compared in order, so the leading package matters as well as the set. In the
    // second case 24.50 is spent and 15.50 is missing, which puts the next level at 40. An unknown
    // preference value gives an empty list.
    const Case cases[] = {
        {"never bought", 0, 0, PackagePreference::LAST_PURCHASE,
         {"baccarat_credits2", "baccarat_credits3", "baccarat_credits1"}},
        {"15.50 to the next level", 24.5f, 4.99f, PackagePreference::NEXT_VIP_LEVEL,
         {"baccarat_credits5", "baccarat_credits6", "baccarat_credits4"}},
        {"at the top level the last purchase decides", 6000, 4.99f, PackagePreference::NEXT_VIP_LEVEL,
         {"baccarat_credits1", "baccarat_credits3", "baccarat_credits2"}},
        {"no such preference", 0, 0, static_cast<PackagePreference>(7), {}},
    };
    for (const Case& c : cases) {
        // A fresh player for each case, so no spending carries over from the previous one.
        halvorn::storage::Player player;
        player.total_purchased = c.spent;
        player.lastPurchasePrice = c.lastPrice;
        std::vector<std::string> ids;
        for (const PurchaseModel& model :
             StoreController::GetDisplayPurchases(Consumable::credits, 3, c.preference, &player))
            ids.push_back(model.Id());
        EXPECT_EQ(ids, c.ids) << c.what;
    }
    // A kind without packages gives an empty list and a log message, even when no player is
    // passed.
    EXPECT_TRUE(StoreController::GetDisplayPurchases(Consumable::keys, 3, PackagePreference::LAST_PURCHASE).empty());
    EXPECT_TRUE(log.contains("NO PACKAGES FOUND FOR keys. PROBABLY NOT THE RIGHT GAME OR SOMETHING."));
}

TEST(PackagesManagerTest, CurrencyPicturePathsAndReceiptTitles) {
    engine::Engine engine;  // the game session whose store configuration the pictures follow
    struct Case {
        Consumable kind;
        int scale;
        StoreCurrencySprites family;
        const char* path;
    };
    // Scale 9 ends up at picture 6, so larger scales stop at the last picture. Keys take neither a
    // scale suffix nor the currency family into their path.
    const Case cases[] = {
        {Consumable::credits, 3, StoreCurrencySprites::Coins, "UIImages/currencies/credits_gold_3"},
        {Consumable::credits, 9, StoreCurrencySprites::Coins, "UIImages/currencies/credits_gold_6"},
        {Consumable::credits, 1, StoreCurrencySprites::Credits, "UIImages/currencies/credits_1"},
        {Consumable::credits, 2, StoreCurrencySprites::Cash, "UIImages/currencies/credits_cash_2"},
        {Consumable::keys, 4, StoreCurrencySprites::Coins, "UIImages/currencies/keys"},
    };
    // A copy, not a reference: the loop changes the shared configuration in place, and later tests
    // would otherwise see the last family set here.
    const StoreConfig saved = StoreConfig::current();
    for (const Case& c : cases) {
        StoreConfig::current().mainCurrencyType = c.family;
        EXPECT_EQ(ItemDisplay::TexturePath(c.kind, c.scale), c.path);
    }
    StoreConfig::current() = saved;
    EXPECT_EQ(StoreReceiptDisplay::TitleFor(ReceiptType::PURCHASE), "Great Purchase!");
    EXPECT_EQ(StoreReceiptDisplay::TitleFor(ReceiptType::GIFT), "Great Purchase!");
    EXPECT_EQ(StoreReceiptDisplay::TitleFor(ReceiptType::AWARD), "Baccarat\nHas Given You");
}

}  // namespace
