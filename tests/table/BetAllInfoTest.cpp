// The bet-all button opens the confirmation, or the out-of-chips panel when
// nothing is left to stake, and nothing at all while it is locked.
#include "table/BetAllInfo.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Preferences.h"
#include "storage/Player.h"

namespace {

// Members are built in declaration order, so the engine comes before the objects it creates, and
// the constructor body can already wire the button to both panels and the player.
struct BetAllInfoTest : ::testing::Test {
    BetAllInfoTest() {
        confirm->setActive(false);
        outOfChips->setActive(false);
        info.betAllPanel = confirm;
        info.outOfChipsPanel = outOfChips;
        info.player = &player;
    }

    engine::Engine engine;
    engine::ScopedPrefs prefs;
    halvorn::storage::Player player;
    engine::GameObject* confirm = engine.createObject("BetAllPanel");
    engine::GameObject* outOfChips = engine.createObject("OutOfChips");
    BetAllInfo& info = engine.createObject("BetAllButton")->addComponent<BetAllInfo>();
};

// The lock is decided before the credits: locked, neither 1,234 nor 0 credits opens anything.
// Unlocked, 1,234 opens the confirmation and 0 the out-of-chips panel.
TEST_F(BetAllInfoTest, OpensThePanelThatFitsTheCreditsUnlessLocked) {
    struct Case {
        bool locked;
        int credits;
        bool confirmShown;
        bool outOfChipsShown;
    };
    for (const Case c : {Case{false, 1'234, true, false}, Case{false, 0, false, true}, Case{true, 1'234, false, false},
                         Case{true, 0, false, false}}) {
        // Both panels are hidden again for each case, so what is visible afterwards comes from
        // this one call.
        confirm->setActive(false);
        outOfChips->setActive(false);
        info.isLocked = c.locked;
        player.SetCredits(c.credits);
        info.OpenBetAllPanel();
        EXPECT_EQ(confirm->activeSelf(), c.confirmShown) << c.locked << " " << c.credits;
        EXPECT_EQ(outOfChips->activeSelf(), c.outOfChipsShown) << c.locked << " " << c.credits;
    }
}

}  // namespace
