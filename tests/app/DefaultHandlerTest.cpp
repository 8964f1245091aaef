// The reward handlers' base: credits and keys granted and saved, other kinds
// ignored, packages looked up in the catalogue.
#include <gtest/gtest.h>

#include "app/App.h"
#include "app/BaccaratApp.h"
#include "app/DefaultHandler.h"
#include "engine/core/Engine.h"
#include "engine/core/Preferences.h"
#include "storage/Player.h"
#include "storage/PlayerProperties.h"

namespace {

struct DefaultHandlerTest : ::testing::Test {
    engine::ScopedPrefs prefs;
    engine::Engine engine;
    halvorn::storage::Player record;
    ApplicationConfig config{"Baccarat", "Baccarat", ""};

    // A scene with the host alone: the handler needs nothing else of the game.
    DefaultHandlerTest() {
        // The host gets the fixture's own record, which is why App::Player() can later be compared
        // with what the handler returns.
        engine.sceneManager().registerScene(0, "Game", [this](engine::Scene& scene) {
            scene.createObject("App")->addComponent<BaccaratApp>(&record, &config);
        });
        engine.sceneManager().loadScene(0);
        // The host needs these frames to come up first; the handler is created afterwards and
        // finds the player through it.
        engine.runFrames(2);
        handler = &engine.createObject("Handler")->addComponent<DefaultHandler>();
    }

    DefaultHandler* handler = nullptr;
};

TEST_F(DefaultHandlerTest, GrantsCreditsAndKeysAndNothingElse) {
    halvorn::storage::Player* player = handler->Player();
    ASSERT_NE(player, nullptr);
    ASSERT_EQ(player, App::Player());
    // Copies taken before any grant, so the checks below compare differences and do not depend on
    // what a new player starts with.
    const base::Decimal credits = player->credits();
    const int keys = player->Properties()->keys;

    // An amount as large as 500 would show at once if one of these kinds fell through to the
    // credits or keys.
    for (Consumable other : {Consumable::powerups, Consumable::coupons, Consumable::chest})
        handler->RewardPlayer(other, base::Decimal(500));
    EXPECT_EQ(player->credits(), credits);
    EXPECT_EQ(player->Properties()->keys, keys);

    handler->RewardPlayer(Consumable::credits, base::Decimal(500));
    handler->RewardPlayer(Consumable::keys, base::Decimal(3));
    EXPECT_EQ(player->credits(), credits + base::Decimal(500));
    EXPECT_EQ(player->Properties()->keys, keys + 3);

    // Saved with the grant: a restart reads them back.
    prefs.reopen();
    // A separate player that shares no memory with record, so the credits it reports can only have
    // come from the saved preferences.
    halvorn::storage::Player reloaded;
    ASSERT_TRUE(reloaded.Initialize());
    EXPECT_EQ(reloaded.credits(), credits + base::Decimal(500));
}

TEST_F(DefaultHandlerTest, LooksPackagesUpInTheCatalogue) {
    const auto package = DefaultHandler::GetPackage("baccarat_credits3");
    // Stops the test here when the id is unknown, because the next line dereferences the optional.
    ASSERT_TRUE(package.has_value());
    // The total is asked for one kind of item in the package, here its credits.
    EXPECT_EQ(DefaultHandler::GetTotalAmountByPackage(*package, DefaultHandler::CREDITS), 8000);
    EXPECT_FALSE(DefaultHandler::GetPackage("no_such_package").has_value());
}

}  // namespace
