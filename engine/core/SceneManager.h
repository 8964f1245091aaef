// Scenes by build index and name, each made by a builder. A load takes effect
// at the end of the frame: the current scene's objects are destroyed (those
// that survive loads stay), the new scene is built (its objects wake and are
// enabled at once and start before their first update), then the scene-loaded
// listeners run. A background load reports progress up to 0.9 over a few
// frames and then waits for its activation to be allowed.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

class Engine;

class AsyncOperation {
public:
    static constexpr float LOADED_PROGRESS = 0.9f;
    static constexpr int LOADING_FRAMES = 3;

    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation() const { return allowActivation_; }
    void setAllowSceneActivation(bool allow) { allowActivation_ = allow; }
    // Runs once when the scene has been activated.
    void addCompletedListener(std::function<void()> listener) { completed_.push_back(std::move(listener)); }

private:
    friend class SceneManager;
    int sceneIndex_ = -1;
    int framesLoaded_ = 0;
    float progress_ = 0;
    bool allowActivation_ = true;
    bool done_ = false;
    std::vector<std::function<void()>> completed_;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    using LoadedListener = std::function<void(Scene&)>;

    explicit SceneManager(Engine& engine);
    ~SceneManager();

    void registerScene(int buildIndex, std::string name, Builder builder);
    bool hasScene(std::string_view name) const;
    int sceneCountInBuildSettings() const { return static_cast<int>(entries_.size()); }

    // False (and logged) for an unknown scene.
    bool loadScene(int buildIndex);
    bool loadScene(std::string_view name);
    // Null (and logged) for an unknown scene.
    std::shared_ptr<AsyncOperation> loadSceneAsync(int buildIndex);
    std::shared_ptr<AsyncOperation> loadSceneAsync(std::string_view name);
    bool isLoading() const { return pending_ >= 0 || !async_.empty(); }

    // Before any load: an empty scene named "Untitled" with index -1.
    Scene& activeScene() { return *active_; }
    const Scene& activeScene() const { return *active_; }

    int addSceneLoadedListener(LoadedListener listener);
    void removeSceneLoadedListener(int id);

    // The engine's end-of-frame step.
    void endOfFrame();
    // Unloads the active scene for good (engine shutdown).
    void shutdown();

private:
    struct Entry {
        int index;
        std::string name;
        Builder builder;
    };
    const Entry* find(int index) const;
    const Entry* find(std::string_view name) const;
    void activate(const Entry& entry);

    Engine& engine_;
    std::vector<Entry> entries_;
    std::unique_ptr<Scene> active_;
    int pending_ = -1;
    std::vector<std::shared_ptr<AsyncOperation>> async_;
    std::vector<std::pair<int, LoadedListener>> listeners_;
    int nextListenerId_ = 1;
};

}  // namespace engine
