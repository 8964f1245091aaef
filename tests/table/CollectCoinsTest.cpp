// Credits a collect pays come in as coins: the credit counter holds until the
// first coin lands, then counts up; a round's refresh, the very first count and
// a collect while coins still fly count at once; the coins never move credits.
#include <gtest/gtest.h>

#include "app/NotificationCenter.h"
#include "engine/core/Engine.h"
#include "engine/toolkit/Label.h"
#include "storage/Player.h"
#include "table/GeneralCoinStack.h"
#include "table/GeneralCoinStackManager.h"
#include "table/ResourceManager.h"
#include "ui/TickUpLabel.h"

namespace {

// The player, the display and two coin stacks are wired by hand; the tests change credits directly
// and then post the notification that makes the display look at them.
class CollectCoinsTest : public ::testing::Test {
protected:
    CollectCoinsTest() {
        engine::GameObject* root = engine.createObject("Display");
        display = &root->addComponent<ResourceManager>();
        display->player = &player;
        engine::GameObject* counter = root->createChild("Credits");
        counter->addComponent<engine::ui::Label>();
        display->chipAmount = &counter->addComponent<TickUpLabel>();
        counter->createChild(GeneralCoinStack::DESTINATION_NAME)->transform().setLocalPosition({-500, 300, 0});
        coins = &root->createChild("CollectCoins")->addComponent<GeneralCoinStackManager>();
        for (int k = 0; k < 2; ++k)
            coins->coinStacks.push_back(
                &coins->gameObject().createChild("Stack" + std::to_string(k))->addComponent<GeneralCoinStack>());
        display->collectCoins = coins;
        // The components get a frame before the credits are set, so each test's opening
        // collected() makes the first count, at 1,000.
        engine.frame();
        player.SetCredits(1'000);
    }

    // Reads the value the counter is heading for, not the digits it shows, so a check needn't wait
    // for the counting to finish.
    base::Decimal counted() const { return display->chipAmount->targetValue; }
    static void collected() { NotificationCenter::DefaultCenter().PostNotification(nullptr, "UpdatePlayerStats"); }

    engine::Engine engine;
    halvorn::storage::Player player;
    ResourceManager* display = nullptr;
    GeneralCoinStackManager* coins = nullptr;
};

TEST_F(CollectCoinsTest, ACollectsCreditsFlyInAsCoinsAndTheCounterCountsWhenTheyLand) {
    collected();
    EXPECT_FALSE(coins->isPlaying()) << "the first count is the player's credits, not a collect";
    EXPECT_EQ(counted(), base::Decimal(1'000));

    player.AddCredits(500);
    collected();
    EXPECT_TRUE(coins->isPlaying());
    EXPECT_EQ(counted(), base::Decimal(1'000)) << "the counter waits for the coins";
    // At 1 second coins are visible but none has landed. By 3 seconds the first has, with one
    // cash-out reported although there are two stacks, and by 5 seconds the flight is over.
    engine.advance(1.0);
    EXPECT_GT(coins->coinsShown(), 0);
    EXPECT_EQ(counted(), base::Decimal(1'000));
    engine.advance(2.0);
    EXPECT_EQ(coins->cashOutsReported(), 1);
    EXPECT_EQ(counted(), base::Decimal(1'500)) << "counted up as the first coin landed";
    engine.advance(2.0);
    EXPECT_FALSE(coins->isPlaying());
    EXPECT_EQ(player.credits(), base::Decimal(1'500)) << "the coins move no credits";
}

TEST_F(CollectCoinsTest, WhatIsNoCollectCountsAtOnce) {
    collected();
    struct Case {
        const char* name;
        bool roundRefresh;  // a round's returns refresh the counter directly
        bool inFlight;      // a collect while the last one's coins fly
    };
    // Both cases run on one fixture, so credits carry over. The first goes from 1,000 to 1,300.
    // The second adds 200, which sends coins off, then 300 while they fly, and the counter must go
    // straight to 1,800 without waiting.
    for (const Case& c : {Case{"a round's returns", true, false}, Case{"a second collect in flight", false, true}}) {
        SCOPED_TRACE(c.name);
        if (c.inFlight) {
            player.AddCredits(200);
            collected();
            ASSERT_TRUE(coins->isPlaying());
        }
        player.AddCredits(300);
        if (c.roundRefresh) display->UpdateGuiDisplay();
        else collected();
        EXPECT_EQ(counted(), player.credits());
        // Long enough for coins in flight to finish: their landing must leave the count as it is,
        // and the next case must start with none flying.
        engine.advance(5.0);
        EXPECT_FALSE(coins->isPlaying());
        EXPECT_EQ(counted(), player.credits());
    }
}

}  // namespace
