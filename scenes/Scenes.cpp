/*
 * Hands the scene manager each scene's index, name and build function, then has GameScene register
 * its own templates.
 */
#include "scenes/Scenes.h"

#include "engine/core/Engine.h"
#include "scenes/GameScene.h"
#include "scenes/LoadingScene.h"

void registerScenes(engine::Engine& engine) {
    engine.sceneManager().registerScene(LoadingScene::INDEX, LoadingScene::NAME, &LoadingScene::build);
    engine.sceneManager().registerScene(GameScene::INDEX, GameScene::NAME, &GameScene::build);
    GameScene::registerTemplates();
}
