/*
 * Drives the popup queue, the popup directory and the tab pages through a real engine, one frame
 * at a time. Queue tests add inactive popups, step frames and read which popup the manager
 * displays; a popup closes when its object is deactivated, which the manager notices on a later
 * frame. Changing from one popup to the next therefore takes two frames, and the frame counts in
 * the tests depend on that. The directory and tab tests build their own small scenes without a
 * window manager.
 */
#include <gtest/gtest.h>

#include "base/Log.h"
#include "engine/core/Engine.h"
#include "engine/toolkit/Panel.h"
#include "ui/ConnectionlessPopupManager.h"
#include "ui/TabWindowManager.h"
#include "ui/WindowsManager.h"

namespace {

// Empty component types give the directory test something to search for by type alone.
class PopupA : public engine::Component {};
class PopupB : public engine::Component {};

// The engine must be declared before the manager, since members are initialised in order and the
// manager is created from the engine.
struct WindowsManagerTest : ::testing::Test {
    engine::Engine engine;
    WindowsManager& manager = engine.createObject("WindowsManager")->addComponent<WindowsManager>();

    // Popups start inactive so that a later active state proves the manager, or the test itself,
    // switched them on.
    engine::GameObject* popup(const std::string& name) {
        engine::GameObject* object = engine.createObject(name);
        object->setActive(false);
        return object;
    }
    // An empty string stands for no displayed popup, which lets tests compare names without a null
    // check.
    std::string shown() const {
        engine::GameObject* w = manager.displayedWindow();
        return w ? w->name() : "";
    }
    // Frames until something else shows (or nothing), at most `limit`.
    void closeShown() { manager.displayedWindow()->setActive(false); }
};

}  // namespace

TEST_F(WindowsManagerTest, UrgentPopupFirstAndTheNextTwoFramesAfterItCloses) {
    engine::GameObject* a = popup("A");
    engine::GameObject* b = popup("B");
    manager.AddToQueue(a);
    // Priority 1 puts B ahead of A, which was queued earlier but with the default priority.
    manager.AddToQueue(b, 1);
    EXPECT_EQ(shown(), "");  // queuing shows nothing by itself
    engine.frame();
    EXPECT_EQ(shown(), "B");
    EXPECT_TRUE(b->activeSelf());
    closeShown();
    // The first frame after the close only lets go of B; the second one shows A.
    engine.frame();
    EXPECT_EQ(shown(), "");
    engine.frame();
    EXPECT_EQ(shown(), "A");
}

TEST_F(WindowsManagerTest, EqualPrioritiesKeepQueueOrderAndAShownPopupIsNotInterrupted) {
    for (const char* name : {"A", "B", "C"}) manager.AddToQueue(popup(name));
    std::vector<std::string> order;
    engine.frame();
    order.push_back(shown());
    // Priority 0 moves Urgent ahead of B and C, but A is already displayed and keeps its place
    // until it closes.
    manager.AddToQueue(popup("Urgent"), 0);
    // Three changes at two frames each need six passes. The cap of twelve makes a stuck queue fail
    // the comparison instead of looping forever.
    for (int i = 0; i < 12 && order.size() < 4; ++i) {
        // On every other pass nothing is displayed, and closeShown needs a displayed popup to
        // dereference.
        if (manager.displayedWindow()) closeShown();
        engine.frame();
        if (!shown().empty() && shown() != order.back()) order.push_back(shown());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"A", "Urgent", "B", "C"}));
}

TEST_F(WindowsManagerTest, NegativePriorityBecomesZeroAndDuplicatesAreIgnored) {
    engine::GameObject* a = popup("A");
    manager.AddToQueue(a, -5);
    // The second request neither adds an entry nor replaces the priority, so the 0 made from -5
    // remains.
    manager.AddToQueue(a, 300);
    ASSERT_EQ(manager.queuedWindows().size(), 1u);
    EXPECT_EQ(manager.queuedWindows()[0].priorityIndex, 0);
    engine.frame();
    manager.AddToQueue(a);  // the displayed popup
    // A displayed popup keeps its entry in the queue, which is how a repeated request for it is
    // recognised as a duplicate.
    EXPECT_EQ(manager.queuedWindows().size(), 1u);
}

TEST_F(WindowsManagerTest, DestroyedShownPopupIsDroppedAndTheNextShows) {
    engine::GameObject* a = popup("A");
    manager.AddToQueue(a);
    manager.AddToQueue(popup("B"));
    engine.frame();
    // Queue entries hold weak references, so A's entry reads as null once the object is gone and
    // has to be dropped.
    engine::GameObject::destroy(a);
    engine.frame();
    engine.frame();
    EXPECT_EQ(shown(), "B");
    EXPECT_EQ(manager.queuedWindows().size(), 1u);
}

TEST_F(WindowsManagerTest, RemoveClosesTheShownPopupOrLeavesAQueuedOneAsItIs) {
    engine::GameObject* a = popup("A");
    engine::GameObject* b = popup("B");
    manager.AddToQueue(a);
    manager.AddToQueue(b);
    engine.frame();
    // B is switched on by hand while it is only queued, to show that removing its entry does not
    // touch its active state.
    b->setActive(true);
    manager.RemoveFromQueue(b);
    EXPECT_TRUE(b->activeSelf());
    manager.RemoveFromQueue(a);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_TRUE(manager.queuedWindows().empty());
    manager.RemoveFromQueue(a);  // not queued: nothing changes
}

TEST(ConnectionlessPopupManagerTest, FindsExactlyOnePopupOfAType) {
    engine::Engine engine;
    base::LogCapture log;
    engine::GameObject* directory = engine.createObject("Popups");
    auto& manager = directory->addComponent<ConnectionlessPopupManager>();
    engine::GameObject* a = directory->createChild("A");
    a->addComponent<PopupA>();
    // Being inactive must not hide A from the lookup, since popups normally wait in that state.
    a->setActive(false);
    directory->createChild("B1")->addComponent<PopupB>();
    directory->createChild("B2")->addComponent<PopupB>();

    EXPECT_EQ(manager.GetWindow<PopupA>(), a->getComponent<PopupA>());
    EXPECT_EQ(manager.GetWindow<PopupB>(), nullptr);
    EXPECT_TRUE(log.contains("Found 2 'PopupB's when searching. Add one as a child please."));
    // This scene has no window manager, so the popup is activated directly and the priority of 128
    // plays no part.
    manager.EnableWindow<PopupA>(128, false);
    EXPECT_TRUE(a->activeSelf());
}

TEST(TabWindowManagerTest, SelectingTheCurrentTabChangesNothing) {
    engine::Engine engine;
    engine::GameObject* root = engine.createObject("Tabs");
    auto& tabs = root->addComponent<TabWindowManager>();
    for (int i = 0; i < 3; ++i) tabs.tabWindows.emplace_back(root->createChild("Page" + std::to_string(i)));
    engine.frame();  // start selects tab 0
    EXPECT_EQ(tabs.currentTab(), 0);
    tabs.TabSelected(2);
    EXPECT_FALSE(tabs.tabWindows[0]->activeSelf());
    // Page 0 is switched back on as a marker: if selecting tab 2 again did any work, it would hide
    // the page.
    tabs.tabWindows[0]->setActive(true);
    tabs.TabSelected(2);
    EXPECT_TRUE(tabs.tabWindows[0]->activeSelf());
    EXPECT_TRUE(tabs.tabWindows[2]->activeSelf());
}

// A popup opened from the one displayed is drawn whole above it, holds the queue
// while it shows, and gets its own depth back when it closes.
TEST_F(WindowsManagerTest, APopupShownAtOnceLiesAboveTheDisplayedOneAndHoldsTheQueue) {
    engine::GameObject* panel = popup("Panel");
    engine::GameObject* offer = popup("Offer");
    engine::GameObject* later = popup("Later");
    // Both panels start at the same depth, so any difference afterwards comes from showing the
    // offer at once.
    panel->addComponent<engine::ui::Panel>().setDepthOffset(4000);
    auto& offerDepth = offer->addComponent<engine::ui::Panel>();
    offerDepth.setDepthOffset(4000);
    manager.AddToQueue(panel);
    engine.frame();
    ASSERT_EQ(shown(), "Panel");

    manager.ShowAtOnce(offer);
    EXPECT_TRUE(offer->activeSelf());
    EXPECT_TRUE(panel->activeSelf()) << "the panel waits below";
    EXPECT_EQ(offerDepth.depthOffset(), 4000 + WindowsManager::AT_ONCE_DEPTH_STEP);
    EXPECT_EQ(manager.frontWindow(), offer);

    manager.AddToQueue(later, 0);
    engine.frame();
    // Two frames are enough for a normal change of popup, so Later would have appeared by now if
    // the queue were not held.
    engine.frame();
    EXPECT_EQ(shown(), "Panel") << "the queue waits for the popup shown at once";
    EXPECT_FALSE(later->activeSelf());

    offer->setActive(false);
    engine.frame();
    EXPECT_EQ(offerDepth.depthOffset(), 4000);
    EXPECT_EQ(manager.frontWindow(), panel);
    // The panel is displayed again and stays until it closes; then what waited shows.
    closeShown();
    engine.frame();
    engine.frame();
    EXPECT_EQ(shown(), "Later");
    EXPECT_EQ(manager.frontWindow(), later);
}
