/*
 * Answers from a weak cache, and searches the scene again whenever that holds no manager.
 */
#include "ui/AbstractWindowsManager.h"

#include "engine/core/Engine.h"

AbstractWindowsManager* AbstractWindowsManager::Instance() {
    if (AbstractWindowsManager* cached = instance_.get()) return cached;
    instance_ = engine::Engine::current().findObjectOfType<AbstractWindowsManager>();
    return instance_.get();
}
