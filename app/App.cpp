/*
 * Builds the session's services once and serves them through static getters. The first host's
 * awake does the work in a fixed order, from player record to storage, backend, components and
 * scene listener. The results live in SessionState rather than in the host, so the getters need no
 * host pointer and a later host can tell that the work is done. start and each later scene load
 * then call startApp on the host that owns the container.
 */
#include "app/App.h"

#include <thread>

#include "engine/core/DataPaths.h"
#include "engine/core/Engine.h"
#include "storage/GameSession.h"
#include "storage/KnobsModel.h"

namespace {

App* findHost() { return engine::Engine::current().findObjectOfType<App>(true); }

}  // namespace

App::SessionState& App::state() { return halvorn::storage::GameSession::current().get<SessionState>(); }

App::SessionState* App::runningState() {
    halvorn::storage::GameSession* session = halvorn::storage::GameSession::running();
    return session ? &session->get<SessionState>() : nullptr;
}

halvorn::storage::Player* App::Player() {
    SessionState* s = runningState();
    if (!s) return nullptr;
    // Only a found record is cached; while there is no host, or the host has no record, each call
    // searches again.
    if (!s->player)
        if (App* host = findHost()) s->player = host->playerData;
    return s->player;
}

ApplicationConfig* App::Config() {
    SessionState* s = runningState();
    if (!s) return nullptr;
    if (!s->config)
        if (App* host = findHost()) s->config = host->appConfig;
    return s->config;
}

bool App::recordUnreachable() {
    const halvorn::storage::Player* player = created() ? Player() : nullptr;
    return player && !player->reachable();
}

bool App::retryRecord() {
    halvorn::storage::Player* player = created() ? Player() : nullptr;
    // True also when there is no host or no record, since there is nothing to retry.
    if (!player || player->reachable()) return true;
    return player->Initialize();
}

engine::GameObject* App::ObjectContainer() {
    SessionState* s = runningState();
    if (!s) return nullptr;
    if (!s->objectContainer)
        if (App* host = findHost()) s->objectContainer = &host->gameObject();
    return s->objectContainer.get();
}

void App::AddComponent(AppComponent* component) {
    SessionState& s = state();
    if (!s.components) s.components.emplace();
    s.components->push_back(component);
}

halvorn::storage::DataPathMap App::DefaultDataPaths() {
    return {{KNOBS, halvorn::storage::ModelType::of<halvorn::storage::KnobsModel>()}};
}

void App::awake() {
    SessionState& s = state();
    if (s.created) {
        // A second host on the container object itself must not destroy that object, so it just
        // returns.
        if (s.objectContainer.get() != &gameObject()) engine::GameObject::destroy(&gameObject());
        return;
    }
    engine::GameObject::dontDestroyOnLoad(&gameObject());
    // Set before the steps below, so that code they call already sees the container and
    // App::created().
    s.objectContainer = &gameObject();
    s.created = true;

    // The player first: the data models may look at it when they are built.
    halvorn::storage::Player* player = Player();
    if (player) player->Initialize();

    if (!s.storageManager) {
        const ApplicationConfig* config = Config();
        s.storageManager = std::make_unique<halvorn::storage::StorageManager>(config ? config->ResourcesDataPath : "");
        s.storageManager->initialize(DefaultDataPaths(), DataPaths(), player);
    }
    initCustomBackend();
    setUpComponents();
    // The listener captures this host, so onDestroy has to remove it.
    sceneListener_ = engine().sceneManager().addSceneLoadedListener([this](engine::Scene&) { onSceneLoaded(); });
}

void App::onDestroy() {
    // Zero means that awake returned early and registered nothing.
    if (sceneListener_) engine().sceneManager().removeSceneLoadedListener(sceneListener_);
}

void App::start() {
    started_ = true;
    if (state().objectContainer.get() == &gameObject()) startApp();
}

void App::onSceneLoaded() {
    // A scene load reported before start is skipped, because start calls startApp itself and it
    // would otherwise run twice for one load.
    if (started_ && state().objectContainer.get() == &gameObject()) startApp();
}

void App::setUpComponents() {
    SessionState& s = state();
    // An existing list, even an empty one, ends the set-up, so the factories run at most once in a
    // session.
    if (s.components) return;
    s.components.emplace();
    std::vector<AppComponent*> mainThread;
    const std::vector<std::string> arguments = GameComponentArguments();
    for (const ComponentFactory& make : GameComponents()) {
        std::unique_ptr<AppComponent> component = make(arguments);
        // Taken before the move: ownedComponents keeps the object alive, while this pointer is
        // used for the calls.
        AppComponent* c = component.get();
        s.ownedComponents.push_back(std::move(component));
        if (c->RunInMainThread()) {
            mainThread.push_back(c);
        } else {
            // One at a time: the host waits for each worker, so no two overlap.
            std::thread worker([c] { c->onStartApp(); });
            worker.join();
        }
    }
    startCoroutine(initializeMainThreadComponents(std::move(mainThread)));
}

// The list is taken by value so that it lives in the coroutine across its waits. If the first
// component is set up at the end of frame 1, the second follows at the end of frame 4.
engine::Routine App::initializeMainThreadComponents(std::vector<AppComponent*> mainThread) {
    co_await engine::endOfFrame();
    for (AppComponent* c : mainThread) {
        c->initializeOnMainThread();
        for (int i = 0; i < 3; ++i) co_await engine::endOfFrame();
    }
}

void App::onApplicationPause(bool paused) {
    const SessionState& s = state();
    if (s.objectContainer.get() != &gameObject() || !s.components) return;
    // Goes through the listed components rather than the owned ones, so those added through
    // AddComponent from elsewhere hear of pauses too.
    for (AppComponent* c : *s.components) c->onApplicationPause(paused);
}
