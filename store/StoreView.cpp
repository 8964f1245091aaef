/*
 * Finds the scene's view once and keeps a weak reference in the session; when that is empty or its
 * view has been destroyed, the next call searches again.
 */
#include "store/StoreView.h"

#include "engine/core/Engine.h"
#include "engine/core/WeakRef.h"
#include "storage/GameSession.h"

namespace {

// The single instance, kept for the game's session.
engine::WeakRef<StoreView>& instanceRef() { return halvorn::storage::GameSession::current().instanceOf<StoreView>(); }

}  // namespace

StoreView* StoreView::Instance() {
    if (!engine::Engine::exists()) return nullptr;
    if (StoreView* cached = instanceRef().get()) return cached;
    instanceRef() = engine::Engine::current().findObjectOfType<StoreView>(true);
    return instanceRef().get();
}
