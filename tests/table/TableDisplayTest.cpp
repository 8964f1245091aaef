/*
 * Drives the table's display components on a bare engine, with neither the table nor its scene.
 * The fixture wires a ResourceManager to labels, a bar, win amounts and highlights, and the tests
 * then change the player or call the manager and read the widgets back. Time passes only through
 * frame, runFrames and advance, so a count or fade is seen part way by stopping the clock there.
 * The side bet shine, the bet entries and the hand layout are built inside their own tests.
 */
#include <gtest/gtest.h>

#include "app/NotificationCenter.h"
#include "engine/core/Engine.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/Slider.h"
#include "engine/toolkit/Sprite.h"
#include "engine/tween/TweenAlpha.h"
#include "storage/Player.h"
#include "table/BetInfo.h"
#include "table/HandLayout.h"
#include "table/ResourceManager.h"
#include "table/SideBetShine.h"
#include "ui/TickUpLabel.h"

namespace {

// Adds a named child that carries only a label. The parent owns the child, so the returned
// reference is good only while the parent lives.
engine::ui::Label& labelOn(engine::GameObject* parent, const std::string& name) {
    return parent->createChild(name)->addComponent<engine::ui::Label>();
}

class TableDisplayTest : public ::testing::Test {
protected:
    // Wires by hand the fields these tests read. One frame runs at the end, so the components have
    // been through a first update before a test body begins.
    TableDisplayTest() {
        engine::GameObject* root = engine.createObject("Display");
        manager = &root->addComponent<ResourceManager>();
        manager->player = &player;
        engine::GameObject* counter = root->createChild("Credits");
        creditLabel = &counter->addComponent<engine::ui::Label>();
        // The counter sits on the same object as creditLabel, and the tests read its running value
        // through that label's text.
        manager->chipAmount = &counter->addComponent<TickUpLabel>();
        manager->expLevel = &labelOn(root, "Level");
        manager->expProgress = &labelOn(root, "Percent");
        manager->expBar = &root->createChild("Bar")->addComponent<engine::ui::ProgressBar>();
        manager->sideBetLabel = &labelOn(root, "SideBet");
        for (int spot = 0; spot < BET_CHOICES_NUMBER; ++spot) {
            engine::GameObject* win = root->createChild("Win" + std::to_string(spot));
            win->createChild("Amount")->addComponent<engine::ui::Label>();
            // Win amounts and lights start switched off, so a test that finds one active knows the
            // trigger did it.
            win->setActive(false);
            manager->winningEffects[static_cast<std::size_t>(spot)] = win;
            engine::GameObject* light = root->createChild("Light" + std::to_string(spot));
            light->addComponent<engine::ui::Sprite>();
            manager->winningHighlights[static_cast<std::size_t>(spot)] = &light->addComponent<engine::TweenAlpha>();
            light->setActive(false);
        }
        engine.frame();
    }

    engine::Engine engine;
    halvorn::storage::Player player;
    ResourceManager* manager = nullptr;
    engine::ui::Label* creditLabel = nullptr;
};

TEST_F(TableDisplayTest, CreditCounterTicksUpOnUpdatePlayerStats) {
    player.SetCredits(1'000);
    player.level = 7;
    manager->UpdateGuiDisplay();
    // A count over 100 or more takes two seconds, so 2.1 seconds carries the first one from zero
    // to 1,000 to its end.
    engine.advance(2.1);
    EXPECT_EQ(creditLabel->text(), "1,000");
    player.AddCredits(4'000);
    NotificationCenter::DefaultCenter().PostNotification(nullptr, "UpdatePlayerStats");
    engine.advance(1.0);
    // One second is half way through the climb from 1,000 to 5,000. The 1.1 seconds that follow
    // complete it with a little to spare.
    EXPECT_NE(creditLabel->text(), "5,000");
    engine.advance(1.1);
    EXPECT_EQ(creditLabel->text(), "5,000");
    EXPECT_EQ(manager->currentLevel, 7);
    EXPECT_EQ(manager->expLevel->text(), "7");

    // "UpdateGuiDisplay" reaches the manager once it has been asked for.
    ASSERT_EQ(ResourceManager::Instance(), manager);
    // 5,000 less 4,500 leaves 500. A lower amount is shown without counting down, which is why a
    // single frame is enough here.
    player.AddCredits(-4'500);
    NotificationCenter::DefaultCenter().PostNotification(nullptr, "UpdateGuiDisplay");
    engine.frame();
    EXPECT_EQ(creditLabel->text(), "500");
}

TEST_F(TableDisplayTest, ExperienceBarAcrossALevelUp) {
    // The arguments are the old experience and its goal, then the new experience and its goal.
    // 1,234 of 5,000 is 0.2468, shown as 24.68%.
    manager->SetExpBar(1'000, 5'000, 1'234, 5'000, false);
    engine.advance(1.1);
    EXPECT_EQ(manager->expProgress->text(), "24.68%");
    EXPECT_NEAR(manager->expBar->value(), 0.2468f, 1e-5);

    std::vector<std::string> texts;
    // The bar goes from 4,500 of 5,000, which is 90%, up to full, and then on to 300 of 6,000 in
    // the next level, which is 5%. hasLeveled stays true until that run is over.
    manager->SetExpBar(4'500, 5'000, 300, 6'000, true);
    EXPECT_TRUE(manager->hasLeveled());
    // The full bar is only passed through, so the text is collected frame by frame; a look at the
    // end would see just 5.00%. At 60 frames a second, 150 frames are 2.5 seconds.
    for (int i = 0; i < 150; ++i) {
        engine.frame();
        texts.push_back(manager->expProgress->text());
    }
    EXPECT_NE(std::find(texts.begin(), texts.end(), "100.00%"), texts.end());
    EXPECT_EQ(texts.back(), "5.00%");
    EXPECT_NEAR(manager->expBar->value(), 0.05f, 1e-5);
    EXPECT_FALSE(manager->hasLeveled());
}

TEST_F(TableDisplayTest, WinAmountShowsForTwoSecondsAndHighlightsLight) {
    manager->triggerBetWinnings(PLAYER_PAIR_HAND, 5'000);
    engine::GameObject* win = manager->winningEffects[PLAYER_PAIR_HAND].get();
    EXPECT_TRUE(win->activeSelf());
    EXPECT_EQ(win->getComponentInChildren<engine::ui::Label>()->text(), "+5,000");
    // The two looks fall at 1.9 and 2.1 seconds, on either side of the two-second limit.
    engine.advance(1.9);
    EXPECT_TRUE(win->activeSelf());
    engine.advance(0.2);
    EXPECT_FALSE(win->activeSelf());

    manager->triggerHighlight(BANKER_HAND);
    EXPECT_TRUE(manager->winningHighlights[BANKER_HAND]->gameObject().activeSelf());
    EXPECT_TRUE(manager->winningHighlights[BANKER_HAND]->isPlaying());
    manager->disableAllHighlights();
    EXPECT_FALSE(manager->winningHighlights[BANKER_HAND]->gameObject().activeSelf());
}

TEST_F(TableDisplayTest, SideBetLabelShinesUntilAStakeIsChosen) {
    manager->SetSideBetMainLabel(0);
    EXPECT_EQ(manager->sideBetLabel->text(), "none");  // the key itself without tables
    engine::GameObject* button = engine.createObject("SideBetButton");
    engine::GameObject* shineObject = button->createChild("Shine");
    auto& shineTween = shineObject->addComponent<engine::TweenAlpha>();
    auto& shine = button->addComponent<SideBetShine>();
    shine.buttonShine = shineObject;
    // The shine is joined to the manager only through this label, so frames have to run after a
    // change of text before the shine is checked.
    shine.sideBetAmount = manager->sideBetLabel;
    engine.runFrames(16);
    EXPECT_TRUE(shine.isShining());
    EXPECT_TRUE(shineTween.isPlaying());
    manager->SetSideBetMainLabel(2'000);
    EXPECT_EQ(manager->sideBetLabel->text(), "2,000");
    engine.runFrames(15);
    EXPECT_FALSE(shine.isShining());
    EXPECT_FALSE(shineTween.isPlaying());
}

TEST_F(TableDisplayTest, FlyoutEntriesLockAndGrey) {
    engine::GameObject* entry = engine.createObject("Entry");
    auto& info = entry->addComponent<BetInfo>();
    info.betLabel = &labelOn(entry, "Label");
    info.levelLock = entry->createChild("Lock");
    info.lockBg = entry->createChild("LockBg");
    info.betAmount = 5'000;
    info.isLocked = true;
    info.Refresh();
    EXPECT_TRUE(info.levelLock->activeSelf());
    // A locked entry is dimmed to 0.3 but still shows its amount. Greying out below is separate
    // from the lock and dims to 0.5.
    EXPECT_FLOAT_EQ(info.betLabel->alpha(), 0.3f);
    EXPECT_EQ(info.betLabel->text(), "5,000");
    info.isLocked = false;
    // An amount of zero is shown as the word for no bet, not as a number.
    info.betAmount = 0;
    info.Refresh();
    EXPECT_FALSE(info.levelLock->activeSelf());
    EXPECT_EQ(info.betLabel->text(), "none");
    info.GreyOut(true);
    EXPECT_TRUE(info.lockBg->activeSelf());
    EXPECT_FLOAT_EQ(info.betLabel->alpha(), 0.5f);
}

TEST_F(TableDisplayTest, HandLayoutPlacesCardsAndShowsBadges) {
    engine::GameObject* handObject = engine.createObject("PlayerHand");
    auto& hand = handObject->addComponent<HandLayout>();
    hand.sayBox = handObject->createChild("SayBox");
    hand.winLose = &labelOn(hand.sayBox.get(), "Text");
    hand.greenBG = handObject->createChild("Green");
    hand.redBG = handObject->createChild("Red");
    hand.blueBG = handObject->createChild("Blue");
    hand.yellowBG = handObject->createChild("Yellow");
    hand.handScore = &labelOn(handObject, "Score");
    engine.frame();
    // The badge box was created active, so the layout itself has hidden it by the end of the first
    // frame.
    EXPECT_FALSE(hand.sayBox->activeSelf());

    for (int i = 0; i < 3; ++i) {
        engine::GameObject* card = handObject->createChild("Card");
        card->addComponent<engine::ui::Sprite>().setDepth(5);
        card->createChild("Face")->addComponent<engine::ui::Sprite>().setDepth(6);
        hand.AddToHand(card);
    }
    ASSERT_EQ(hand.handCards.size(), 3u);
    // The third card has index 2, which works out at 20 units to the right and 20 nearer in z for
    // each card before it.
    EXPECT_EQ(hand.handCards[2]->transform().localPosition(), (engine::Vec3{40, 0, -40}));
    // The card's sprite goes from depth 5 to 13 and its face from 6 to 14. Both rise by the same
    // 8, so the face stays in front of its own card.
    EXPECT_EQ(hand.handCards[2]->getComponent<engine::ui::Sprite>()->depth(), 5 + 2 * 4);
    EXPECT_EQ(hand.handCards[2]->findChild("Face")->getComponent<engine::ui::Sprite>()->depth(), 6 + 2 * 4);

    struct Case {
        void (HandLayout::*call)();
        const char* text;
        bool green, red, blue, yellow;
    };
    // One hand goes through the cases in turn, so each call must also switch off the backgrounds
    // left by the one before. That is why all four are checked, not only the lit ones.
    for (const Case& c : {Case{&HandLayout::ShowWin, "WIN", true, false, false, false},
                          Case{&HandLayout::ShowLose, "LOSE", false, true, false, false},
                          Case{&HandLayout::ShowPush, "TIE", false, false, false, true},
                          Case{&HandLayout::ShowBust, "BUST", false, true, true, false},
                          Case{&HandLayout::ShowNeutral, "", false, false, true, false}}) {
        (hand.*c.call)();
        EXPECT_EQ(hand.winLose->text(), c.text);
        EXPECT_TRUE(hand.sayBox->activeSelf());
        EXPECT_EQ(hand.greenBG->activeSelf(), c.green) << c.text;
        EXPECT_EQ(hand.redBG->activeSelf(), c.red) << c.text;
        EXPECT_EQ(hand.blueBG->activeSelf(), c.blue) << c.text;
        EXPECT_EQ(hand.yellowBG->activeSelf(), c.yellow) << c.text;
    }
    hand.SetHandScore(7);
    EXPECT_EQ(hand.handScore->text(), "7");
    hand.ClearHand();
    // The list and the card objects are checked after a frame, which gives the destroyed objects
    // time to leave. The three cards share one name, so a null result means that none is left.
    engine.frame();
    EXPECT_TRUE(hand.handCards.empty());
    EXPECT_FALSE(hand.sayBox->activeSelf());
    EXPECT_EQ(handObject->findChild("Card"), nullptr);
}

}  // namespace
