/*
 * Tests the view that shows one of the player's currencies with a ticking label and a store
 * button. makeView builds the view's objects and fills its fields; the first frame then settles
 * what is shown and how wide the label's line is. Later amounts arrive when a notification is
 * posted, and the view counts up to them. Which currencies appear, and whether the button does,
 * depends on an offer shared by all views, so tests set it before the view needs it and the
 * fixture clears it afterwards.
 */
#include <gtest/gtest.h>

#include "app/NotificationCenter.h"
#include "base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Preferences.h"
#include "engine/toolkit/Button.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/Sprite.h"
#include "storage/Player.h"
#include "ui/CurrencyStatView.h"

namespace {

// A display as a scene builds it: the view, its trough, its ticking label and
// a store button, on the fixed-step clock with a player of its own.
class CurrencyStatViewTest : public ::testing::Test {
protected:
    CurrencyStatViewTest() {
        player.Initialize();
        player.SetCredits(1'000);
    }
    // The offer is static and outlives the test, so it is put back to its defaults here. Without
    // this, a currency or open store set by one test would change the next.
    ~CurrencyStatViewTest() override { CurrencyStatView::storeOffer() = {}; }

    // label and button are repointed at the newest view, so a test with two views reads the latest
    // through them. Without a button, the button field keeps its former value.
    CurrencyStatView& makeView(VariableSpriteType currency = VariableSpriteType::credits, bool withButton = true) {
        engine::GameObject* object = engine.createObject("Credits");
        auto& view = object->addComponent<CurrencyStatView>();
        view.player = &player;
        view.currency = currency;
        view.trough = &object->createChild("Trough")->addComponent<engine::ui::Sprite>();
        engine::GameObject* amount = object->createChild("Amount");
        label = &amount->addComponent<engine::ui::Label>();
        view.label = label;
        view.tickLabel = &amount->addComponent<TickUpLabel>();
        if (withButton) {
            button = object->createChild("More");
            auto& control = button->addComponent<engine::ui::Button>();
            control.setTarget(&button->addComponent<engine::ui::Sprite>());
            view.moreButton = button;
        }
        return view;
    }

    engine::Engine engine;
    engine::ScopedPrefs prefs;
    halvorn::storage::Player player;
    engine::ui::Label* label = nullptr;
    engine::GameObject* button = nullptr;
};

TEST_F(CurrencyStatViewTest, ShowsCreditsAtOnceThenTicksUpOnEveryStatsUpdate) {
    CurrencyStatView& view = makeView();
    engine.frame();
    EXPECT_EQ(label->text(), "1,000");
    EXPECT_DOUBLE_EQ(view.GetTickTimeLeft(), 0.0);

    player.AddCredits(4'000);
    NotificationCenter::DefaultCenter().PostNotification(nullptr, "UpdatePlayerStats");
    // The 4,000 added is a long count of two seconds, while the 20 added below is under 100 and
    // takes half a second.
    EXPECT_DOUBLE_EQ(view.GetTickTimeLeft(), 2.0);
    engine.advance(1.0);
    EXPECT_NE(label->text(), "1,000");
    EXPECT_NE(label->text(), "5,000");
    engine.advance(1.1);
    EXPECT_EQ(label->text(), "5,000");

    player.AddCredits(20);
    NotificationCenter::DefaultCenter().PostNotification(nullptr, "OnServerDataReceived");
    EXPECT_DOUBLE_EQ(view.GetTickTimeLeft(), 0.5);
    engine.advance(0.6);
    EXPECT_EQ(label->text(), "5,020");
}

TEST_F(CurrencyStatViewTest, OtherCurrenciesShowOnlyWhenTheStoreOffersThem) {
    player.Properties()->keys = 1'234;
    player.Properties()->powerups = {{"a", 3}, {"b", 4}};

    CurrencyStatView& keys = makeView(VariableSpriteType::keys);
    engine.frame();
    EXPECT_FALSE(keys.gameObject().activeSelf()) << "the store offers only credits";

    CurrencyStatView::storeOffer().currencies = {VariableSpriteType::credits, VariableSpriteType::keys,
                                                 VariableSpriteType::powerups};
    // The view switched its own object off when the store did not offer keys, so widening the
    // offer is not enough and the object has to be activated again.
    keys.gameObject().setActive(true);
    engine.frame();
    EXPECT_EQ(label->text(), "1,234");

    makeView(VariableSpriteType::powerups);
    engine.frame();
    // Powerups are shown as one total over the kinds: 3 and 4 make 7.
    EXPECT_EQ(label->text(), "7");
}

TEST_F(CurrencyStatViewTest, StoreButtonStaysHiddenWhileThereIsNoStore) {
    CurrencyStatView& view = makeView();
    engine.frame();
    EXPECT_FALSE(button->activeSelf());
    EXPECT_EQ(label->lineWidth(), 90) << "100 wide, a tenth kept, no room for a button";
    EXPECT_EQ(label->transform().localPosition().x, CurrencyStatView::BUTTON_LABEL_X);

    view.showMoreButton = false;
    engine.frame();
    EXPECT_FALSE(button->activeSelf());
}

TEST_F(CurrencyStatViewTest, LabelLineLeavesRoomForTheStoreButton) {
    struct Case {
        bool storeOpens, showButton, plus;
        float scale;
        int lineWidth;
    };
    // At scale 1 the line is 270 of the 300 width. The full button takes 108 of that, leaving 162,
    // and the plus takes 45, leaving 225. At scale 2 the button takes 54, half as much, from 142
    // and leaves 88.
    for (const Case c : {Case{false, true, false, 1, 270}, Case{true, true, false, 1, 162}, Case{true, true, true, 1, 225},
                         Case{true, false, false, 1, 270}, Case{true, true, false, 2, 88}}) {
        // The offer is set before the view is made, so its first frame already lays out the label
        // for this case.
        CurrencyStatView::storeOffer().opens = c.storeOpens;
        CurrencyStatView& view = makeView();
        view.width = 300;
        view.showMoreButton = c.showButton;
        view.moreIsPlus = c.plus;
        view.transform().setLocalScale({c.scale, c.scale, 1});
        engine.frame();
        // The button needs both an open store and the view's own flag; either one being false
        // hides it.
        EXPECT_EQ(button->activeSelf(), c.storeOpens && c.showButton) << c.lineWidth;
        EXPECT_EQ(view.trough->width(), 300);
        EXPECT_EQ(view.trough->height(), 49);
        EXPECT_EQ(label->lineWidth(), c.lineWidth);

        // The button can be taken away while the view runs.
        view.showMoreButton = false;
        engine.frame();
        EXPECT_FALSE(button->activeSelf());
        // With the button gone its room goes back to the label, so every case ends at the full
        // line for its scale.
        EXPECT_EQ(label->lineWidth(), c.scale == 1 ? 270 : 142);
        // The view goes before the next case builds its own, and the frame lets the removal take
        // effect.
        engine::GameObject::destroy(&view.gameObject());
        engine.frame();
    }
}

TEST_F(CurrencyStatViewTest, MissingStoreButtonIsReportedOnce) {
    base::LogCapture log;
    makeView(VariableSpriteType::credits, false);
    // Three frames pass with the button missing, yet only one line may be logged. The amount must
    // still be shown.
    engine.runFrames(3);
    EXPECT_EQ(log.count("UI.moreButton is null"), 1u);
    EXPECT_EQ(label->text(), "1,000");
}

}  // namespace
