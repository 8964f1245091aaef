// Every picture the scenes ask for is painted: each sprite of the loading scene and of the game
// scene, shown or hidden (a popup's pictures are there before it opens), names a sprite of the
// atlas it names, after a round has been dealt too (the cards then show their faces).
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "app/App.h"
#include "art/ProceduralArt.h"
#include "base/Log.h"
#include "base/Random.h"
#include "engine/core/Engine.h"
#include "engine/core/Preferences.h"
#include "engine/platform/sdl/FontLibrary.h"
#include "engine/toolkit/Sprite.h"
#include "scenes/GameScene.h"
#include "scenes/LoadingScene.h"
#include "scenes/Scenes.h"
#include "table/Baccarat.h"

namespace {

class SceneArtTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::FontLibrary fonts(engine::FontLibrary::defaultDirectory());
        for (const engine::Atlas& atlas : ProceduralArt::build(fonts)) {
            std::set<std::string>& names = painted_[atlas.name];
            names.insert(atlas.names.begin(), atlas.names.end());
        }
    }

    // "atlas/sprite" of every sprite in the scene that its atlas does not hold.
    std::set<std::string> unpainted() const {
        std::set<std::string> missing;
        for (const engine::ui::Sprite* sprite : engine.findObjectsOfType<engine::ui::Sprite>(true)) {
            if (sprite->spriteName().empty()) continue;
            auto atlas = painted_.find(sprite->atlasName());
            if (atlas == painted_.end() || atlas->second.count(sprite->spriteName()) == 0)
                missing.insert(sprite->atlasName() + "/" + sprite->spriteName() + " (" + sprite->gameObject().name() + ")");
        }
        return missing;
    }

    SceneArtTest() {
        base::Random::seedShared(11);
        registerScenes(engine);
    }

    engine::ScopedPrefs prefs;
    base::LogCapture log;
    engine::Engine engine;
    static std::map<std::string, std::set<std::string>> painted_;
};
std::map<std::string, std::set<std::string>> SceneArtTest::painted_;

TEST_F(SceneArtTest, TheLoadingSceneShowsOnlyPaintedSprites) {
    engine.sceneManager().loadScene(LoadingScene::INDEX);
    engine.runFrames(2);
    ASSERT_FALSE(engine.findObjectsOfType<engine::ui::Sprite>(true).empty());
    EXPECT_EQ(unpainted(), std::set<std::string>{});
}

TEST_F(SceneArtTest, TheGameSceneShowsOnlyPaintedSpritesBeforeAndAfterARound) {
    engine::Prefs::setInt(Baccarat::TUTORIAL_PREF, 1);
    engine.sceneManager().loadScene(GameScene::INDEX);
    engine.runFrames(2);
    EXPECT_EQ(unpainted(), std::set<std::string>{});

    Baccarat* table = engine.findObjectOfType<Baccarat>();
    ASSERT_NE(table, nullptr);
    for (int i = 0; i < 60 * 10 && table->isGameLocked(); ++i) engine.frame();
    ASSERT_NE(App::Player(), nullptr);
    App::Player()->SetCredits(1'000'000);
    table->betFlyoutSelected(0);
    table->betClicked(BET_CHOICE_BANKER);
    table->dealButtonPressed();
    for (int i = 0; i < 60 * 12 && table->roundsSettled() == 0; ++i) engine.frame();
    EXPECT_EQ(table->roundsSettled(), 1);
    EXPECT_EQ(unpainted(), std::set<std::string>{});
}

}  // namespace
