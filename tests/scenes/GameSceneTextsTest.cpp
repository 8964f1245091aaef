#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Preferences.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/LocalizedLabel.h"
#include "scenes/GameScene.h"
#include "scenes/Scenes.h"

namespace {

struct GameSceneTextsFixture : ::testing::Test {
    engine::ScopedPrefs prefs;
    base::LogCapture log;
    engine::Engine engine;

    GameSceneTextsFixture() {
        resetGameProcessState();
        registerScenes(engine);
        engine.sceneManager().loadScene(GameScene::INDEX);
        engine.runFrames(2);
    }
    ~GameSceneTextsFixture() override { resetGameProcessState(); }
};

TEST_F(GameSceneTextsFixture, Dump) {
    FILE* out = std::fopen("/tmp/langdump/labels.txt", "w");
    for (engine::ui::Label* label : engine.findObjectsOfType<engine::ui::Label>(true)) {
        std::fprintf(out, "%d|%d|%s|%s\n", label->gameObject().activeInHierarchy() ? 1 : 0,
                     label->gameObject().getComponent<engine::ui::LocalizedLabel>() ? 1 : 0,
                     label->gameObject().path().c_str(), label->text().c_str());
    }
    std::fclose(out);
    out = std::fopen("/tmp/langdump/keys.txt", "w");
    for (auto* key : engine.findObjectsOfType<engine::ui::LocalizedLabel>(true)) {
        std::string k = key->key();
        for (std::size_t at; (at = k.find('\n')) != std::string::npos;) k.replace(at, 1, "\\n");
        std::fprintf(out, "%s\n", k.c_str());
    }
    std::fclose(out);
    out = std::fopen("/tmp/langdump/log.txt", "w");
    for (const auto& line : log.lines()) std::fprintf(out, "%s\n", line.text.c_str());
    std::fclose(out);
}

}  // namespace
