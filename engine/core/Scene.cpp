/*
 * Keeps a scene's top objects as children of one container object, so creating, listing and
 * unloading them all go through that root.
 */
#include "engine/core/Scene.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(engine), name_(std::move(name)), buildIndex_(buildIndex) {
    root_ = GameObject::makeContainer(engine, "Scene " + name_, this);
}

Scene::~Scene() { unload(); }

GameObject* Scene::createObject(std::string name) { return root_->createChild(std::move(name)); }

std::vector<GameObject*> Scene::rootObjects() const {
    std::vector<GameObject*> roots;
    roots.reserve(root_->childCount());
    for (std::size_t i = 0; i < root_->childCount(); ++i) roots.push_back(root_->child(i));
    return roots;
}

// The root itself stays, so a second call finds no children and does nothing, as when the
// destructor follows an explicit unload.
void Scene::unload() {
    // Last first; an onDestroy may make new objects, which go too.
    while (root_->childCount() > 0) engine_.destroyImmediate(root_->child(root_->childCount() - 1));
}

}  // namespace engine
