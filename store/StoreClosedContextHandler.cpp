/*
 * Holds the reason the store was opened and clears it when the OnStoreClose notification arrives.
 * awake makes the component the session's instance and subscribes it, each later scene load
 * subscribes it again, and onDestroy removes both the scene listener and the observer.
 */
#include "store/StoreClosedContextHandler.h"

#include "app/NotificationCenter.h"
#include "base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/WeakRef.h"
#include "store/StoreController.h"
#include "storage/GameSession.h"

namespace {

// The single instance, kept for the game's session.
engine::WeakRef<StoreClosedContextHandler>& instanceRef() { return halvorn::storage::GameSession::current().instanceOf<StoreClosedContextHandler>(); }

}  // namespace

StoreClosedContextHandler* StoreClosedContextHandler::Instance() {
    // The weak reference is empty until awake or an earlier search has filled it; only then is the
    // engine searched. Callers must expect null.
    if (StoreClosedContextHandler* cached = instanceRef().get()) return cached;
    if (!engine::Engine::exists()) return nullptr;
    instanceRef() = engine::Engine::current().findObjectOfType<StoreClosedContextHandler>(true);
    return instanceRef().get();
}

const engine::MessageTable& StoreClosedContextHandler::messages() const {
    // The message name is the same string that subscribe registers; change both together.
    return engine::MessageTable::of<StoreClosedContextHandler>(
        Component::messages(), [](auto& t) { t.handle("OnStoreClose", &StoreClosedContextHandler::OnStoreClose); });
}

void StoreClosedContextHandler::awake() {
    instanceRef() = this;
    subscribe();
    sceneListener_ = engine().sceneManager().addSceneLoadedListener([this](engine::Scene&) { subscribe(); });
}

void StoreClosedContextHandler::onDestroy() {
    // Zero means awake never added a listener.
    if (sceneListener_) engine().sceneManager().removeSceneLoadedListener(sceneListener_);
    NotificationCenter::DefaultCenter().RemoveObserver(this, "OnStoreClose");
}

void StoreClosedContextHandler::subscribe() {
    NotificationCenter& center = NotificationCenter::DefaultCenter();
    // Removing first keeps repeated scene loads from piling up registrations.
    center.RemoveObserver(this, "OnStoreClose");
    center.AddObserver(this, "OnStoreClose");
}

void StoreClosedContextHandler::OnStoreClose() {
    if (StoreController::LogDebug())
        base::Log::warning("StoreClosedContextManager.OnStoreClose() ~~ Context:" +
                           std::string(storeOpenedContextName(Context)));
    if (Context == StoreOpenedContext::OUT_OF_CREDITS) {
        // The table's own watch-videos popup takes this over once it exists;
        // the store's offer is not reopened here, or closing it would open the store again.
    }
    // Reset last, since the log line above still reads it; the next opening starts without an old
    // reason.
    Context = StoreOpenedContext::NONE;
}
