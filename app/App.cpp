/*
 * Builds the process-wide state once and keeps it in static members, where later scenes find it.
 * The first host's awake() does the building, and created_ and objectContainer_ then tell that
 * host apart from later ones. Its start(), and each scene load after that, calls startApp().
 * Components run their start step inside awake(), or are initialised later by a coroutine over
 * several frames.
 */
#include "app/App.h"

#include <thread>

#include "engine/core/DataPaths.h"
#include "engine/core/Engine.h"
#include "storage/KnobsModel.h"

namespace {

App* findHost() { return engine::Engine::current().findObjectOfType<App>(true); }

}  // namespace

halvorn::storage::Player* App::Player() {
    // Only a found player is cached; while there is none, each call searches again.
    if (!player_)
        if (App* host = findHost()) player_ = host->playerData;
    return player_;
}

ApplicationConfig* App::Config() {
    if (!config_)
        if (App* host = findHost()) config_ = host->appConfig;
    return config_;
}

bool App::recordUnreachable() {
    const halvorn::storage::Player* player = created_ ? Player() : nullptr;
    return player && !player->reachable();
}

bool App::retryRecord() {
    halvorn::storage::Player* player = created_ ? Player() : nullptr;
    // Having no player also returns true, since there is nothing to retry.
    if (!player || player->reachable()) return true;
    return player->Initialize();
}

engine::GameObject* App::ObjectContainer() {
    if (!objectContainer_)
        if (App* host = findHost()) objectContainer_ = &host->gameObject();
    return objectContainer_.get();
}

void App::AddComponent(AppComponent* component) {
    if (!components_) components_.emplace();
    components_->push_back(component);
}

halvorn::storage::DataPathMap App::DefaultDataPaths() {
    return {{KNOBS, halvorn::storage::ModelType::of<halvorn::storage::KnobsModel>()}};
}

void App::resetProcessState() {
    created_ = false;
    objectContainer_.reset();
    // The list of plain pointers goes before the objects that ownedComponents_ destroys, so it
    // never refers to dead components.
    components_.reset();
    ownedComponents_.clear();
    storageManager_.reset();
    player_ = nullptr;
    config_ = nullptr;
}

void App::awake() {
    if (created_) {
        // A second host on the surviving object itself must not destroy that object, so it merely
        // returns.
        if (objectContainer_.get() != &gameObject()) engine::GameObject::destroy(&gameObject());
        return;
    }
    engine::GameObject::dontDestroyOnLoad(&gameObject());
    objectContainer_ = &gameObject();
    created_ = true;

    // The player first: the data models may look at it when they are built.
    halvorn::storage::Player* player = Player();
    if (player) player->Initialize();

    if (!storageManager_) {
        const ApplicationConfig* config = Config();
        storageManager_ = std::make_unique<halvorn::storage::StorageManager>(config ? config->ResourcesDataPath : "");
        storageManager_->initialize(DefaultDataPaths(), DataPaths(), player);
    }
    initCustomBackend();
    setUpComponents();
    // The listener captures this host, so onDestroy() has to remove it.
    sceneListener_ = engine().sceneManager().addSceneLoadedListener([this](engine::Scene&) { onSceneLoaded(); });
}

void App::onDestroy() {
    // Zero means nothing was registered, as for a later host that left awake() early.
    if (sceneListener_) engine().sceneManager().removeSceneLoadedListener(sceneListener_);
}

void App::start() {
    started_ = true;
    if (objectContainer_.get() == &gameObject()) startApp();
}

void App::onSceneLoaded() {
    // A load event that arrives before start() is ignored, so startApp() does not run twice for
    // the host's first scene.
    if (started_ && objectContainer_.get() == &gameObject()) startApp();
}

void App::setUpComponents() {
    // Any existing list, even an empty one, counts as set up. Since AddComponent() creates the
    // list too, a component added before the first host wakes means the factories are not run.
    if (components_) return;
    components_.emplace();
    std::vector<AppComponent*> mainThread;
    const std::vector<std::string> arguments = GameComponentArguments();
    for (const ComponentFactory& make : GameComponents()) {
        std::unique_ptr<AppComponent> component = make(arguments);
        // Taken before ownership moves into ownedComponents_, since the unique_ptr is null
        // afterwards.
        AppComponent* c = component.get();
        ownedComponents_.push_back(std::move(component));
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

// The list is taken by value so that the coroutine owns it across suspensions; the caller's vector
// is gone by then.
engine::Routine App::initializeMainThreadComponents(std::vector<AppComponent*> mainThread) {
    co_await engine::endOfFrame();
    for (AppComponent* c : mainThread) {
        c->initializeOnMainThread();
        // Spreads the work out: if the first component is initialised at the end of frame 1, the
        // second follows at frame 4 and the third at frame 7.
        for (int i = 0; i < 3; ++i) co_await engine::endOfFrame();
    }
}

void App::onApplicationPause(bool paused) {
    // Only the surviving host forwards the pause, so components are not told twice while a
    // duplicate is still around.
    if (objectContainer_.get() != &gameObject() || !components_) return;
    for (AppComponent* c : *components_) c->onApplicationPause(paused);
}
