// The root of the running game: a component on one object that survives scene
// loads and owns the services of the game's session. When the first host is created it
// loads the player record, builds the storage manager with the shipped data
// and creates the data handler, in that order; when it starts (and after every
// scene load) the game posts "OnDataReady". A host from a later scene removes
// its own object.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppComponent.h"
#include "app/ApplicationConfig.h"
#include "base/Log.h"
#include "base/TypeName.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/WeakRef.h"
#include "storage/ModelFactory.h"
#include "storage/Player.h"
#include "storage/StorageManager.h"

class App : public engine::Component {
public:
    static constexpr const char* KNOBS = "knobs";

    using ComponentFactory = std::function<std::unique_ptr<AppComponent>(const std::vector<std::string>& arguments)>;

    // The scene hands the host its assets when it adds it: the creation steps
    // run as soon as the component is added, so they must be there already.
    App(halvorn::storage::Player* playerData, ApplicationConfig* appConfig)
        : playerData(playerData), appConfig(appConfig) {}

    halvorn::storage::Player* const playerData;
    ApplicationConfig* const appConfig;

    // The player record; found through the host in the scene when not cached.
    static halvorn::storage::Player* Player();
    static ApplicationConfig* Config();
    static halvorn::storage::StorageManager* Storage() {
        const SessionState* s = runningState();
        return s ? s->storageManager.get() : nullptr;
    }
    static engine::GameObject* ObjectContainer();
    static bool created() {
        const SessionState* s = runningState();
        return s && s->created;
    }
    // True while the host's player record could not be read because the
    // preferences file is out of reach (Player::Initialize): the game then plays
    // nothing that saves.
    static bool recordUnreachable();
    // Tries the preferences file again for such a record; true once the record
    // is loaded (at once when it already was).
    static bool retryRecord();

    static void AddComponent(AppComponent* component);
    // The first listed component of type T (or derived); logs and yields none
    // when there is no list, it is empty, or nothing matches.
    template <class T>
    static T* GetComponent() {
        const SessionState* s = runningState();
        if (!s || !s->components || s->components->empty()) {
            base::Log::info("App :: Components are null");
            return nullptr;
        }
        for (AppComponent* c : *s->components)
            if (T* t = dynamic_cast<T*>(c)) return t;
        base::Log::info("App :: Component " + base::typeName<T>() + " not found.");
        return nullptr;
    }

    // The static data set: the knobs.
    static halvorn::storage::DataPathMap DefaultDataPaths();

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;

    virtual std::vector<ComponentFactory> GameComponents() const { return {}; }
    virtual std::vector<std::string> GameComponentArguments() const { return {}; }
    virtual halvorn::storage::DataPathMap DataPaths() const { return {}; }
    virtual void startApp() {}
    virtual void initCustomBackend() {}

private:
    void setUpComponents();
    engine::Routine initializeMainThreadComponents(std::vector<AppComponent*> mainThread);
    void onSceneLoaded();

    int sceneListener_ = 0;
    bool started_ = false;  // the load that built this host is not a later load

    // What the first host builds for the game's session, and the lookups it caches.
    struct SessionState {
        bool created = false;
        engine::WeakRef<engine::GameObject> objectContainer;
        std::optional<std::vector<AppComponent*>> components;
        std::vector<std::unique_ptr<AppComponent>> ownedComponents;
        std::unique_ptr<halvorn::storage::StorageManager> storageManager;
        halvorn::storage::Player* player = nullptr;
        ApplicationConfig* config = nullptr;
    };
    static SessionState& state();
    // The same, or none when no engine runs (nothing was built).
    static SessionState* runningState();
};
