/*
 * Shows the store's queued windows one at a time in place of the main store window, with a dimming
 * background. Add only appends; a later update shows the front entry, which stays in the queue
 * while it is on screen. When that window goes inactive, update takes it off and leaves the next
 * one to the following update, or brings the main window back. The same update moves the fade and
 * closes an open store once no window is active or waiting.
 */
#include "store/StoreWindowManager.h"

#include <algorithm>

#include "base/Log.h"
#include "engine/core/Engine.h"
#include "engine/toolkit/BoxCollider.h"
#include "engine/toolkit/Widget.h"
#include "store/StoreController.h"
#include "storage/GameSession.h"
#include "store/StoreView.h"

namespace {

// The single instance, kept for the game's session.
engine::WeakRef<StoreWindowManager>& instanceRef() { return halvorn::storage::GameSession::current().instanceOf<StoreWindowManager>(); }

}  // namespace

StoreWindowManager* StoreWindowManager::Instance() {
    if (StoreWindowManager* cached = instanceRef().get()) return cached;
    instanceRef() = engine::Engine::current().findObjectOfType<StoreWindowManager>(true);
    return instanceRef().get();
}

void StoreWindowManager::awake() { collectChildren(); }

// Filled in awake only, so a StoreWindow added under this object later is not seen by
// anyStoreWindowActive.
void StoreWindowManager::collectChildren() {
    storeWindowChildren_.clear();
    for (StoreWindow* window : gameObject().getComponentsInChildren<StoreWindow>(true))
        storeWindowChildren_.emplace_back(&window->gameObject());
}

void StoreWindowManager::Add(engine::GameObject* window) {
    if (window) queuedWindows_.emplace_back(window);
}

void StoreWindowManager::ShowWindow(engine::GameObject* window) {
    if (!window) return;
    currentWindow_ = window;
    window->setActive(true);
    FadeInBackground();
}

void StoreWindowManager::CloseCurrentWindow() {
    if (!queuedWindows_.empty()) {
        if (engine::GameObject* first = queuedWindows_.front().get()) first->setActive(false);
        queuedWindows_.erase(queuedWindows_.begin());
    }
    // Without the reset, a window queued twice would still be the current one on its second turn
    // and would not be switched on again.
    currentWindow_.reset();
}

// The front of the queue, which may not be on screen yet; currentWindow() gives the one last
// shown.
engine::GameObject* StoreWindowManager::GetCurrentWindow() const {
    return queuedWindows_.empty() ? nullptr : queuedWindows_.front().get();
}

int StoreWindowManager::GetQueuedWindowCount() const {
    return static_cast<int>(queuedWindows_.size()) + (currentWindow_ ? 1 : 0);
}

bool StoreWindowManager::anyStoreWindowActive() const {
    return std::any_of(storeWindowChildren_.begin(), storeWindowChildren_.end(), [](const auto& w) {
        const engine::GameObject* o = w.get();
        return o && o->activeSelf();
    });
}

void StoreWindowManager::FadeOutBackground() {
    engine::ui::Widget* panel = background.get();
    if (!panel) return;
    // Starting from the present alpha lets one fade take over from another midway without a jump.
    fadeFrom_ = panel->alpha();
    fadeTo_ = 0;
    fadeSeconds_ = FADE_OUT_SECONDS;
    fadeElapsed_ = 0;
    if (auto* collider = panel->gameObject().getComponent<engine::ui::BoxCollider>()) collider->setEnabled(false);
}

void StoreWindowManager::FadeInBackground() {
    engine::ui::Widget* panel = background.get();
    if (!panel) return;
    // A finished fade-out switched the panel off, so it must come on before it can be seen.
    panel->gameObject().setActive(true);
    fadeFrom_ = panel->alpha();
    fadeTo_ = BACKGROUND_ALPHA;
    fadeSeconds_ = FADE_IN_SECONDS;
    fadeElapsed_ = 0;
    if (auto* collider = panel->gameObject().getComponent<engine::ui::BoxCollider>()) collider->setEnabled(true);
}

void StoreWindowManager::dropGone() {
    std::erase_if(queuedWindows_, [](const auto& w) { return !w.get(); });
}

void StoreWindowManager::update() {
    // Done first: an empty reference at the front would never be shown or closed, and would hold
    // up the rest.
    dropGone();
    StoreView* view = StoreView::Instance();
    engine::GameObject* mainWindow = view ? view->mainWindow() : nullptr;
    if (!queuedWindows_.empty()) {
        if (mainWindow && mainWindow->activeSelf()) mainWindow->setActive(false);
        engine::GameObject* first = queuedWindows_.front().get();
        // A window that has just switched itself off is still the current one, so it is not shown
        // again here but closed below.
        if (first != currentWindow_.get()) ShowWindow(first);
    }
    if (engine::GameObject* current = currentWindow_.get(); current && !current->activeSelf()) {
        StoreController::debugLog("CURRENT WINDOW DEACTIVATED. CLOSING IT.");
        CloseCurrentWindow();
        if (queuedWindows_.empty() && mainWindow) mainWindow->setActive(true);
    }
    // Only an open store is closed up: closing a closed store every frame would
    // tell the game it closed, again and again.
    if (view && view->isOpen() && !anyStoreWindowActive() && queuedWindows_.empty()) {
        base::Log::warning("NO STORE WINDOWS ACTIVE. CLOSING UP THE STORE BAG.");
        view->CloseStore();
    }
    // fadeSeconds_ above 0 means a fade is running. Fading out from 0.72, 0.1 s of 0.4 gives t =
    // 0.25 and alpha 0.54.
    if (engine::ui::Widget* panel = background.get(); panel && fadeSeconds_ > 0) {
        fadeElapsed_ += engine().clock().deltaTime();
        const double t = std::min(1.0, fadeElapsed_ / fadeSeconds_);
        panel->setAlpha(fadeFrom_ + static_cast<float>(t) * (fadeTo_ - fadeFrom_));
        if (t >= 1.0) {
            fadeSeconds_ = 0;
            if (fadeTo_ <= 0) panel->gameObject().setActive(false);
        }
    }
}
