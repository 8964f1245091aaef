/*
 * Finds the popup directory in the scene and remembers it weakly in the game session; if that
 * directory is destroyed, the next call searches the scene again.
 */
#include "ui/ConnectionlessPopupManager.h"

#include "engine/core/Engine.h"
#include "storage/GameSession.h"

namespace {

// The single instance, kept for the game's session.
engine::WeakRef<ConnectionlessPopupManager>& instanceRef() { return halvorn::storage::GameSession::current().instanceOf<ConnectionlessPopupManager>(); }

}  // namespace

ConnectionlessPopupManager* ConnectionlessPopupManager::Instance() {
    if (ConnectionlessPopupManager* cached = instanceRef().get()) return cached;
    instanceRef() = engine::Engine::current().findObjectOfType<ConnectionlessPopupManager>(true);
    return instanceRef().get();
}
