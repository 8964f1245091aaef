// The store's windows, made from the store's template: the tab and its six
// package buttons, opening and closing (one "OnStoreClose" per close), the
// store's own popup queue and the receipts.
#include <gtest/gtest.h>

#include "app/NotificationCenter.h"
#include "engine/toolkit/Button.h"
#include "engine/toolkit/Checkbox.h"
#include "store/ItemDisplay.h"
#include "engine/toolkit/Label.h"
#include "store/StoreController.h"
#include "store/StoreItemButton.h"
#include "store/StoreReceiptQueue.h"
#include "store/StoreTabs.h"
#include "store/StoreWindowManager.h"
#include "tests/scenes/StoreFixture.h"

namespace {

// Counts the store's notifications.
class StoreListener : public engine::Component {
public:
    int closes = 0;
    int vipBar = 0;
    void OnStoreClose() { ++closes; }
    void UpdatePlayerVIPBar() { ++vipBar; }
    // The notification centre is given only a message name, so this table is what ties each name
    // to its counter. It extends the base component's messages rather than replacing them.
    const engine::MessageTable& messages() const override {
        return engine::MessageTable::of<StoreListener>(Component::messages(), [](auto& t) {
            t.handle("OnStoreClose", &StoreListener::OnStoreClose);
            t.handle("UpdatePlayerVIPBar", &StoreListener::UpdatePlayerVIPBar);
        });
    }
};

class StoreWindowsTest : public store_test::StoreFixture {
protected:
    // The base fixture has already opened the preferences, so start() can build the process here.
    // The store exists before any test body runs, but nothing has opened it yet.
    StoreWindowsTest() {
        game = &start();
        listener = &game->engine.createObject("Listener")->addComponent<StoreListener>();
        NotificationCenter::DefaultCenter().AddObserver(listener, "OnStoreClose");
        NotificationCenter::DefaultCenter().AddObserver(listener, "UpdatePlayerVIPBar");
        view = StoreViewUI::Instance();
    }
    engine::GameObject* find(const std::string& name) { return game->engine.findByName(name, true); }
    // False for an object that does not exist as well as for one that is hidden, itself or through
    // a parent.
    bool shown(const std::string& name) {
        engine::GameObject* o = find(name);
        return o && o->activeInHierarchy();
    }
    // A tap as the input router delivers it: "OnClick" to every component of the object.
    void tap(const std::string& name) { ASSERT_TRUE(find(name)->sendMessage("OnClick")) << name; }
    // The part before the first slash is looked up in the whole engine, the rest below that
    // object: "StoreReceipt/ItemDisplay/Amount" finds StoreReceipt, then its child
    // ItemDisplay/Amount. Without a slash the named object itself must carry the label. A missing
    // object or label gives an empty string.
    std::string label(const std::string& path) {
        const std::size_t slash = path.find('/');
        engine::GameObject* top = find(path.substr(0, slash));
        engine::GameObject* o = top && slash != std::string::npos ? top->findChild(path.substr(slash + 1)) : top;
        const auto* l = o ? o->getComponent<engine::ui::Label>() : nullptr;
        return l ? l->text() : "";
    }

    // All three point into the process the fixture owns, so a later start() or restart() would
    // leave them dangling.
    store_test::StoreProcess* game = nullptr;
    StoreListener* listener = nullptr;
    StoreViewUI* view = nullptr;
};

TEST_F(StoreWindowsTest, OpensOnTheOnlyTabWithSixPackagesAndClosesOncePerClose) {
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->isOpen());
    game->engine.runFrames(30);
    EXPECT_EQ(listener->closes, 0) << "a closed store does not close again every frame";

    view->OpenStore(Consumable::credits);
    game->engine.runFrames(2);
    EXPECT_TRUE(view->isOpen());
    const StoreTabButton* tab = view->storeTabs->activeTab();
    ASSERT_NE(tab, nullptr);
    EXPECT_TRUE(tab->checkbox->value());
    EXPECT_EQ(view->storeTabs->tabButtons.size(), 1u);
    for (int i = 1; i <= 6; ++i) EXPECT_TRUE(shown("StoreItem" + std::to_string(i))) << i;
    // 19.99 shows as $19.99, with no sale part.
    const StoreItemButton* third = find("StoreItem3")->getComponent<StoreItemButton>();
    // A button's place is not its package's number: the third one sells baccarat_credits4.
    EXPECT_EQ(third->packageId, "baccarat_credits4");
    EXPECT_EQ(third->regPriceLabel->text(), "$19.99");
    EXPECT_FALSE(third->saleDisplayRoot->activeSelf());

    tap("StoreClose");
    // Many frames rather than one, so that a close repeated on later frames would raise the count
    // above 1.
    game->engine.runFrames(30);
    EXPECT_FALSE(view->isOpen());
    EXPECT_EQ(listener->closes, 1);
}

TEST_F(StoreWindowsTest, PopupsQueuedWhileClosedShowInTurnThenTheStore) {
    // Both popups are asked for before a frame runs, so the second has to wait for the first to be
    // closed.
    StoreController::Instance()->ShowOutOfCreditsMessage(true, true);
    view->ShowWatchVideosWindow();
    game->engine.runFrames(2);
    // The store counts as open while a popup shows, even though StoreWindow itself stays hidden.
    EXPECT_TRUE(view->isOpen());
    EXPECT_TRUE(shown("StoreOutOfCredits"));
    EXPECT_FALSE(shown("StoreWatchVideos"));
    EXPECT_FALSE(shown("StoreWindow"));
    tap("StoreOutOfCreditsClose");
    game->engine.runFrames(3);
    EXPECT_TRUE(shown("StoreWatchVideos"));
    EXPECT_FALSE(StoreController::Instance()->showBuyWindowAfterOutOfCredits());
    tap("StoreWatchVideosClose");
    game->engine.runFrames(3);
    EXPECT_TRUE(shown("StoreWindow")) << "with nothing queued the store itself shows";
    // OpenStore was never called here, so the credits tab is the one the store comes up on by
    // itself.
    EXPECT_EQ(view->storeTabs->activeTab()->tabCurrency, Consumable::credits);
    // Closing a popup is not closing the store, so no "OnStoreClose" has been posted.
    EXPECT_EQ(listener->closes, 0);
}

TEST_F(StoreWindowsTest, ReceiptsShowTheNonEmptyLinesOneAfterAnother) {
    // The keys line has amount 0 and must be skipped: the first collect leads straight from 5,000
    // credits to 3 powerups.
    view->ShowReceipts({{Consumable::credits, 5000, 3, ReceiptType::PURCHASE},
                        {Consumable::keys, 0, 3, ReceiptType::PURCHASE},
                        {Consumable::powerups, 3, 3, ReceiptType::AWARD}});
    game->engine.runFrames(3);
    ASSERT_TRUE(shown("StoreReceipt"));
    EXPECT_EQ(label("StoreReceipt/ItemDisplay/Amount"), "5,000");
    EXPECT_EQ(label("StoreReceipt/Title"), "Great Purchase!");
    tap("ReceiptCollect");
    game->engine.runFrames(3);
    ASSERT_TRUE(shown("StoreReceipt"));
    EXPECT_EQ(label("StoreReceipt/ItemDisplay/Amount"), "3");
    // The title follows the line's receipt type, so an award reads differently from the purchase
    // before it.
    EXPECT_EQ(label("StoreReceipt/Title"), "Baccarat\nHas Given You");
    EXPECT_EQ(listener->vipBar, 0);
    tap("ReceiptCollect");
    game->engine.runFrames(3);
    EXPECT_FALSE(shown("StoreReceipts"));
    // The VIP bar is updated once for the whole batch, after the last receipt is collected, not
    // once per receipt.
    EXPECT_EQ(listener->vipBar, 1);
    EXPECT_TRUE(shown("StoreWindow"));
}

TEST_F(StoreWindowsTest, AButtonShowsTheLastOfKeysPowerupsAndEggsButBuysItsPackage) {
    auto entry = halvorn::storage::Json::parse(R"({"id":"baccarat_credits2","credits":3000,"keys":2,
        "regular_price":"5.99","sale_price":"4.99"})");
    view->OpenStore(Consumable::credits);
    StoreItemButton* button = find("StoreItem1")->getComponent<StoreItemButton>();
    // Setup is called directly, so the button shows this package instead of the one the store gave
    // it.
    button->Setup(PurchaseModel(halvorn::storage::JsonDictionary(entry)), 1);
    EXPECT_EQ(button->coinsValue, 3000);
    // The item shows the 2 keys, while coinsValue above still holds the package's 3000 credits.
    EXPECT_EQ(button->itemDisplay->itemValue->text(), "2");
    // The sale price of 4.99 differs from the regular 5.99, so both prices show.
    EXPECT_TRUE(button->saleDisplayRoot->activeSelf());
    EXPECT_EQ(button->salePriceLabel->text(), "$4.99");
    EXPECT_EQ(button->regPriceLabel->text(), "$5.99");
}

}  // namespace
