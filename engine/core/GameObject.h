// A scene object: a name, a transform, child objects and components, all owned
// here. Objects are made through Engine::createObject, Scene::createObject or
// createChild; they are destroyed by the engine at the end of the frame after
// destroy(), or when their scene unloads.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MessageTable.h"
#include "engine/core/Transform.h"
#include "engine/core/WeakRef.h"

namespace engine {

class Engine;
class Scene;

class GameObject {
    struct Key {};

public:
    GameObject(Key, Engine& engine, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    // "root/child/grandchild", for messages.
    std::string path() const;
    Engine& engine() const { return *engine_; }
    // The scene it belongs to; null for objects that survive scene loads.
    Scene* scene() const;
    bool isPersistent() const;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    // Hierarchy. parent() is null for an object at the top of its scene.
    GameObject* parent() const;
    std::size_t childCount() const { return children_.size(); }
    GameObject* child(std::size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
    GameObject* createChild(std::string name);
    // A direct child by name, or a path "a/b" through children (inactive included).
    GameObject* findChild(std::string_view nameOrPath) const;
    // Moves under `newParent` (null: the top of its scene), keeping the local
    // position, or the world position when asked. Refuses to make a cycle.
    void setParent(GameObject* newParent, bool keepWorldPosition = false);
    bool isChildOf(const GameObject& ancestor) const;
    int siblingIndex() const;
    void setSiblingIndex(int index);

    // Activation.
    void setActive(bool active);
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }

    // Components.
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        attach(std::move(component));
        return ref;
    }
    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (auto* t = componentAs<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> found;
        for (const auto& c : components_)
            if (auto* t = componentAs<T>(c.get())) found.push_back(t);
        return found;
    }
    // The component as a T, or nullptr: by its ComponentKind bit when T is a
    // class with one of its own (T::COMPONENT_KIND declared by T itself, not
    // inherited), by dynamic_cast otherwise.
    template <class T>
    static T* componentAs(Component* component) {
        using Plain = std::remove_const_t<T>;
        if constexpr (requires { typename Plain::ComponentKindOwner; }) {
            if constexpr (std::is_same_v<typename Plain::ComponentKindOwner, Plain>) {
                return (component->kinds() & Plain::COMPONENT_KIND) != 0 ? static_cast<T*>(component) : nullptr;
            } else {
                return dynamic_cast<T*>(component);
            }
        } else {
            return dynamic_cast<T*>(component);
        }
    }
    // This object first, then its descendants depth first.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = getComponent<T>()) return t;
        for (const auto& child : children_)
            if (T* t = child->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        collectInChildren(found, includeInactive);
        return found;
    }
    // This object first, then its ancestors.
    template <class T>
    T* getComponentInParent(bool includeInactive = false) const {
        for (const GameObject* o = this; o; o = o->parent())
            if (includeInactive || o->activeInHierarchy_)
                if (T* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Delivers a message to every component of this object with a handler of
    // that name (disabled components too; nothing on an inactive object).
    // True when some component handled it.
    bool sendMessage(std::string_view name, const MessageArg& arg = {});
    // The same for this object and all its descendants.
    bool broadcastMessage(std::string_view name, const MessageArg& arg = {}, bool includeInactive = false);

    // Marks for destruction at the end of the frame (children too).
    static void destroy(GameObject* object);
    static void destroy(Component* component);
    // Detaches to the objects that survive scene loads.
    static void dontDestroyOnLoad(GameObject* object);
    bool isMarkedForDestroy() const { return markedForDestroy_; }

    WeakRef<GameObject> weak() { return WeakRef<GameObject>(this); }
    std::shared_ptr<const bool> lifeToken() const { return life_.get(); }

    // Engine side.
    GameObject* parentOrContainer() const { return parent_; }
    bool isContainer() const { return container_; }

private:
    friend class Engine;
    friend class Scene;

    // A container is the invisible root of a scene or of the persistent objects.
    static std::unique_ptr<GameObject> makeContainer(Engine& engine, std::string name, Scene* scene);
    void attach(std::unique_ptr<Component> component);
    std::unique_ptr<GameObject> detachChild(GameObject* child);
    void adopt(std::unique_ptr<GameObject> child);
    void refreshActive();
    const GameObject* container() const;
    template <class T>
    void collectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_)
            if (auto* t = componentAs<T>(c.get())) found.push_back(t);
        for (const auto& child : children_) child->collectInChildren(found, includeInactive);
    }

    Engine* engine_;
    std::string name_;
    Transform transform_;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool markedForDestroy_ = false;
    bool destroying_ = false;
    bool container_ = false;
    Scene* scene_ = nullptr;  // containers only
    LifeToken life_;
};

}  // namespace engine
