/*
 * Hands the engine the builder of each scene, and clears the state that outlives a scene so the
 * game can be built again in the same process.
 */
#include "scenes/Scenes.h"

#include "app/BaccaratApp.h"
#include "scenes/GameAssets.h"
#include "scenes/RoundRecorder.h"
#include "table/Baccarat.h"
#include "ui/UISavedLayoutsManager.h"
#include "ui/GameColorTheme.h"

#include "engine/core/Engine.h"
#include "scenes/GameScene.h"
#include "scenes/LoadingScene.h"

void registerScenes(engine::Engine& engine) {
    engine.sceneManager().registerScene(LoadingScene::INDEX, LoadingScene::NAME, &LoadingScene::build);
    engine.sceneManager().registerScene(GameScene::INDEX, GameScene::NAME, &GameScene::build);
    GameScene::registerTemplates();
}

void resetGameProcessState() {
    BaccaratApp::resetProcessState();
    Baccarat::resetProcessState();
    GameAssets::reset();
    RoundRecorder::reset();
    UISavedLayoutsManager::resetProcessState();
    // Null leaves no theme current, so a rebuilt scene does not start on a pointer to the last
    // one's theme.
    GameColorTheme::setCurrentGameColorTheme(nullptr);
}
