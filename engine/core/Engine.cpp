/*
 * Drives the game one frame at a time and tells the host loop how long it may sleep between
 * frames. Each frame works through slot lists of tickers and components; an item that leaves in
 * the middle of a pass only blanks its slot, and the list is compacted once the pass is over.
 * Marked objects and components are held in weak lists until destroyMarked runs, after the frame's
 * updates. Activity noted by frame() feeds secondsUntilNextFrame, which decides whether components
 * that only update still keep frames coming.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdlib>

#include "base/Log.h"
#include "engine/core/Camera.h"
#include "engine/core/Ticker.h"

namespace engine {

namespace {

// Slot lists leave holes where items left until they are compacted.
template <class T>
bool anyItem(const std::vector<T*>& items) {
    return std::any_of(items.begin(), items.end(), [](const T* item) { return item != nullptr; });
}

}  // namespace

// Engines nest through previous_, so they must be destroyed in the reverse order of their
// construction; otherwise current_ would be set back to an engine that is already gone.
Engine* Engine::current_ = nullptr;

// previous_ is initialised first and so still sees the old current_. The comma expression then
// makes this engine current before the container and the scene manager are built, so that anything
// they reach through Engine::current() finds this one.
Engine::Engine(ClockMode mode)
    : previous_(current_),
      clock_(mode),
      scheduler_(clock_),
      persistent_((current_ = this, GameObject::makeContainer(*this, "DontDestroyOnLoad", nullptr))),
      sceneManager_(*this) {
    screen_.addResizeListener([this](int, int) { requestRedraw(); });
}

Engine::~Engine() {
    // Objects first, while every part they may call on still exists. Hooks
    // may make objects as they go, so sweep until nothing is left.
    for (int round = 0; round < 16; ++round) {
        sceneManager_.shutdown();
        while (persistent_->childCount() > 0) destroyImmediate(persistent_->child(persistent_->childCount() - 1));
        // An onDestroy hook of a persistent object may have put a new object in the active scene,
        // which takes another round. The limit of 16 keeps hooks that make objects each time from
        // holding up the destructor forever.
        if (sceneManager_.activeScene().root().childCount() == 0) break;
    }
    // The host state ends after the object hooks, which may still use it, and while this engine is
    // still the current one.
    hostState_.reset();
    current_ = previous_;
}

Engine& Engine::current() {
    if (!current_) {
        base::Log::error("Engine :: no engine exists");
        std::abort();
    }
    return *current_;
}

// A failing per-frame call is logged and ends there, as a failing timed call
// does: the frame, the other components and the main loop go on, and the
// component hears of it (a table gives its round's stakes back).
template <typename Call>
void Engine::guarded(Component* component, const char* what, Call&& call) {
    std::string failure;
    try {
        call();
        return;
    } catch (const std::exception& e) {
        failure = e.what();
    } catch (...) {
        failure = "an exception";
    }
    // The call may have detached the component before it failed, so its path is asked for only
    // while it is attached.
    const std::string where =
        component && component->isAttached() ? component->gameObject().path() : std::string("the engine");
    base::Log::error("Engine :: " + std::string(what) + " of " + where + " failed: " + failure);
    if (component) component->onCallFailed(failure);
}


void Engine::frame() {
    clock_.tick();
    wallClock_.onFrame(clock_.unscaledDeltaTime());
    // Cleared before any game code runs, so that a requestFrame() made during this frame is still
    // set when the loop asks how long to sleep.
    frameRequested_ = false;

    input_.beginFrame();
    // The handler runs over this local list, so input queued while it runs is not delivered in the
    // same loop.
    std::vector<InputEvent> events = input_.takeQueued();
    for (const InputEvent& event : events) {
        input_.apply(event);
        if (inputHandler_) guarded(nullptr, "input", [&] { inputHandler_(event); });
    }

    std::size_t ran = scheduler_.runTimedCalls();
    ran += scheduler_.resumeRoutines();
    // Noted before the tickers run, because a tween that ends in this frame leaves the list and
    // would not be counted as activity. The same goes for the pending starts below.
    const bool animating = anyItem(tickers_.items);
    runTickers();
    const bool starting = anyItem(pendingStart_.items);
    startPending();
    runUpdates();
    runLateUpdates();
    ran += scheduler_.resumeEndOfFrame();
    destroyMarked();
    sceneManager_.endOfFrame();

    const bool drawing = redraw_ && draw_;
    if (drawing) {
        // Cleared before drawing, so that a redraw requested by the draw callback itself is kept
        // for the next frame.
        redraw_ = false;
        ++drawCount_;
        draw_();
    }
    // Updates are left out on purpose: if they counted as activity, a component that updates would
    // renew its own linger time and the loop would never sleep.
    if (drawing || !events.empty() || ran > 0 || animating || starting) lastActiveSeconds_ = clock_.unscaledTime();
}

// The checks that need a frame at once come first; after them the earliest of the timed waits
// wins. An empty result means that no wait is running that time alone would end.
std::optional<double> Engine::secondsUntilNextFrame() const {
    if (quitRequested_ || redraw_ || frameRequested_ || input_.queued() > 0 || anyItem(tickers_.items) ||
        anyItem(pendingStart_.items) || sceneManager_.isLoading() || !doomedObjects_.empty() ||
        !doomedComponents_.empty())
        return 0.0;
    const RoutineWake routines = scheduler_.nextRoutineWake();
    if (routines.everyFrame) return 0.0;
    if ((anyItem(updaters_.items) || anyItem(lateUpdaters_.items)) &&
        clock_.unscaledTime() - lastActiveSeconds_ < UPDATE_LINGER_SECONDS)
        return 0.0;

    std::optional<double> wait;
    // Keeps the shortest wait seen so far. A time already past counts as 0, not as a negative
    // wait.
    auto sooner = [&wait](double seconds) {
        seconds = std::max(0.0, seconds);
        wait = wait ? std::min(*wait, seconds) : seconds;
    };
    std::optional<double> gameDue = scheduler_.nextDueTime();
    // Timed calls and routines on the game clock are merged first, then turned into real seconds
    // through the time scale: due at 12 with the clock at 10 and a scale of 2 gives a wait of 1
    // second.
    if (routines.gameTime) gameDue = gameDue ? std::min(*gameDue, *routines.gameTime) : *routines.gameTime;
    // With time stopped, waits on the game clock never end.
    if (gameDue && clock_.timeScale() > 0) sooner((*gameDue - clock_.time()) / clock_.timeScale());
    if (routines.realTime) sooner(*routines.realTime - clock_.unscaledTime());
    return wait;
}

void Engine::runFrames(int count) {
    for (int i = 0; i < count; ++i) frame();
}

void Engine::advance(double seconds) {
    const ClockMode mode = clock_.mode();
    clock_.setMode(ClockMode::FixedStep);
    // Rounds up to whole steps: 0.01 seconds is 0.6 of a step and runs one frame. The small
    // subtraction keeps a rounding error just above a whole number, such as 6.0000000001, from
    // adding a seventh frame.
    const double frames = std::ceil(seconds / GameClock::FIXED_STEP_SECONDS - 1e-6);
    for (long i = 0; i < static_cast<long>(frames); ++i) frame();
    clock_.setMode(mode);
}

void Engine::runTickers() {
    const double dt = clock_.deltaTime();
    const double unscaled = clock_.unscaledDeltaTime();
    // The count is fixed before the loop, so a ticker added by a tick waits for the next frame.
    // Access is by index because such an addition may reallocate the vector.
    const std::size_t count = tickers_.items.size();
    for (std::size_t i = 0; i < count; ++i)
        if (Ticker* t = tickers_.items[i]) guarded(nullptr, "a tween", [&] { t->tick(dt, unscaled); });
    tickers_.compact();
}

void Engine::startPending() {
    const std::size_t count = pendingStart_.items.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = pendingStart_.items[i];
        if (!c) continue;
        // Taken out before start() runs, which frees its slot. Components queued by a start() lie
        // beyond the count and stay for the next frame.
        pendingStart_.remove(c);
        if (c->started_ || !c->live_ || c->destroying_) continue;
        c->started_ = true;
        guarded(c, "start", [c] { c->start(); });
        // The wishes are read after start(), so start() may change them. runUpdates comes next, so
        // a component gets its first update in the frame it started in.
        if (c->wantsUpdate_) updaters_.add(c);
        if (c->wantsLateUpdate_) lateUpdaters_.add(c);
    }
    pendingStart_.compact();
}

void Engine::runUpdates() {
    const std::size_t count = updaters_.items.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = updaters_.items[i];
        // A component that is not live is skipped but keeps its place in the list; only a dropped
        // wish for updates removes it below.
        if (!c || !c->live_) continue;
        guarded(c, "update", [c] { c->update(); });
        if (!c->wantsUpdate_) updaters_.remove(c);
    }
    updaters_.compact();
}

void Engine::runLateUpdates() {
    const std::size_t count = lateUpdaters_.items.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = lateUpdaters_.items[i];
        if (!c || !c->live_) continue;
        guarded(c, "late update", [c] { c->lateUpdate(); });
        if (!c->wantsLateUpdate_) lateUpdaters_.remove(c);
    }
    lateUpdaters_.compact();
}

void Engine::markForDestroy(GameObject* object) {
    if (object->markedForDestroy_ || object->destroying_) return;
    object->markedForDestroy_ = true;
    doomedObjects_.emplace_back(object);
}

void Engine::markForDestroy(Component* component) {
    if (component->destroying_) return;
    // There is no mark to test here, so a component may be listed twice; destroyMarked checks each
    // reference before using it.
    doomedComponents_.emplace_back(component);
}

void Engine::destroyMarked() {
    // Moved to a local list because hooks may mark more while it is walked; components marked now
    // wait for the next frame. The object list is taken only after this loop, so objects marked by
    // these component hooks still go in this pass.
    auto components = std::move(doomedComponents_);
    doomedComponents_.clear();
    for (auto& ref : components)
        if (Component* c = ref.get()) destroyComponentNow(c);
    auto objects = std::move(doomedObjects_);
    doomedObjects_.clear();
    for (auto& ref : objects)
        if (GameObject* o = ref.get()) destroyImmediate(o);
}

void Engine::destroyComponentNow(Component* c) {
    if (c->destroying_ || !c->gameObject_) return;
    const bool wasLive = c->live_;
    // Set before the hooks, so that a hook destroying the same component again returns at the top.
    c->destroying_ = true;
    if (wasLive) {
        c->live_ = false;
        c->onDisable();
    }
    if (c->awoken_) c->onDestroy();
    auto& list = c->gameObject_->components_;
    // Looked up only after the hooks, which may have changed the list. The component is moved out
    // before the erase, so its destructor runs when the list no longer holds it.
    auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
    if (it != list.end()) {
        std::unique_ptr<Component> doomed = std::move(*it);
        list.erase(it);
    }
    requestRedraw();
}

void Engine::destroyImmediate(GameObject* object) {
    if (!object || object->container_ || object->destroying_) return;
    // Collects the subtree level by level: A with children B and C, and D under B, gives A, B, C,
    // D. All of them are flagged before the first hook runs, so a hook that destroys one of them
    // again does nothing.
    std::vector<GameObject*> subtree{object};
    for (std::size_t i = 0; i < subtree.size(); ++i) {
        subtree[i]->destroying_ = true;
        for (const auto& child : subtree[i]->children_) subtree.push_back(child.get());
    }
    // Read before the hooks run, since they could change it.
    const bool wasVisible = object->activeInHierarchy_;
    // Every onDisable, then every onDestroy, parents before children.
    for (GameObject* o : subtree)
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            const bool wasLive = c->live_;
            c->destroying_ = true;
            c->live_ = false;
            if (wasLive) c->onDisable();
        }
    for (GameObject* o : subtree)
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->awoken_) c->onDestroy();
        }
    if (GameObject* parent = object->parent_) {
        std::unique_ptr<GameObject> doomed = parent->detachChild(object);
        doomed.reset();
    }
    if (wasVisible) requestRedraw();
}

// Only blanks the slots, so it may be called while one of the lists is being run. Timed calls and
// routines owned by the component are ended too, so that none of them calls into it later.
void Engine::forgetComponent(Component* c) {
    pendingStart_.remove(c);
    updaters_.remove(c);
    lateUpdaters_.remove(c);
    scheduler_.cancelOwned(*c);
    scheduler_.stopAll(c);
}

GameObject* Engine::createObject(std::string name, GameObject* parent) {
    if (parent) return parent->createChild(std::move(name));
    return sceneManager_.activeScene().createObject(std::move(name));
}

std::vector<GameObject*> Engine::rootObjects() const {
    std::vector<GameObject*> roots = sceneManager_.activeScene().rootObjects();
    for (std::size_t i = 0; i < persistent_->childCount(); ++i) roots.push_back(persistent_->child(i));
    return roots;
}

namespace {

GameObject* findDeep(GameObject* at, std::string_view name, bool includeInactive) {
    if (!includeInactive && !at->activeInHierarchy()) return nullptr;
    // An object marked for destruction is passed over, but its children are still searched.
    if (at->name() == name && !at->isMarkedForDestroy()) return at;
    for (std::size_t i = 0; i < at->childCount(); ++i)
        if (GameObject* found = findDeep(at->child(i), name, includeInactive)) return found;
    return nullptr;
}

}  // namespace

// Active scene objects win over persistent ones, as rootObjects lists them first. For "a/b/c" the
// part after the first slash goes to findChild as "b/c"; "a/" means the object "a" itself.
GameObject* Engine::findByName(std::string_view nameOrPath, bool includeInactive) const {
    const std::size_t slash = nameOrPath.find('/');
    if (slash == std::string_view::npos) {
        for (GameObject* root : rootObjects())
            if (GameObject* found = findDeep(root, nameOrPath, includeInactive)) return found;
        return nullptr;
    }
    const std::string_view top = nameOrPath.substr(0, slash);
    const std::string_view rest = nameOrPath.substr(slash + 1);
    for (GameObject* root : rootObjects()) {
        if (root->name() != top) continue;
        GameObject* found = rest.empty() ? root : root->findChild(rest);
        if (found && (includeInactive || found->activeInHierarchy())) return found;
    }
    // A path may also start at an object below the roots, found by its name.
    for (GameObject* root : rootObjects())
        if (GameObject* start = findDeep(root, top, true)) {
            // The start may be inactive, since only the object found at the end has to meet the
            // caller's wish. One start is tried under each top object.
            GameObject* found = rest.empty() ? start : start->findChild(rest);
            if (found && (includeInactive || found->activeInHierarchy())) return found;
        }
    return nullptr;
}

std::vector<Camera*> Engine::cameras() const {
    // Sorts a copy on each call, as depths may have changed since the last one. Cameras of equal
    // depth keep the order in which they were added.
    std::vector<Camera*> sorted = cameras_;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
    return sorted;
}

std::vector<Camera*> Engine::activeCameras() const {
    std::vector<Camera*> active;
    for (Camera* c : cameras())
        if (c->isActiveAndEnabled()) active.push_back(c);
    return active;
}

void Engine::addCamera(Camera* camera) {
    cameras_.push_back(camera);
    requestRedraw();
}

void Engine::removeCamera(Camera* camera) {
    std::erase(cameras_, camera);
    requestRedraw();
}

void Engine::setApplicationPaused(bool paused) {
    paused_ = paused;
    // The targets are gathered as weak references first, because a pause hook may destroy other
    // components. Calling this twice with the same value calls the hooks twice.
    std::vector<WeakRef<Component>> targets;
    for (GameObject* root : rootObjects())
        for (Component* c : root->getComponentsInChildren<Component>()) targets.emplace_back(c);
    for (auto& ref : targets)
        if (Component* c = ref.get(); c && c->awoken_ && !c->destroying_) c->onApplicationPause(paused);
}

}  // namespace engine
