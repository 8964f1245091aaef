/*
 * Answers from a weak cache, and searches the scene again whenever that holds no directory.
 */
#include "ui/ConnectionlessPopupManager.h"

#include "engine/core/Engine.h"

ConnectionlessPopupManager* ConnectionlessPopupManager::Instance() {
    if (ConnectionlessPopupManager* cached = instance_.get()) return cached;
    instance_ = engine::Engine::current().findObjectOfType<ConnectionlessPopupManager>(true);
    return instance_.get();
}
