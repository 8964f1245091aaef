// The world: the one current engine owns the scenes, clocks, scheduler, input,
// screen, cameras and registries, and runs frames in one fixed order:
//   1. advance the clocks;           2. deliver queued input;
//   3. run due timed calls;          4. resume due routines;
//   5. advance tweens (tickers);     6. start components not yet started;
//   7. update, then lateUpdate;      8. resume end-of-frame routines;
//   9. destroy marked objects;      10. finish scene loads;
//  11. draw, only when something asked for a redraw.
// A windowed loop runs frames only when one is needed (secondsUntilNextFrame):
// while nothing moves, is due or asked for, no frame runs, so per-frame calls
// pause too. They keep running for a short while after the last activity, so
// that code counting frames or polling briefly still sees them.
// Constructing an Engine makes it current; destroying it restores the previous.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Device.h"
#include "engine/core/GameClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/HostState.h"
#include "engine/core/Input.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Screen.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SoundClips.h"
#include "engine/core/Templates.h"
#include "engine/core/Ticker.h"
#include "engine/core/WallClock.h"

namespace engine {

class Camera;
class Ticker;

class Engine {
public:
    using InputHandler = std::function<void(const InputEvent&)>;
    using DrawCallback = std::function<void()>;

    explicit Engine(ClockMode mode = ClockMode::FixedStep);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static bool exists() { return current_ != nullptr; }

    // Frames.
    void frame();
    void runFrames(int count);
    // Runs fixed 60 Hz frames until `seconds` of game time have passed.
    void advance(double seconds);

    // Parts.
    SceneManager& sceneManager() { return sceneManager_; }
    GameClock& clock() { return clock_; }
    WallClock& wallClock() { return wallClock_; }
    Scheduler& scheduler() { return scheduler_; }
    Input& input() { return input_; }
    Screen& screen() { return screen_; }
    Templates& templates() { return templates_; }
    SoundClips& sounds() { return sounds_; }
    Device& device() { return device_; }

    // Objects. A new object goes to the top of the active scene unless a
    // parent is given.
    GameObject* createObject(std::string name, GameObject* parent = nullptr);
    // The invisible root of the objects that survive scene loads.
    GameObject& persistentRoot() { return *persistent_; }
    // The active scene's top objects, then the persistent ones.
    std::vector<GameObject*> rootObjects() const;
    // An active object by name anywhere, or by path from a top object ("a/b"),
    // else from the first object of the path's first name anywhere.
    GameObject* findByName(std::string_view nameOrPath, bool includeInactive = false) const;
    // The first component of type T on an active object (inactive too when
    // asked) in the active scene, then among the persistent objects; objects
    // already marked for destruction are passed over.
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const {
        for (GameObject* root : rootObjects())
            if (T* t = root->getComponentInChildren<T>(includeInactive); t && !t->gameObject().isMarkedForDestroy())
                return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        for (GameObject* root : rootObjects())
            for (T* t : root->getComponentsInChildren<T>(includeInactive))
                if (!t->gameObject().isMarkedForDestroy()) found.push_back(t);
        return found;
    }

    // Cameras by ascending depth (all listed; check isActiveAndEnabled).
    std::vector<Camera*> cameras() const;
    std::vector<Camera*> activeCameras() const;

    // Back-end hooks.
    void setInputHandler(InputHandler handler) { inputHandler_ = std::move(handler); }
    void setDrawCallback(DrawCallback draw) { draw_ = std::move(draw); }
    void requestRedraw() { redraw_ = true; }
    bool redrawRequested() const { return redraw_; }
    std::uint64_t drawCount() const { return drawCount_; }
    // Asks for one more frame soon without a redraw (code that polls the clock
    // in an update and has nothing to show yet).
    void requestFrame() { frameRequested_ = true; }

    // Per-frame calls keep frames coming for this long (unscaled) after the
    // last frame that had input, ran a timed call or routine, animated or drew.
    static constexpr double UPDATE_LINGER_SECONDS = 0.5;
    // When the next frame is needed, in real seconds from now: 0 when at once
    // (input is queued, something animates or starts, a redraw or frame was
    // asked for, a scene loads, a routine waits a frame or a condition, per-frame
    // calls linger); the time until the earliest timed call or routine waiting
    // seconds; nothing when only input can change what happens.
    std::optional<double> secondsUntilNextFrame() const;

    // The application's pause and resume, to every live component.
    void setApplicationPaused(bool paused);
    bool applicationPaused() const { return paused_; }
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Destroys at once, with onDisable and onDestroy (end of frame, scene unload).
    void destroyImmediate(GameObject* object);

    // The host's state for this engine's run (none until the host sets it).
    // Setting a new one ends the previous at once; the last one ends after
    // every object, when the engine does.
    HostState* hostState() const { return hostState_.get(); }
    HostState& setHostState(std::unique_ptr<HostState> state) {
        hostState_ = std::move(state);
        return *hostState_;
    }

private:
    friend class Component;
    friend class GameObject;
    friend class Camera;
    friend class Ticker;

    // A list that components or tickers leave in O(1) through their slot.
    template <class T>
    struct SlotList {
        int T::*slot;
        std::vector<T*> items;
        bool holes = false;
        void add(T* item) {
            if (item->*slot >= 0) return;
            item->*slot = static_cast<int>(items.size());
            items.push_back(item);
        }
        void remove(T* item) {
            const int i = item->*slot;
            if (i < 0) return;
            items[i] = nullptr;
            item->*slot = -1;
            holes = true;
        }
        void compact() {
            if (!holes) return;
            holes = false;
            std::size_t out = 0;
            for (T* item : items)
                if (item) {
                    item->*slot = static_cast<int>(out);
                    items[out++] = item;
                }
            items.resize(out);
        }
    };

    void startPending();
    void runUpdates();
    void runLateUpdates();
    // Runs one per-frame call of `component` (null: none); a failure is logged
    // and told to the component, and the frame goes on.
    template <typename Call>
    static void guarded(Component* component, const char* what, Call&& call);
    void runTickers();
    void destroyMarked();
    void markForDestroy(GameObject* object);
    void markForDestroy(Component* component);
    void forgetComponent(Component* component);
    void destroyComponentNow(Component* component);
    void addCamera(Camera* camera);
    void removeCamera(Camera* camera);

    static Engine* current_;
    Engine* previous_;

    GameClock clock_;
    WallClock wallClock_;
    Scheduler scheduler_;
    Input input_;
    Screen screen_;
    Templates templates_;
    SoundClips sounds_;
    Device device_;
    InputHandler inputHandler_;
    DrawCallback draw_;
    bool redraw_ = true;
    bool frameRequested_ = false;
    double lastActiveSeconds_ = 0;  // unscaled time of the last frame with activity
    std::uint64_t drawCount_ = 0;
    bool paused_ = false;
    bool quitRequested_ = false;

    SlotList<Component> pendingStart_{&Component::startSlot_, {}};
    SlotList<Component> updaters_{&Component::updateSlot_, {}};
    SlotList<Component> lateUpdaters_{&Component::lateUpdateSlot_, {}};
    SlotList<Ticker> tickers_{&Ticker::tickerSlot_, {}};
    std::vector<Camera*> cameras_;
    std::vector<WeakRef<GameObject>> doomedObjects_;
    std::vector<WeakRef<Component>> doomedComponents_;

    std::unique_ptr<HostState> hostState_;
    std::unique_ptr<GameObject> persistent_;
    SceneManager sceneManager_;  // last: its scenes die first
};

}  // namespace engine
