/*
 * Keeps the registered scenes and swaps the active one at the end of a frame. The load calls only
 * check that the scene is registered and note the request, in pending_ or in the async_ queue.
 * endOfFrame then takes up at most one request per call and passes its entry to activate, so code
 * that asks for a load goes on running in the old scene.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "base/Log.h"
#include "engine/core/Engine.h"

namespace engine {

SceneManager::SceneManager(Engine& engine) : engine_(engine) {
    active_ = std::make_unique<Scene>(engine, "Untitled", -1);
}

SceneManager::~SceneManager() { shutdown(); }

void SceneManager::shutdown() {
    if (active_) active_->unload();
}

void SceneManager::registerScene(int buildIndex, std::string name, Builder builder) {
    // Drops entries that share either key, so one call can replace two: adding (2, "A") removes
    // both (2, "B") and (1, "A").
    std::erase_if(entries_, [&](const Entry& e) { return e.index == buildIndex || e.name == name; });
    entries_.push_back({buildIndex, std::move(name), std::move(builder)});
}

const SceneManager::Entry* SceneManager::find(int index) const {
    for (const auto& e : entries_)
        if (e.index == index) return &e;
    return nullptr;
}

const SceneManager::Entry* SceneManager::find(std::string_view name) const {
    for (const auto& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

bool SceneManager::hasScene(std::string_view name) const { return find(name) != nullptr; }

bool SceneManager::loadScene(int buildIndex) {
    if (!find(buildIndex)) {
        base::Log::error("SceneManager :: no scene with index " + std::to_string(buildIndex));
        return false;
    }
    // One slot: a later plain load in the same frame replaces this one.
    pending_ = buildIndex;
    return true;
}

bool SceneManager::loadScene(std::string_view name) {
    const Entry* e = find(name);
    if (!e) {
        base::Log::error("SceneManager :: no scene named " + std::string(name));
        return false;
    }
    pending_ = e->index;
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(int buildIndex) {
    if (!find(buildIndex)) {
        base::Log::error("SceneManager :: no scene with index " + std::to_string(buildIndex));
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->sceneIndex_ = buildIndex;
    async_.push_back(op);
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(std::string_view name) {
    const Entry* e = find(name);
    if (!e) {
        base::Log::error("SceneManager :: no scene named " + std::string(name));
        return nullptr;
    }
    return loadSceneAsync(e->index);
}

int SceneManager::addSceneLoadedListener(LoadedListener listener) {
    listeners_.emplace_back(nextListenerId_, std::move(listener));
    return nextListenerId_++;
}

void SceneManager::removeSceneLoadedListener(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void SceneManager::activate(const Entry& entry) {
    const Entry chosen = entry;  // the builder may register scenes
    // The old scene is still the active one while its objects are destroyed, so their callbacks
    // can reach it through activeScene().
    active_->unload();
    active_ = std::make_unique<Scene>(engine_, chosen.name, chosen.index);
    if (chosen.builder) chosen.builder(*active_);
    engine_.requestRedraw();
    // Iterates over a copy, as a listener may add or remove listeners; such changes count from the
    // next activation.
    auto listeners = listeners_;
    for (auto& [id, listener] : listeners) listener(*active_);
}

void SceneManager::endOfFrame() {
    // A plain load wins over background loads still in progress.
    if (pending_ >= 0) {
        // Cleared before activating, so a load requested by the builder or a listener is kept for
        // the next call.
        const int index = std::exchange(pending_, -1);
        if (const Entry* e = find(index)) activate(*e);
        return;
    }
    if (async_.empty()) return;
    // Background loads activate one at a time, in the order asked.
    auto op = async_.front();
    if (op->framesLoaded_ < AsyncOperation::LOADING_FRAMES) {
        ++op->framesLoaded_;
        // With three loading frames progress goes 0.3, 0.6, 0.9; the fourth call is the first that
        // can activate.
        op->progress_ = AsyncOperation::LOADED_PROGRESS * op->framesLoaded_ / AsyncOperation::LOADING_FRAMES;
        return;
    }
    // An operation held back here also holds up those queued behind it.
    if (!op->allowActivation_) return;
    // Leaves the queue before activation, so isLoading() no longer counts it while the builder
    // runs; the local pointer keeps it alive.
    async_.erase(async_.begin());
    if (const Entry* e = find(op->sceneIndex_)) activate(*e);
    op->progress_ = 1;
    op->done_ = true;
    // Moved out first, so a listener that adds another to this operation can't upset the loop.
    auto completed = std::move(op->completed_);
    for (auto& listener : completed) listener();
}

}  // namespace engine
