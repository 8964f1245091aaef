// The granted-items windows put the groups with an amount in the first free
// slots, in group order, and only the plain window credits the player.
#include "progression/ItemsGrantedWindow.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "engine/core/DataPaths.h"
#include "engine/core/Engine.h"
#include "engine/core/Preferences.h"
#include "engine/toolkit/Label.h"
#include "storage/Player.h"

namespace {

// Gives each test its own preferences folder and a builder for either kind of window. The folder
// is declared before the engine, so its path outlives the engine on the way down.
class ItemsGrantedTest : public ::testing::Test {
protected:
    // The process id in the name keeps test processes that run at the same time out of each
    // other's files.
    ItemsGrantedTest() : folder(std::filesystem::temp_directory_path() / ("granted-" + std::to_string(::getpid()))) {
        engine::DataPaths::setPersistentDataPath(folder.string());
        engine::Prefs::open(folder / engine::Preferences::FILE_NAME);
    }
    ~ItemsGrantedTest() override {
        // The store is closed before its folder is deleted, so no open store is left pointing at a
        // removed path.
        engine::Prefs::close();
        std::filesystem::remove_all(folder);
    }

    // A group object holding its label.
    engine::ui::Label* group(engine::GameObject* window, const std::string& name) {
        // The label sits one level below its group, for example "Credits" under "CreditsGroup".
        // The tests rely on this when they read visibility and position from the label's parent.
        engine::GameObject* g = window->createChild(name + "Group");
        return &g->createChild(name)->addComponent<engine::ui::Label>();
    }

    // Serves both window types, so it fills in just the members they share. ClubsLabel is left
    // out, and the test that needs a club group adds it.
    template <class T>
    T& window() {
        engine::GameObject* object = engine.createObject("Window");
        auto& w = object->addComponent<T>();
        w.CreditsLabel = group(object, "Credits");
        w.KeysLabel = group(object, "Keys");
        w.EggsLabel = group(object, "Eggs");
        w.PowerupsLabel = group(object, "Powerups");
        w.VipNotification = object->createChild("Vip");
        w.FreeEggNotification = object->createChild("Egg");
        // Slots lie 100 apart, so slot n is at x = 100 * n and a position can be checked from the
        // slot number alone.
        w.GroupPositions = {{0, 0}, {100, 0}, {200, 0}, {300, 0}, {400, 0}};
        return w;
    }

    std::filesystem::path folder;
    engine::Engine engine;
};

TEST_F(ItemsGrantedTest, ShownGroupsTakeTheFirstFreeSlotsInGroupOrder) {
    struct Case {
        const char* what;
        long long credits, keys, eggs, powerups, clubs;
        bool vip;
        // An entry is the slot a group took, or -1 when the group is hidden.
        std::vector<int> slots;  // credits, keys, eggs, powerups, clubs
        bool vipShown;
    };
    // Hidden groups leave no gap: with 2 powerups and 40 club points, powerups take slot 0 and
    // clubs slot 1. The third case asks for the VIP bonus with nothing but club points, and the
    // badge stays off.
    const std::vector<Case> cases = {
        {"500 credits and 3 keys", 500, 3, 0, 0, 0, false, {0, 1, -1, -1, -1}, false},
        {"the same with the VIP bonus", 500, 3, 0, 0, 0, true, {0, 1, -1, -1, -1}, true},
        {"only club points", 0, 0, 0, 0, 40, true, {-1, -1, -1, -1, 0}, false},
        {"powerups and club points", 0, 0, 0, 2, 40, false, {-1, -1, -1, 0, 1}, false},
        {"negative amounts are hidden", -5, 0, 1, 0, 0, false, {-1, -1, 0, -1, -1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& w = window<ItemsGrantedWithDescription>();
        w.ClubsLabel = group(&w.gameObject(), "Clubs");
        w.Fill("TITLE", c.credits, c.keys, c.eggs, c.powerups, c.clubs, c.vip, false, "details");
        EXPECT_EQ(w.slots(), c.slots);
        engine::ui::Label* labels[5] = {w.CreditsLabel.get(), w.KeysLabel.get(), w.EggsLabel.get(),
                                        w.PowerupsLabel.get(), w.ClubsLabel.get()};
        // The label array and the slots vector share one order, so index i means the same group in
        // both.
        for (int i = 0; i < 5; ++i) {
            engine::GameObject* g = labels[i]->gameObject().parent();
            EXPECT_EQ(g->activeSelf(), c.slots[i] >= 0) << i;
            if (c.slots[i] >= 0) {
                EXPECT_EQ(g->transform().localPosition().x, 100.0f * c.slots[i]) << i;
            }
        }
        EXPECT_EQ(w.VipNotification->activeSelf(), c.vipShown);
        // The builder sets no details label, so this also shows that Fill accepts a description
        // with nowhere to put it.
        EXPECT_EQ(w.DetailsLabel.get(), nullptr);
        EXPECT_TRUE(w.gameObject().activeSelf()) << "shown at once without a window manager";
        engine::GameObject::destroy(&w.gameObject());
        engine.frame();
    }
}

TEST_F(ItemsGrantedTest, OnlyThePlainWindowCreditsWhatItShowsAndItHasNoClubGroup) {
    halvorn::storage::Player player;
    player.SetCredits(1000);
    auto& plain = window<ItemsGrantedWindow>();
    plain.player = &player;
    // 1000 + 500 gives the 1500 below. The 40 club points are kept in ClubsAmount but get no slot,
    // as this window has no group for them.
    plain.Fill("Gift", 500, 0, 0, 0, 40, false, false);
    EXPECT_EQ(player.credits(), 1500);
    EXPECT_EQ(engine::Prefs::getString("player_credits"), "1500") << "saved as it is shown";
    EXPECT_EQ(plain.slots()[4], -1);
    EXPECT_EQ(plain.ClubsAmount, 40);
    auto& described = window<ItemsGrantedWithDescription>();
    described.Fill("Gift", 500, 0, 3, 0, 0, false, true, "");
    EXPECT_EQ(player.credits(), 1500) << "the window with a description only shows";
    EXPECT_TRUE(described.FreeEggNotification->activeSelf());
    // The same window is filled again with the egg flag still set but 0 eggs, so Fill has to
    // switch off the badge that the previous call switched on.
    described.Fill("Gift", 0, 0, 0, 0, 0, false, true, "");
    EXPECT_FALSE(described.FreeEggNotification->activeSelf()) << "no egg shown, no egg badge";
}

}  // namespace
