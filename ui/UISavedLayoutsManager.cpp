/*
 * Keeps one layout choice per game session and tells subscribers when it is set or re-announced.
 * On waking, a manager settles whether it or an earlier one survives, records the screen's size
 * and picks the first arrangement without notifying. Later frames and resize events go through
 * checkScreen, which compares sizes, asks layoutFor and ends in notify. ToggleLayouts and
 * SetLayout reach notify without looking at the screen. The choice and the cached manager live in
 * the session's State, while subscribers and the last seen size belong to the manager.
 */
#include "ui/UISavedLayoutsManager.h"

#include <cstdint>
#include <string>

#include "base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "storage/GameSession.h"

const char* layoutTypeName(UISavedLayoutType type) {
    return type == UISavedLayoutType::Portrait ? "portrait" : "landscape";
}

const char* arrangementName(UISavedLayoutType type) {
    return type == UISavedLayoutType::Sideways ? "sideways" : layoutTypeName(type);
}

// With the limit at 600, 844 by 390 gives Sideways, 800 by 600 gives Landscape because the test is
// strict, and 390 by 844 gives Portrait whatever its height.
UISavedLayoutType UISavedLayoutsManager::layoutFor(int width, int height, UISavedLayoutType current) {
    if (height > width) return UISavedLayoutType::Portrait;
    if (width > height) return height < SIDEWAYS_HEIGHT ? UISavedLayoutType::Sideways : UISavedLayoutType::Landscape;
    return current;
}

UISavedLayoutsManager::State& UISavedLayoutsManager::state() {
    return halvorn::storage::GameSession::current().get<State>();
}

UISavedLayoutType UISavedLayoutsManager::currentLayoutType() { return state().currentLayoutType; }

void UISavedLayoutsManager::setCurrentLayoutType(UISavedLayoutType layout) { state().currentLayoutType = layout; }

UISavedLayoutsManager* UISavedLayoutsManager::Instance() {
    if (!engine::Engine::exists()) return nullptr;
    State& s = state();
    // The weak reference turns null once the manager is destroyed, so a stale cache falls through
    // to a new search.
    if (UISavedLayoutsManager* cached = s.instance.get()) return cached;
    s.instance = engine::Engine::current().findObjectOfType<UISavedLayoutsManager>();
    if (UISavedLayoutsManager* found = s.instance.get()) return found;
    if (!s.warnedOnce) {
        s.warnedOnce = true;
        base::Log::warning("No UISavedLayoutsManager...");
    }
    return nullptr;
}

void UISavedLayoutsManager::awake() {
    engine::GameObject* object = &gameObject();
    engine::GameObject::dontDestroyOnLoad(object);  // also takes it out from under any parent
    UISavedLayoutsManager* existing = state().instance.get();
    if (!existing) existing = engine().findObjectOfType<UISavedLayoutsManager>();
    // The cache or the search may already yield this very manager, which must not destroy itself.
    // A duplicate returns before it adds a resize listener, so its screenListener_ stays 0.
    if (existing && existing != this) {
        state().instance = existing;
        engine::GameObject::destroy(object);
        return;
    }
    state().instance = this;
    object->setName(object->name() + " Instance");
    // The screen's shape as it is now, so that what the scene builds after the
    // manager takes the right arrangement at once, not a frame later.
    lastScreenSizeX = engine().screen().width();
    lastScreenSizeY = engine().screen().height();
    state().currentLayoutType = layoutFor(lastScreenSizeX, lastScreenSizeY, state().currentLayoutType);
    // A resize is acted on at once (a driver command, a window event), not a frame later.
    engine::WeakRef<UISavedLayoutsManager> self(this);
    screenListener_ = engine().screen().addResizeListener([self](int, int) {
        if (UISavedLayoutsManager* manager = self.get()) manager->checkScreen();
    });
}

void UISavedLayoutsManager::onDestroy() {
    if (screenListener_ && engine::Engine::exists()) engine().screen().removeResizeListener(screenListener_);
    screenListener_ = 0;
}

// Ids start at 1 and are not reused after a removal, so an old id can't remove a newer subscriber.
int UISavedLayoutsManager::addLayoutChanged(Handler handler) {
    onLayoutChanged_.emplace_back(nextId_, std::move(handler));
    return nextId_++;
}

void UISavedLayoutsManager::removeLayoutChanged(int id) {
    std::erase_if(onLayoutChanged_, [id](const auto& entry) { return entry.first == id; });
}

void UISavedLayoutsManager::ToggleLayouts() {
    // Sideways counts as not Portrait, so it toggles to Portrait; toggling back gives Landscape,
    // and Sideways returns when checkScreen next sees a changed size that calls for it.
    ToggleLayouts(state().currentLayoutType == UISavedLayoutType::Portrait ? UISavedLayoutType::Landscape
                                                                            : UISavedLayoutType::Portrait);
}

void UISavedLayoutsManager::ToggleLayouts(UISavedLayoutType layout) {
    state().currentLayoutType = layout;
    notify();
}

void UISavedLayoutsManager::SetLayout(UISavedLayoutType) { notify(); }

void UISavedLayoutsManager::checkScreen() {
    if (isDestroying() || gameObject().isMarkedForDestroy()) return;
    const engine::Screen& screen = engine().screen();
    const int width = screen.width();
    const int height = screen.height();
    // An unchanged size leaves a layout forced by ToggleLayouts in place.
    if (width == lastScreenSizeX && height == lastScreenSizeY) return;
    // Stored before notify, so a handler that calls checkScreen again returns early instead of
    // recursing.
    lastScreenSizeX = width;
    lastScreenSizeY = height;
    state().currentLayoutType = layoutFor(width, height, state().currentLayoutType);
    notify();
}

void UISavedLayoutsManager::notify() {
    if (onLayoutChanged_.empty()) {
        base::Log::error("No subscribers! " + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        return;
    }
    // Handlers added during the round wait for the next one, and those removed during it are still
    // called this time.
    const auto handlers = onLayoutChanged_;  // a handler may subscribe or unsubscribe
    for (const auto& [id, handler] : handlers)
        if (handler) handler(*this);
    engine().requestRedraw();
}
