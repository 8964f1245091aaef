/*
 * Finds the window manager in the scene and remembers it weakly in the game session, so that once
 * it is destroyed the next call searches again.
 */
#include "ui/AbstractWindowsManager.h"

#include "engine/core/Engine.h"
#include "storage/GameSession.h"

namespace {

// The single instance, kept for the game's session.
engine::WeakRef<AbstractWindowsManager>& instanceRef() { return halvorn::storage::GameSession::current().instanceOf<AbstractWindowsManager>(); }

}  // namespace

AbstractWindowsManager* AbstractWindowsManager::Instance() {
    if (AbstractWindowsManager* cached = instanceRef().get()) return cached;
    instanceRef() = engine::Engine::current().findObjectOfType<AbstractWindowsManager>();
    return instanceRef().get();
}
