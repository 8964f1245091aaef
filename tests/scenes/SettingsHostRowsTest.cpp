// The settings' rows that follow the host the game runs in: the fullscreen button
// says what the screen is, as the host reports it (a browser may refuse, the
// player may leave with the browser's own key), and the saved game's line says
// the device's answer on keeping it, also when that answer comes while the
// window is open.
#include <gtest/gtest.h>

#include <string>

#include "app/FullscreenButton.h"
#include "app/StorageKeptLine.h"
#include "base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Preferences.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/Localization.h"
#include "scenes/GameScene.h"
#include "scenes/GameState.h"
#include "scenes/Scenes.h"
#include "scenes/SettingsWindow.h"

namespace {

using engine::GameObject;
using engine::StorageKeeping;

// A host whose switch obeys or refuses, counting what it was asked.
struct Host {
    bool obeys = true;
    int asked = 0;
};

struct SettingsFixture {
    engine::ScopedPrefs prefs;
    base::LogCapture log;
    engine::Engine engine;
    GameObject* settings = nullptr;

    explicit SettingsFixture(Host* host, bool startFullscreen = false) {
        if (host)
            engine.screen().setFullscreenSwitch([this, host](bool on) {
                ++host->asked;
                if (host->obeys) engine.screen().setFullscreen(on);
            });
        engine.screen().setFullscreen(startFullscreen);
        registerScenes(engine);
        engine.sceneManager().loadScene(GameScene::INDEX);
        engine.runFrames(2);
        GameObject* popups = GameScene::lastBuilt().popups;
        settings = popups ? popups->findChild(SettingsWindow::NAME) : nullptr;
        if (settings) settings->setActive(true);
        engine.runFrames(1);
    }

    std::string textOf(const std::string& path) const {
        const GameObject* part = settings ? settings->findChild(path) : nullptr;
        const auto* label = part ? part->getComponent<engine::ui::Label>() : nullptr;
        return label ? label->text() : "(no label at " + path + ")";
    }
    static std::string english(const char* key) {
        const std::string* text = engine::ui::Localization::instance()->table().find("en", key);
        return text ? *text : std::string("(no English text for ") + key + ")";
    }
};

TEST(SettingsFullscreenButton, SaysWhatTheHostReportsNotWhatWasAsked) {
    struct Case {
        const char* what;
        bool hostObeys;
        bool startFullscreen;
        bool tap;             // the player taps the button
        bool hostLeavesAlone;  // the host leaves the whole screen by itself (the browser's Escape)
        bool fullscreenAfter;
    };
    const Case cases[] = {
        {"a tap enters", true, false, true, false, true},
        {"a tap leaves", true, true, true, false, false},
        {"the host refuses", false, false, true, false, false},
        {"the host leaves by itself", true, true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Host host{c.hostObeys};
        SettingsFixture f(&host, c.startFullscreen);
        ASSERT_NE(f.settings, nullptr);
        GameObject* button = f.settings->findChild(SettingsWindow::FULLSCREEN_BUTTON);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->activeInHierarchy());
        EXPECT_EQ(f.textOf("FullscreenButton/Label"), f.english(FullscreenButton::captionKey(c.startFullscreen)));
        if (c.tap) {
            ASSERT_TRUE(button->sendMessage("OnClick"));
        }
        if (c.hostLeavesAlone) f.engine.screen().setFullscreen(false);
        f.engine.runFrames(1);
        EXPECT_EQ(host.asked, c.tap ? 1 : 0);
        EXPECT_EQ(f.engine.screen().fullscreen(), c.fullscreenAfter);
        EXPECT_EQ(f.textOf("FullscreenButton/Label"), f.english(FullscreenButton::captionKey(c.fullscreenAfter)));
        EXPECT_EQ(GameState(f.engine).report()["fullscreen"], c.fullscreenAfter);
    }
}

// A host without a switch (a browser without the fullscreen interface, an installed app)
// gets no button, and the close button keeps the middle of its row.
TEST(SettingsFullscreenButton, IsNotOfferedWhereTheHostCannotSwitch) {
    SettingsFixture f(nullptr);
    ASSERT_NE(f.settings, nullptr);
    EXPECT_EQ(f.settings->findChild(SettingsWindow::FULLSCREEN_BUTTON), nullptr);
    const GameObject* close = f.settings->findChild("SettingsClose");
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->transform().localPosition().x, 0);
    EXPECT_TRUE(GameState(f.engine).report()["fullscreen"].is_null());
}

TEST(SettingsStorageLine, FollowsTheDevicesAnswerWhileTheWindowIsOpen) {
    struct Case {
        StorageKeeping keeping;
        const char* reported;
    };
    const Case cases[] = {
        {StorageKeeping::FileOnDisk, "file"},
        {StorageKeeping::NotAsked, "not_asked"},
        {StorageKeeping::Kept, "kept"},
        {StorageKeeping::NotKept, "not_kept"},
    };
    Host host;
    SettingsFixture f(&host);
    ASSERT_NE(f.settings, nullptr);
    // Every answer in turn, each after the one before, as a browser's comes while the window shows.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reported);
        f.engine.device().setStorageKeeping(c.keeping);
        f.engine.runFrames(1);
        EXPECT_EQ(f.textOf(SettingsWindow::STORAGE_LINE), f.english(StorageKeptLine::textKey(c.keeping)));
        EXPECT_EQ(GameState(f.engine).report()["storage_kept"], c.reported);
    }
}

}  // namespace
