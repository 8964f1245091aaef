/*
 * Runs the windows that follow a level-up on a small scene and checks what they pay and when.
 * Rewards go through a debt: a test first records on the account what a level-up owes, then shows
 * the window, and collecting or closing it moves that amount to the player's credits. Paying
 * therefore depends on the debt and not on how often a window is clicked or shown. The coin stacks
 * and the rank-up counter are tested for their timing, sounds and single completion signals. Time
 * passes only through engine.frame() and engine.advance(), so the order of those calls matters.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "base/Log.h"
#include "engine/core/DataPaths.h"
#include "engine/core/Engine.h"
#include "engine/toolkit/Button.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/Sprite.h"
#include "rules/Economy.h"
#include "progression/Level5Gift.h"
#include "progression/LevelUpRewardCluster.h"
#include "progression/LevelupPopup.h"
#include "progression/RankUpEffect.h"
#include "storage/Account.h"
#include "storage/Player.h"
#include "table/GeneralCoinStack.h"
#include "table/GeneralCoinStackManager.h"
#include "ui/CountUpLabel.h"
#include "storage/GameSession.h"

namespace {

class LevelUpPopupsTest : public ::testing::Test {
protected:
    LevelUpPopupsTest() {
        // The process id in the name keeps test processes running at the same time out of each
        // other's data folder.
        folder = std::filesystem::temp_directory_path() / ("levelup-" + std::to_string(::getpid()));
        previous = engine::DataPaths::persistentDataPathOverride();
        engine::DataPaths::setPersistentDataPath(folder.string());
        player.SetCredits(1'000);
    }
    ~LevelUpPopupsTest() override {
        // The path override is shared by the whole process, so the earlier value is put back
        // before the folder is deleted; later tests would otherwise point at a folder that is
        // gone.
        engine::DataPaths::setPersistentDataPath(previous);
        std::filesystem::remove_all(folder);
    }

    // A level-up window as a scene would build it, hidden until queued.
    LevelupPopup& makePopup(bool withCoins) {
        engine::GameObject* window = engine.createObject("LevelUp");
        engine::GameObject* clusterObject = window->createChild("Rewards");
        auto& cluster = clusterObject->addComponent<LevelUpRewardCluster>();
        engine::GameObject* amount = clusterObject->createChild("Amount");
        amount->addComponent<engine::ui::Label>();
        cluster.rewardLabel = &amount->addComponent<CountUpLabel>();
        // Coins are optional. Without them the cluster's coinStackManager stays unset, a case the
        // popup has to pay out in as well.
        if (withCoins) {
            engine::GameObject* coins = clusterObject->createChild("Coins");
            auto& manager = coins->addComponent<GeneralCoinStackManager>();
            for (int i = 0; i < 3; ++i) {
                auto& stack = coins->createChild("Stack" + std::to_string(i))->addComponent<GeneralCoinStack>();
                stack.numberOfCoins = 4;
                manager.coinStacks.push_back(&stack);
            }
            cluster.coinStackManager = &manager;
        }
        engine::GameObject* button = window->createChild("Collect");
        button->addComponent<engine::ui::Sprite>();
        auto& popup = window->addComponent<LevelupPopup>();
        popup.player = &player;
        popup.rewardCluster = &cluster;
        popup.collectButton = &button->addComponent<engine::ui::Button>();
        window->setActive(false);
        engine.frame();
        return popup;
    }

    std::filesystem::path folder;
    std::string previous;
    engine::Engine engine;
    halvorn::storage::Player player;
};

TEST_F(LevelUpPopupsTest, TheRewardOfLevelTenIsPaidOnceOnCollect) {
    halvorn::storage::GameSession::current().economy().setLevel(10);
    ASSERT_EQ(halvorn::storage::GameSession::current().economy().levelCreditBonus, 400);
    player.level = 10;
    // Run with and without coin stacks on the same player, so the credits go back to 1,000 and the
    // 400 is owed anew in each turn.
    for (bool withCoins : {true, false}) {
        player.SetCredits(1'000);
        halvorn::storage::Account(player).oweLevelReward(400);  // as the level-up owes it
        LevelupPopup& popup = makePopup(withCoins);
        popup.gameObject().setActive(true);
        // The rewards appear a little after the window opens, so the cluster is checked only after
        // 0.6 s; the 2.5 s further on leave its label time to count up.
        engine.advance(0.6);
        auto* cluster = popup.rewardCluster.get();
        ASSERT_TRUE(cluster->gameObject().activeSelf());
        EXPECT_EQ(cluster->currentReward, 400);
        engine.advance(2.5);
        EXPECT_EQ(cluster->rewardLabel->textFor(400), "400.00");

        base::LogCapture log;
        // Three attempts to collect, two by button and one direct, against a single debt of 400:
        // the credits must go from 1,000 to 1,400 and no further.
        popup.collectButton->click();
        popup.collectButton->click();
        popup.Collect();
        EXPECT_EQ(player.credits(), 1'400) << withCoins;
        // Doubles as a check on repeated work: three attempts without coins may log this only
        // once, so the later two must stop before reaching the coins.
        EXPECT_EQ(log.count("coinStackManager is null. Please check if this is intentional as not all levelup "
                            "windows have coinstacks."),
                  withCoins ? 0u : 1u);
        EXPECT_FALSE(popup.collectButton->isEnabled());
        engine.advance(3.5);
        EXPECT_FALSE(popup.gameObject().activeSelf() && withCoins == false);
        EXPECT_EQ(player.credits(), 1'400);
    }
}

TEST_F(LevelUpPopupsTest, ReopeningThePopupPaysTheNextLevelAgain) {
    halvorn::storage::GameSession::current().economy().setLevel(3);
    halvorn::storage::Account account(player);
    account.oweLevelReward(LevelTable::creditBonusForLevel(3));
    LevelupPopup& popup = makePopup(false);
    popup.gameObject().setActive(true);
    engine.advance(0.6);
    popup.Collect();
    engine.frame();
    // Kept so that the second payment is measured on its own, whatever the first reward came to.
    const base::Decimal afterFirst = player.credits();
    EXPECT_EQ(afterFirst, 1'000 + LevelTable::creditBonusForLevel(3));
    halvorn::storage::GameSession::current().economy().setLevel(4);
    // The same popup object is used again. It has collected once already, so showing it must make
    // it ready to collect the new debt.
    account.oweLevelReward(LevelTable::creditBonusForLevel(4));
    popup.gameObject().setActive(true);
    engine.advance(0.6);
    popup.Collect();
    EXPECT_EQ(player.credits(), afterFirst + LevelTable::creditBonusForLevel(4));
}

TEST_F(LevelUpPopupsTest, TheLevelFiveGiftPaysOnEveryClosing) {
    engine::GameObject* window = engine.createObject("Level5Gift");
    auto& gift = window->addComponent<Level5Gift>();
    gift.player = &player;
    gift.giftAmount = 2'500;
    // The steps below are cut around this length: 1.4 s is just short of 1.5 s and must pay
    // nothing, 0.2 s more brings it to 1.6 s, when the window has closed itself and paid 1,000 +
    // 2,500 = 3,500.
    gift.animationDuration = 1.5;
    halvorn::storage::Account account(player);
    account.oweLevelGift(2'500);  // as reaching level 5 owes it
    window->setActive(false);  // put away by the scene: never seen, not paid
    engine.frame();
    EXPECT_EQ(player.credits(), 1'000);

    window->setActive(true);
    engine.advance(1.4);
    EXPECT_EQ(player.credits(), 1'000);
    engine.advance(0.2);
    EXPECT_FALSE(window->activeSelf());
    EXPECT_EQ(player.credits(), 3'500);

    account.oweLevelGift(2'500);
    // Here the window is closed by hand after one frame, long before its animation ends. The gift
    // is paid within the closing call itself, as no frame runs before the credits are read.
    window->setActive(true);
    engine.frame();
    window->setActive(false);
    EXPECT_EQ(player.credits(), 6'000);

    // Shown again with nothing owed (no second level 5): nothing paid.
    window->setActive(true);
    engine.frame();
    window->setActive(false);
    EXPECT_EQ(player.credits(), 6'000);
}

TEST_F(LevelUpPopupsTest, CoinStacksFallThenFlyAndRefreshTheCreditsOnce) {
    // The count grows with the amount and shrinks for later stacks: 3,500 gives the first of three
    // stacks 28 coins and the third 9, while 400 still gives the first one 5.
    EXPECT_EQ(GeneralCoinStackManager::coinsForStack(400, 0, 3, 25, 5), 5);
    EXPECT_EQ(GeneralCoinStackManager::coinsForStack(3'500, 0, 3, 25, 5), 28);
    EXPECT_EQ(GeneralCoinStackManager::coinsForStack(3'500, 2, 3, 25, 5), 9);

    // Nothing below hands this object to the manager; its name is the only link, so it must be
    // kept as it is.
    engine::GameObject* target = engine.createObject("CoinDestinationParticle");
    target->transform().setLocalPosition({500, 500, 0});
    engine::GameObject* coins = engine.createObject("Coins");
    auto& manager = coins->addComponent<GeneralCoinStackManager>();
    std::vector<GeneralCoinStack*> stacks;
    for (int i = 0; i < 2; ++i) {
        auto& stack = coins->createChild("Stack" + std::to_string(i))->addComponent<GeneralCoinStack>();
        manager.coinStacks.push_back(&stack);
        stacks.push_back(&stack);
    }
    manager.PlayStackAnimation(1'500);
    EXPECT_EQ(stacks[0]->coins.size(), static_cast<std::size_t>(GeneralCoinStackManager::coinsForStack(1'500, 0, 2, 25, 5)));
    EXPECT_FALSE(stacks[0]->isReady());
    // The coins have landed by 1.2 s. Two stacks fall together, but the landing sound is played
    // once, not once for each stack.
    engine.advance(1.2);
    EXPECT_TRUE(stacks[0]->isReady());
    EXPECT_EQ(engine.sounds().playCount("largeChipStack"), 1);
    // 1.2 + 0.3 = 1.5 s, just past the automatic cash-out; the stack had to be ready before it.
    engine.advance(0.3);  // the automatic cash-out at 1.35 s
    EXPECT_TRUE(stacks[0]->isCashingOut());
    engine.advance(2.0);
    // Both stacks cash out, yet the manager reports it once, which keeps the credits from being
    // refreshed for every stack.
    EXPECT_EQ(manager.cashOutsReported(), 1);
    EXPECT_EQ(engine.sounds().playCount("coinEnd"), 1);
    engine.frame();
    EXPECT_EQ(coins->findChild("Stack0")->childCount(), 0u);
}

TEST_F(LevelUpPopupsTest, RankUpCounterCountsDownWithStars) {
    engine::GameObject* popupObject = engine.createObject("RankUp");
    auto& rankUp = popupObject->addComponent<RankUpEffect>();
    rankUp.amountLabel = &popupObject->addComponent<engine::ui::Label>();
    int completes = 0;
    // The listener list is static and outlives this test, while the listener holds a reference to
    // a local counter. The list is cleared at the end so that no later rank-up calls into it.
    RankUpEffect::rankUpEffectComplete().push_back([&] { ++completes; });
    rankUp.SetAndUpdateLabel(250);
    EXPECT_EQ(rankUp.amountLabel->text(), "+250");
    rankUp.CountDown();
    // Long enough for the whole countdown from 250 to 0, after which the object hides itself and
    // signals completion exactly once.
    engine.advance(2.1);
    EXPECT_EQ(rankUp.amount(), 0);
    EXPECT_FALSE(popupObject->activeSelf());
    EXPECT_EQ(completes, 1);
    RankUpEffect::rankUpEffectComplete().clear();
}

}  // namespace
