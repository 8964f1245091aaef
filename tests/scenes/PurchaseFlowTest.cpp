// Purchases through the local store service, as the store's buttons make them:
// each package charged is the one shown and granted exactly once, with its VIP
// share and the purchase statistics, across restarts, held completions and
// damaged records.
#include <gtest/gtest.h>

#include "engine/core/Settings.h"
#include "base/Credits.h"
#include "storage/Account.h"
#include "store/InAppPurchasesManager.h"
#include "store/PurchaseFulfillment.h"
#include "store/StoreController.h"
#include "store/StoreReceiptQueue.h"
#include "store/StoreWindowManager.h"
#include "tests/scenes/StoreFixture.h"

namespace {

using base::Decimal;
using store_test::StoreFixture;

class PurchaseFlowTest : public StoreFixture {
protected:
    const halvorn::storage::Player& player() { return process->player; }
    std::string currentWindow() {
        const StoreWindowManager* manager = StoreWindowManager::Instance();
        const engine::GameObject* window = manager ? manager->currentWindow() : nullptr;
        return window ? window->name() : "";
    }
};

TEST_F(PurchaseFlowTest, ANewPlayerBuysAPackageAndKeepsItAfterARestart) {
    store_test::StoreProcess& game = start();
    ASSERT_TRUE(game.iap().IsInitialized());
    EXPECT_EQ(player().credits(), 2200);
    const base::DateTime before = game.engine.wallClock().utcNow();
    game.buy("baccarat_credits4");
    const base::DateTime after = game.engine.wallClock().utcNow();

    // 19.99 spent reaches VIP level 1, whose 20 % is added to the 18,000.
    EXPECT_EQ(player().credits(), 2200 + 18000 + 3600);
    EXPECT_EQ(currentWindow(), "StoreReceipts");
    const StoreReceiptDisplay* receipt = StoreViewUI::Instance()->storeReceiptQueue->storeReceiptDisplay.get();
    EXPECT_EQ(receipt->shown().Value, 21600);
    EXPECT_EQ(game.service().unfinishedCount(), 0);
    EXPECT_EQ(game.iap().pendingCount(), 0);
    EXPECT_EQ(StoreController::GetDisplayPurchases(Consumable::credits, 6, PackagePreference::LAST_PURCHASE)
                  .back()
                  .Id(),
              "baccarat_credits4")
        << "the selection centres on the last purchase";

    restart();
    const halvorn::storage::Player& p = player();
    EXPECT_EQ(p.credits(), 23800);
    EXPECT_FLOAT_EQ(p.TotalPurchase(), 19.99f);
    EXPECT_EQ(p.TotalRevenue(), 1999);
    EXPECT_FLOAT_EQ(p.LastPurchasePrice(), 19.99f);
    EXPECT_EQ(p.NumPurchase(), 1);
    EXPECT_EQ(p.MaxItemPurchased(), "baccarat_credits4");
    EXPECT_EQ(p.PurchaseLog().at(19.99f), 1);
    // The record keeps the time of the purchase; a slow machine may cross a
    // minute between the tap and the grant, so the check is a window, not a
    // string of the minute (the record may keep it to the second).
    EXPECT_GE(p.last_purchase.ticks(), before.ticks() - base::TimeSpan::TICKS_PER_SECOND);
    EXPECT_LE(p.last_purchase.ticks(), after.ticks());
    EXPECT_EQ(engine::Prefs::getString(PurchaseFulfillment::CONSUMED_PREF, ""),
              "[\"" + process->service().history().at(0).transactionId + "\"]");
}

TEST_F(PurchaseFlowTest, TwoPackagesBoughtBeforeEitherCompletesGrantEachItsOwn) {
    store_test::StoreProcess& game = start();
    // Two taps before either sheet is answered: two sheets, in order.
    ASSERT_TRUE(game.iap().PurchasePackage("baccarat_credits1"));
    ASSERT_TRUE(game.iap().PurchasePackage("baccarat_credits3"));
    EXPECT_EQ(game.iap().pendingCount(), 2);
    game.service().buy();
    game.service().buy();
    EXPECT_EQ(player().credits(), 2200 + 500 + 8000);

    // The first completion held while the second is bought and completes.
    game.service().holdNextPurchase();
    game.buy("baccarat_credits2");
    game.buy("baccarat_credits5");
    EXPECT_EQ(game.iap().pendingCount(), 1);
    // 11.98 + 49.99 = 61.97 spent: VIP level 2, 30 % of 50,000.
    EXPECT_EQ(player().credits(), 10700 + 50000 + 15000);
    EXPECT_EQ(game.service().release(), 1);
    // 66.96 spent: VIP level 3, 40 % of 3,000.
    EXPECT_EQ(player().credits(), 75700 + 3000 + 1200);
    EXPECT_EQ(game.iap().pendingCount(), 0);
    EXPECT_EQ(player().NumPurchase(), 4);
    EXPECT_EQ(game.service().unfinishedCount(), 0);
}

TEST_F(PurchaseFlowTest, AHeldCompletionIsGrantedOnceAtTheNextStart) {
    store_test::StoreProcess& game = start();
    game.service().holdNextPurchase();
    game.buy("baccarat_credits3");
    EXPECT_EQ(player().credits(), 2200);
    EXPECT_EQ(game.service().unfinishedCount(), 1);

    restart();
    EXPECT_EQ(player().credits(), 2200 + 8000) << "9.99 spent reaches no VIP level";
    EXPECT_EQ(process->service().unfinishedCount(), 0);
    EXPECT_EQ(process->service().release(), 0);
    restart();
    EXPECT_EQ(player().credits(), 10200);
    EXPECT_EQ(player().NumPurchase(), 1);
}

TEST_F(PurchaseFlowTest, ACompletionDeliveredAgainGrantsNothingAndIsAnsweredComplete) {
    store_test::StoreProcess& game = start();
    game.buy("baccarat_credits2");
    const engine::StorePurchase first = game.service().history().at(0);
    const Decimal after = player().credits();
    EXPECT_EQ(game.iap().processPurchase(first), engine::PurchaseProcessingResult::Complete);
    EXPECT_EQ(player().credits(), after);
    EXPECT_EQ(player().NumPurchase(), 1);
    // A product no package sells is kept open with the store rather than closed for nothing.
    EXPECT_EQ(game.iap().processPurchase({"local-other", "com.example.unknown"}),
              engine::PurchaseProcessingResult::Pending);
    EXPECT_EQ(player().credits(), after);
}

TEST_F(PurchaseFlowTest, AFailureShowsTheNoticeAndACancelShowsNothingNeitherCharges) {
    store_test::StoreProcess& game = start();
    game.service().failNextPurchase("payment declined");
    EXPECT_TRUE(game.iap().PurchasePackage("baccarat_credits2"));
    game.engine.runFrames(3);
    EXPECT_EQ(currentWindow(), "StorePurchaseFailed");
    EXPECT_TRUE(log.contains("OnPurchaseFailed: FAIL. Product: 'com.halvorn.baccarat.3000chips', "
                             "PurchaseFailureReason: payment declined"));
    EXPECT_EQ(game.iap().pendingCount(), 0);
    engine::GameObject* notice = game.engine.findByName("StorePurchaseFailed", true);
    notice->setActive(false);
    game.engine.runFrames(3);

    EXPECT_TRUE(game.iap().PurchasePackage("baccarat_credits2"));
    game.service().cancel();
    game.engine.runFrames(3);
    EXPECT_EQ(currentWindow(), "");
    EXPECT_EQ(game.iap().pendingCount(), 0);
    EXPECT_EQ(player().credits(), 2200);
    EXPECT_TRUE(game.service().history().empty());
}

TEST_F(PurchaseFlowTest, APackageWithoutAProductChargesNothing) {
    prefs_test::ScopedEnv unset("BACCARAT_SETTING_STORE_PRODUCT_BACCARAT_CREDITS7", "");
    engine::Settings::reload();
    store_test::StoreProcess& game = start();
    EXPECT_FALSE(game.iap().PurchasePackage("baccarat_credits7"));
    EXPECT_TRUE(log.contains(
        "BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase"));
    EXPECT_FALSE(game.service().sheet());
    engine::Settings::reload();
}

TEST_F(PurchaseFlowTest, TheOlderEntryPointBuysTheSkusPackageThroughTheSheet) {
    store_test::StoreProcess& game = start();
    EXPECT_TRUE(InAppPurchasesManager::Instance().Purchase("baccarat_credits1"));
    EXPECT_TRUE(InAppPurchasesManager::Instance().Purchase("com.halvorn.baccarat.3000chips"));
    ASSERT_TRUE(game.service().sheet());
    EXPECT_EQ(game.service().sheet()->id, "com.halvorn.baccarat.500chips");
    EXPECT_EQ(player().credits(), 2200) << "nothing is granted before BUY";
    game.service().buy();
    game.service().buy();
    EXPECT_EQ(player().credits(), 2200 + 500 + 3000);
}

TEST_F(PurchaseFlowTest, AnUnreadableConsumedListNeverStopsTheStartNorPaysTwice) {
    const char* damages[] = {"cut", "object"};
    for (const char* damage : damages) {
        store_test::StoreProcess& game = start();
        const Decimal before = player().credits();
        // Granted and recorded, then stopped before the store heard "complete".
        game.service().holdNextPurchase();
        game.buy("baccarat_credits2");
        const std::string id = game.service().history().back().transactionId;
        ASSERT_EQ(PurchaseFulfillment::grant(id, "baccarat_credits2", game.player, game.engine.wallClock().utcNow())
                      .outcome,
                  PurchaseFulfillment::Outcome::Granted);
        const std::string list = engine::Prefs::getString(PurchaseFulfillment::CONSUMED_PREF, "");
        const std::string damaged = std::string(damage) == "cut" ? list.substr(0, list.size() - 2)
                                                                 : "{\"ids\": \"" + id + "\"}";
        engine::Prefs::setString(PurchaseFulfillment::CONSUMED_PREF, damaged);
        engine::Prefs::save();

        restart();
        EXPECT_EQ(player().credits(), before + 3000) << damage;
        EXPECT_EQ(process->service().unfinishedCount(), 0) << damage;
        EXPECT_NE(engine::Prefs::getString(std::string(PurchaseFulfillment::CONSUMED_PREF) + "_unreadable", "")
                      .find(id),
                  std::string::npos)
            << damage;
        // Later purchases are still granted.
        process->buy("baccarat_credits1");
        EXPECT_EQ(player().credits(), before + 3000 + 500) << damage;
    }
}

// A package whose credits cannot all be added is not sold: no sheet, no
// charge, and the store says why. One that fits to the last credit is sold.
TEST_F(PurchaseFlowTest, APackageThatWouldPassTheCeilingIsRefusedBeforeAnyCharge) {
    const Decimal ceiling = base::MAX_CREDITS;
    struct Case {
        const char* name;
        Decimal held;
        bool sold;
    };
    const std::vector<Case> cases = {
        {"at the ceiling", ceiling, false},
        {"1,000 below", ceiling - 1'000, false},
        {"one credit short of room", ceiling - 2'999, false},
        {"room for exactly the package", ceiling - 3'000, true},
        {"far below", 2'200, true},
    };
    for (const Case& c : cases) {
        store_test::StoreProcess& game = start();
        game.player.SetCredits(c.held);
        halvorn::storage::Account(game.player).save();
        const std::size_t chargedBefore = game.service().history().size();
        EXPECT_EQ(game.iap().PurchasePackage("baccarat_credits2"), c.sold) << c.name;
        game.engine.frame();
        EXPECT_EQ(game.service().sheet().has_value(), c.sold) << c.name;
        if (c.sold) game.service().buy();
        game.engine.runFrames(3);
        EXPECT_EQ(game.service().history().size(), chargedBefore + (c.sold ? 1 : 0)) << c.name;
        EXPECT_EQ(player().credits(), c.sold ? c.held + 3'000 : c.held) << c.name;
        EXPECT_EQ(currentWindow(), c.sold ? "StoreReceipts" : "StorePurchaseRefused") << c.name;
        if (engine::GameObject* shown = game.engine.findByName(currentWindow(), true)) shown->setActive(false);
        game.engine.runFrames(3);
    }
}

// Credits that grew between the tap and the delivery: the charged purchase is
// not granted in part; it stays open and is granted whole once it fits.
TEST_F(PurchaseFlowTest, ADeliveryThatNoLongerFitsStaysOpenUntilItFits) {
    store_test::StoreProcess& game = start();
    ASSERT_TRUE(game.iap().PurchasePackage("baccarat_credits2"));
    game.engine.frame();
    game.player.SetCredits(base::MAX_CREDITS - 1'000);
    halvorn::storage::Account(game.player).save();
    game.service().buy();
    game.engine.runFrames(3);
    EXPECT_EQ(player().credits(), base::MAX_CREDITS - 1'000);
    EXPECT_EQ(game.service().unfinishedCount(), 1);
    EXPECT_EQ(player().NumPurchase(), 0);

    restart();
    EXPECT_EQ(process->service().unfinishedCount(), 1) << "still no room";
    process->player.SetCredits(10'000);
    halvorn::storage::Account(process->player).save();
    restart();
    EXPECT_EQ(player().credits(), 13'000);
    EXPECT_EQ(player().NumPurchase(), 1);
    EXPECT_EQ(process->service().unfinishedCount(), 0);
    restart();
    EXPECT_EQ(player().credits(), 13'000);
}

// Settings that name one product for two packages: a charge of that product
// could be delivered as the cheaper package, so neither is sold, and one line
// names the product. The other packages sell as before.
TEST_F(PurchaseFlowTest, AProductNamedByTwoPackagesIsSoldByNeither) {
    prefs_test::ScopedEnv shared("BACCARAT_SETTING_STORE_PRODUCT_BACCARAT_CREDITS4", "com.halvorn.baccarat.500chips");
    engine::Settings::reload();
    store_test::StoreProcess& game = start();
    EXPECT_EQ(log.count("IAPManager :: product com.halvorn.baccarat.500chips is set for both baccarat_credits1 and "
                        "baccarat_credits4; neither package is sold"),
              1u);
    for (const char* package : {"baccarat_credits1", "baccarat_credits4"}) {
        EXPECT_FALSE(game.iap().PurchasePackage(package)) << package;
        EXPECT_FALSE(game.service().sheet()) << package;
    }
    EXPECT_EQ(game.iap().processPurchase({"local-old", "com.halvorn.baccarat.500chips"}),
              engine::PurchaseProcessingResult::Pending);
    EXPECT_EQ(player().credits(), 2200);
    game.buy("baccarat_credits2");
    EXPECT_EQ(player().credits(), 2200 + 3000);
    engine::Settings::reload();
}

}  // namespace
