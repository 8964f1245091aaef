// The root of the running game: a component on one object that survives scene
// loads and owns the process-wide services. When the first host is created it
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
    static halvorn::storage::StorageManager* Storage() { return storageManager_.get(); }
    static engine::GameObject* ObjectContainer();
    static bool created() { return created_; }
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
        if (!components_ || components_->empty()) {
            base::Log::info("App :: Components are null");
            return nullptr;
        }
        for (AppComponent* c : *components_)
            if (T* t = dynamic_cast<T*>(c)) return t;
        base::Log::info("App :: Component " + base::typeName<T>() + " not found.");
        return nullptr;
    }

    // The static data set: the knobs.
    static halvorn::storage::DataPathMap DefaultDataPaths();

    // Forgets every process-wide service, as at a fresh process start (tests,
    // and the headless driver's restart).
    static void resetProcessState();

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

    static inline bool created_ = false;
    static inline engine::WeakRef<engine::GameObject> objectContainer_;
    static inline std::optional<std::vector<AppComponent*>> components_;
    static inline std::vector<std::unique_ptr<AppComponent>> ownedComponents_;
    static inline std::unique_ptr<halvorn::storage::StorageManager> storageManager_;
    static inline halvorn::storage::Player* player_ = nullptr;
    static inline ApplicationConfig* config_ = nullptr;
};
