// One loaded scene: its name, build index and top objects.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Engine;
class GameObject;

class Scene {
public:
    Scene(Engine& engine, std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }

    GameObject* createObject(std::string name);
    std::vector<GameObject*> rootObjects() const;
    // The invisible root the top objects hang from.
    GameObject& root() { return *root_; }

    // Destroys every object, with onDisable and onDestroy.
    void unload();

private:
    Engine& engine_;
    std::string name_;
    int buildIndex_;
    std::unique_ptr<GameObject> root_;
};

}  // namespace engine
