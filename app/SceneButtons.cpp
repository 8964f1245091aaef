/*
 * Answers "OnClick" messages by loading a scene after a delay or by quitting at once. A button
 * with saveLastLoadedScene set records the active scene's name in start() and leads to its own
 * sceneName; one without it leads back to the recorded name. They share that name through the game
 * session, not through each other.
 */
#include "app/SceneButtons.h"

#include "engine/core/Engine.h"
#include "storage/GameSession.h"

std::string& LoadSceneButton::lastSceneLoaded() {
    struct Last {
        std::string scene;
    };
    return halvorn::storage::GameSession::current().get<Last>().scene;
}

const engine::MessageTable& LoadSceneButton::messages() const {
    return engine::MessageTable::of<LoadSceneButton>(Component::messages(),
                                                     [](auto& t) { t.handle("OnClick", &LoadSceneButton::OnClick); });
}

void LoadSceneButton::start() {
    if (saveLastLoadedScene) lastSceneLoaded() = engine().sceneManager().activeScene().name();
}

// The timer's callback uses this button, so it must not run after the button is gone.
void LoadSceneButton::onDestroy() { engine().scheduler().cancel(pending_); }

void LoadSceneButton::OnClick() {
    if (!enabledButton || !enabled()) return;
    // Another click within the delay restarts the wait instead of queuing a second load.
    engine().scheduler().cancel(pending_);
    pending_ = engine().scheduler().after(delay, [this] { load(); }, this);
}

void LoadSceneButton::load() {
    const std::string& target = saveLastLoadedScene ? sceneName : lastSceneLoaded();
    engine().sceneManager().loadScene(target);
}

const engine::MessageTable& QuitGameButton::messages() const {
    return engine::MessageTable::of<QuitGameButton>(Component::messages(),
                                                    [](auto& t) { t.handle("OnClick", &QuitGameButton::OnClick); });
}

void QuitGameButton::OnClick() { engine().quit(); }
