// The game scene dressed by each shipped theme: the name in the settings picks
// the theme and the background, the scene kit paints its buttons, popups and
// captions from it, and the shipped game keeps the look it had.
#include "scenes/ThemeScene.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Preferences.h"
#include "engine/toolkit/Button.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/Sprite.h"
#include "scenes/GameScene.h"
#include "scenes/Scenes.h"

namespace {

using engine::Color;
using engine::ui::ButtonState;

engine::GameObject* find(engine::GameObject* root, const std::string& name) {
    if (!root) return nullptr;
    if (root->name() == name) return root;
    for (std::size_t i = 0; i < root->childCount(); ++i)
        if (engine::GameObject* found = find(root->child(i), name)) return found;
    return nullptr;
}

void expectColor(const Color& actual, const Color& expected, const std::string& what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-5f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-5f) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-5f) << what;
}

struct Look {
    const char* game;
    const char* buttonFace;
    Color button;
    const char* boldFace;
    const char* windowSprite;
    Color window;
    Color title;
    Color dim;
    std::size_t backgroundPieces;
};

class ThemeSceneTest : public ::testing::TestWithParam<Look> {
protected:
    engine::ScopedPrefs prefs;
    base::LogCapture log;
    engine::Engine engine;

    ThemeSceneTest() {
        setenv("BACCARAT_SETTING_GAMEPATHNAME", GetParam().game, 1);
        registerScenes(engine);
        engine.sceneManager().loadScene(GameScene::INDEX);
        engine.runFrames(2);
    }
    ~ThemeSceneTest() override {
        unsetenv("BACCARAT_SETTING_GAMEPATHNAME");
    }
};

TEST_P(ThemeSceneTest, TheSceneIsDressedByTheThemeTheSettingsName) {
    const Look& look = GetParam();
    engine::GameObject* root = GameScene::lastBuilt().uiRoot;

    // A green button (the tutorial's NEXT) and a gold one (the natural side bet).
    engine::GameObject* next = find(root, "TutorialNext");
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->getComponent<engine::ui::Sprite>()->spriteName(), look.buttonFace);
    const auto* button = next->getComponent<engine::ui::Button>();
    expectColor(button->stateColor(ButtonState::Normal), look.button, "normal");
    const Color c = look.button;
    expectColor(button->stateColor(ButtonState::Pressed), {c.r * 1.5f, c.g * 1.5f, c.b * 1.5f, 1.5f}, "pressed");
    // A disabled button stays opaque, at half the colour.
    expectColor(button->stateColor(ButtonState::Disabled), {c.r * 0.5f, c.g * 0.5f, c.b * 0.5f, 1}, "disabled");
    EXPECT_EQ(find(root, "SideBetButton")->getComponent<engine::ui::Sprite>()->spriteName(), look.boldFace);

    // A popup: its window, its title and the dim behind it.
    engine::GameObject* popup = find(root, "LevelUpPopup");
    ASSERT_NE(popup, nullptr);
    const auto* window = popup->findChild("Window")->getComponent<engine::ui::Sprite>();
    EXPECT_EQ(window->spriteName(), look.windowSprite);
    expectColor(window->color(), look.window, "window");
    expectColor(popup->findChild("Title")->getComponent<engine::ui::Label>()->color(), look.title, "title");
    expectColor(popup->findChild("Shade")->getComponent<engine::ui::Sprite>()->color(), look.dim, "dim");

    // The game's own background behind the felt.
    engine::GameObject* background = find(root, "Background");
    ASSERT_NE(background, nullptr);
    ASSERT_EQ(background->childCount(), 1u);
    EXPECT_EQ(background->child(0)->name(), std::string("Background_") + look.game);
    EXPECT_EQ(background->child(0)->childCount(), look.backgroundPieces);

    for (const char* warning : {"Color scheme not found", "No current color scheme", "No background found",
                                "not implemented"})
        EXPECT_FALSE(log.containsSubstring(warning)) << warning;
}

INSTANTIATE_TEST_SUITE_P(
    ShippedThemes, ThemeSceneTest,
    ::testing::Values(
        // Today's look: the pictures' own colours under white, the gold titles, the popups' dim.
        Look{"Baccarat", "button_green", {1, 1, 1, 1}, "button_gold", "panel", {1, 1, 1, 1}, {1, 0.85f, 0.35f, 1},
             {0, 0, 0, 0.55f}, 1},
        Look{"Midnight", "button_white01", {0.5f, 0.46f, 1, 1}, "button_white01", "panel_tint",
             {0.3f, 0.32f, 0.7f, 0.96f}, {0.8f, 0.82f, 1, 1}, {0.02f, 0, 0.1f, 0.62f}, 5}),
    [](const ::testing::TestParamInfo<Look>& info) { return std::string(info.param.game); });

}  // namespace
