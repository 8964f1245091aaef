// The feature locker in a small scene: creepers that show and hide their
// objects, announcements queued once through the window manager, the launch
// from an announcement, and the purchase-only entries.
#include "progression/FeatureLocker.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/DataPaths.h"
#include "engine/core/Engine.h"
#include "engine/toolkit/Button.h"
#include "engine/toolkit/Label.h"
#include "progression/FeatureCreeper.h"
#include "progression/FeaturePopUp.h"
#include "storage/Player.h"
#include "progression/EarnMoreBuyMoreManager.h"
#include "ui/WindowsManager.h"

namespace {

// The constructor registers the popup template under this name and hands the same name to the
// locker, so the two must stay equal for an announcement to be built.
constexpr const char* POPUP = "TestFeaturePopUp";

// Makes one entry of the locker's list. The defaults describe the plain case: announced when its
// level is reached, no way in from the announcement, no purchase needed. The name is taken by
// value and moved into the entry.
LockedFeature entry(std::string name, int level, bool popup = true, bool launch = false, bool purchase = false) {
    LockedFeature f;
    f.featureName = std::move(name);
    f.unlockLevel = level;
    f.displaysPopUp = popup;
    f.launchOptions = launch;
    f.purchaseRequired = purchase;
    f.onTimeLine = true;
    return f;
}

class FeatureLockerTest : public ::testing::Test {
protected:
    FeatureLockerTest() {
        // Builds the smallest announcement the tests need: a popup with a title label. The
        // FeaturePopUp sits on the root object because queued() looks for it on the window object
        // itself, not on its children.
        engine.templates().registerTemplate(POPUP, [this](engine::GameObject* parent) {
            engine::GameObject* root = parent->createChild("Popup");
            auto& popup = root->addComponent<FeaturePopUp>();
            engine::GameObject* title = root->createChild("Title");
            popup.titleLabel = &title->addComponent<engine::ui::Label>();
            return root;
        });
        engine::GameObject* managers = engine.createObject("Managers");
        windows = &managers->addComponent<WindowsManager>();
        player.level = 1;
        engine::GameObject* object = engine.createObject("Locker");
        locker = &object->addComponent<FeatureLocker>();
        locker->player = &player;
        locker->popupTemplate = POPUP;
        locker->rootNode = managers;
        // One entry for each behaviour: announced at 3, announced with a way in at 4, silent at 4,
        // out of reach at 10, and purchase-only at 5. The tests rely on these levels, so moving
        // one changes what their level-ups must queue.
        locker->featureList = {entry("WATCH VIDEOS", 3), entry("HAPPY HOUR", 4, true, true), entry("QUIET", 4, false),
                               entry("LEADERBOARDS", 10), entry("HIGH ROLLER", 5, true, false, true)};
    }

    // With hidesInstead the object is the lock rather than the feature: shown while the feature is
    // closed and hidden once it opens. The fields are filled in before the next engine.frame(),
    // which is when the creeper starts.
    FeatureCreeper& creeper(const std::string& feature, bool hidesInstead = false) {
        engine::GameObject* object = engine.createObject(feature + " object");
        auto& c = object->addComponent<FeatureCreeper>();
        c.featureName = feature;
        c.hidesInstead = hidesInstead;
        return c;
    }

    // The level goes on the player first, since OnLevelUp takes no argument. Levels between the
    // old and the new one are not visited: a call with 4 at level 1 reports a single level-up.
    void levelUpTo(int level) {
        player.level = level;
        locker->OnLevelUp();
        engine.frame();
    }

    // The feature names in queue order. Windows whose object is gone or has no FeaturePopUp are
    // left out, so the tests also check the size of the window queue itself to catch an extra
    // window.
    std::vector<std::string> queued() const {
        std::vector<std::string> names;
        for (const auto& w : windows->queuedWindows())
            if (const engine::GameObject* o = w.windowObject.get())
                if (auto* popup = o->getComponent<FeaturePopUp>()) names.push_back(popup->featureName());
        return names;
    }

    // The engine holds the scene; windows and locker are plain pointers to components on its
    // objects and are valid only as long as it is.
    engine::Engine engine;
    halvorn::storage::Player player;
    WindowsManager* windows = nullptr;
    FeatureLocker* locker = nullptr;
};

TEST_F(FeatureLockerTest, CreepersShowTheirObjectsOnceTheFeatureOpens) {
    FeatureCreeper& videos = creeper("WATCH VIDEOS");
    FeatureCreeper& lock = creeper("WATCH VIDEOS", true);
    engine::GameObject* other = engine.createObject("Other");
    auto& unknown = other->addComponent<FeatureCreeper>();
    unknown.featureName = "NOT A FEATURE";
    other->setActive(false);  // as the scene left it
    // At level 1 the videos entry (level 3) is closed, so its two creepers must end in opposite
    // states, while the creeper without an entry has nothing to decide by.
    locker->OnDataReady();
    engine.frame();
    EXPECT_FALSE(videos.gameObject().activeSelf());
    EXPECT_TRUE(lock.gameObject().activeSelf());
    EXPECT_FALSE(other->activeSelf()) << "a creeper of no entry leaves its object as it was";
    EXPECT_EQ(other->getComponent<FeatureCreeper>(), nullptr) << "and removes itself";

    // One below the entry's level 3, so the change checked next is tied to reaching exactly 3.
    levelUpTo(2);
    EXPECT_FALSE(videos.gameObject().activeSelf());
    levelUpTo(3);
    EXPECT_TRUE(videos.gameObject().activeSelf());
    EXPECT_FALSE(lock.gameObject().activeSelf());
    EXPECT_TRUE(videos.alreadyUnlocked);
}

TEST_F(FeatureLockerTest, ReachingAnEntrysLevelQueuesItsAnnouncementOnce) {
    locker->OnDataReady();
    // Queue priority depends on the entry: this one has no way in and gets the ordinary popup
    // priority, while the launchable entry at level 4 gets its own.
    levelUpTo(3);
    EXPECT_EQ(queued(), std::vector<std::string>{"WATCH VIDEOS"});
    ASSERT_EQ(windows->queuedWindows().size(), 1u);
    EXPECT_EQ(windows->queuedWindows()[0].priorityIndex, FeatureLocker::POPUP_PRIORITY);
    levelUpTo(4);
    // The quiet entry and the purchase-only one announce nothing; the one with a way in comes at 130.
    ASSERT_EQ(windows->queuedWindows().size(), 2u);
    EXPECT_EQ(queued(), (std::vector<std::string>{"WATCH VIDEOS", "HAPPY HOUR"}));
    EXPECT_EQ(windows->queuedWindows()[1].priorityIndex, FeatureLocker::LAUNCH_POPUP_PRIORITY);
    // Level 5 is that of the purchase-only entry and level 6 has no entry, so the two
    // announcements already queued must stay the only ones.
    levelUpTo(5);
    levelUpTo(6);
    EXPECT_EQ(windows->queuedWindows().size(), 2u) << "levels past an entry's announce nothing more";
}

TEST_F(FeatureLockerTest, APurchaseOnlyEntryIsAnnouncedAtTheFirstPurchaseOnly) {
    // Level 7 is past the purchase-only entry's level 5, so only the missing purchase can keep it
    // closed. It is also past levels 3 and 4, and the queue checked below shows that loading at
    // this level announces neither of those entries.
    player.level = 7;
    locker->OnDataReady();
    engine.frame();
    // The default level 1 would let a level 7 player in; the entry's purchase rule has to win over
    // it.
    EXPECT_FALSE(FeatureLocker::IsFeatureUnlocked("HIGH ROLLER", 1));
    FeatureCreeper& roller = creeper("HIGH ROLLER");
    // This creeper is made after OnDataReady, so it is told to check its state directly instead of
    // waiting for the locker.
    roller.Check(true);
    EXPECT_FALSE(roller.gameObject().activeSelf());

    // The purchase total must be on the player before the locker is told, as OnPurchaseCompleted
    // is given no amount. No frame follows, so both the announcement and the shown object must be
    // in place when the call returns.
    player.total_purchased = 4.99f;
    locker->OnPurchaseCompleted();
    EXPECT_EQ(queued(), std::vector<std::string>{"HIGH ROLLER"});
    EXPECT_TRUE(roller.gameObject().activeSelf());
    EXPECT_TRUE(FeatureLocker::IsFeatureUnlocked("HIGH ROLLER", 1));
    locker->OnPurchaseCompleted();
    EXPECT_EQ(queued().size(), 1u) << "a second purchase announces nothing";
}

TEST_F(FeatureLockerTest, UnlockQuestionsUseTheEntryOrTheDefaultLevel) {
    // Only the locker's own copy of the level is set; player.level stays 1. The answers below
    // therefore have to come from playerLevel.
    locker->playerLevel = 3;
    EXPECT_TRUE(FeatureLocker::IsFeatureUnlocked("WATCH VIDEOS", 99)) << "the entry's level replaces the default";
    // The other direction: the default 1 would allow it, but the entry asks for 10 and the level
    // is 3.
    EXPECT_FALSE(FeatureLocker::IsFeatureUnlocked("LEADERBOARDS", 1));
    // Without an entry the default decides, and reaching it is enough: 3 against 3 is open, 3
    // against 4 is closed.
    EXPECT_TRUE(FeatureLocker::IsFeatureUnlocked("NO ENTRY", 3));
    EXPECT_FALSE(FeatureLocker::IsFeatureUnlocked("NO ENTRY", 4));
}

TEST_F(FeatureLockerTest, TheAnnouncementsButtonOpensItsFeature) {
    FeatureCreeper& events = creeper("HAPPY HOUR");
    // The button has to be on the object before the creeper's first frame, because the creeper
    // looks for it when it starts.
    auto& button = events.gameObject().addComponent<engine::ui::Button>();
    int opened = 0;
    button.onClick.push_back([&opened] { ++opened; });
    engine.frame();  // the creeper starts: finds its button and sets itself up
    locker->OnDataReady();
    levelUpTo(4);
    EXPECT_TRUE(events.gameObject().activeSelf());
    // Going from 1 straight to 4 passes the videos entry's level 3 without stopping there, and
    // still a single announcement is shown, the one for HAPPY HOUR.
    ASSERT_EQ(locker->shownPopups().size(), 1u);
    FeaturePopUp* popup = locker->shownPopups()[0].get();
    ASSERT_NE(popup, nullptr);
    popup->LaunchFeature();
    EXPECT_EQ(opened, 1) << "the open feature's creeper pressed its button";
    // The pending launch is cleared once a creeper has answered it; left set, it could press the
    // button a second time.
    EXPECT_TRUE(FeatureLocker::featureToLaunch().empty());
    engine.frame();
    engine.frame();
    EXPECT_TRUE(windows->queuedWindows().empty()) << "the announcement is gone";
}

}  // namespace

TEST_F(FeatureLockerTest, TheEarnMoreButtonOpensAtTheLockersWatchVideosLevel) {
    struct Case {
        int entryLevel;  // 0: the locker has no such entry
        int playerLevel;
        bool unlocked;
    };
    // Each entry level is tried one below and exactly at it: 6 with players 5 and 6, 3 with
    // players 2 and 3. Without an entry the button falls back to level 3, so players 2 and 3 mark
    // that limit too.
    const Case cases[] = {{6, 5, false}, {6, 6, true}, {3, 2, false}, {3, 3, true}, {0, 2, false}, {0, 3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "entry " << c.entryLevel << ", player " << c.playerLevel);
        // For the case without a videos entry the list still holds another feature, so the
        // fallback is tested against a missing name and not an empty list.
        locker->featureList = c.entryLevel ? std::vector<LockedFeature>{entry("WATCH VIDEOS", c.entryLevel)}
                                           : std::vector<LockedFeature>{entry("HAPPY HOUR", 4)};
        EXPECT_EQ(EarnMoreBuyMoreManager::watchVideosUnlocked(c.playerLevel), c.unlocked);
    }
}
