/*
 * Keeps a tree of owned objects and spreads activation down it. Children enter through adopt and
 * leave through detachChild, which hand over the unique_ptr, so ownership and parent_ change
 * together. Both adopt and setActive end in refreshActive, which recomputes the cached
 * activeInHierarchy_ and goes on to components and children only when it flips. The topmost
 * ancestor is normally a container, hidden from parent() and path(), and it decides which scene an
 * object belongs to.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "base/Log.h"
#include "engine/core/Engine.h"

namespace engine {

GameObject::GameObject(Key, Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
    // Set before anything is torn down: from here on setParent refuses to move the object,
    // messages are not delivered and a newly attached component does not go live.
    destroying_ = true;
    while (!children_.empty()) children_.pop_back();
    while (!components_.empty()) components_.pop_back();
}

std::unique_ptr<GameObject> GameObject::makeContainer(Engine& engine, std::string name, Scene* scene) {
    auto root = std::make_unique<GameObject>(Key{}, engine, std::move(name));
    root->container_ = true;
    // Set by hand because refreshActive skips containers; with false here no object below could
    // become active.
    root->activeInHierarchy_ = true;
    root->scene_ = scene;
    return root;
}

const GameObject* GameObject::container() const {
    const GameObject* o = this;
    while (o->parent_) o = o->parent_;
    // The top of a detached tree is no container, so this gives null and scene() does too.
    return o->container_ ? o : nullptr;
}

Scene* GameObject::scene() const {
    const GameObject* root = container();
    return root ? root->scene_ : nullptr;
}

bool GameObject::isPersistent() const { return container() == engine_->persistent_.get(); }

std::string GameObject::path() const {
    std::string result = name_;
    for (const GameObject* o = parent(); o; o = o->parent()) result = o->name_ + "/" + result;
    return result;
}

GameObject* GameObject::parent() const { return parent_ && !parent_->container_ ? parent_ : nullptr; }

GameObject* GameObject::createChild(std::string name) {
    auto child = std::make_unique<GameObject>(Key{}, *engine_, std::move(name));
    GameObject* raw = child.get();
    adopt(std::move(child));
    return raw;
}

void GameObject::adopt(std::unique_ptr<GameObject> child) {
    GameObject* raw = child.get();
    raw->parent_ = this;
    children_.push_back(std::move(child));
    // Needs parent_ set, since the active state is derived from the new parent.
    raw->refreshActive();
    if (raw->activeInHierarchy_) engine_->requestRedraw();
}

std::unique_ptr<GameObject> GameObject::detachChild(GameObject* child) {
    auto it = std::find_if(children_.begin(), children_.end(), [child](const auto& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    children_.erase(it);
    // activeInHierarchy_ is left as it was, so a move between two active parents is no flip in
    // adopt and runs no activation hooks.
    owned->parent_ = nullptr;
    return owned;
}

GameObject* GameObject::findChild(std::string_view nameOrPath) const {
    const GameObject* at = this;
    while (!nameOrPath.empty()) {
        const std::size_t slash = nameOrPath.find('/');
        const std::string_view part = nameOrPath.substr(0, slash);
        nameOrPath = slash == std::string_view::npos ? std::string_view() : nameOrPath.substr(slash + 1);
        // Empty parts are skipped, so "a//b" finds the same as "a/b", while "" and "/" end at this
        // object and give null.
        if (part.empty()) continue;
        const GameObject* next = nullptr;
        for (const auto& c : at->children_)
            if (c->name_ == part) {
                // The first match is final: if two children are named "a" and only the second has
                // a "b", "a/b" finds nothing.
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        at = next;
    }
    return at == this ? nullptr : const_cast<GameObject*>(at);
}

bool GameObject::isChildOf(const GameObject& ancestor) const {
    for (const GameObject* o = parent_; o; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

void GameObject::setParent(GameObject* newParent, bool keepWorldPosition) {
    if (container_ || destroying_) return;
    GameObject* target = newParent;
    if (!target) target = const_cast<GameObject*>(container());
    // Returning for the current parent also keeps the sibling order, which adopt would change by
    // appending at the end.
    if (!target || target == parent_) return;
    if (target == this || target->isChildOf(*this)) {
        base::Log::warning("GameObject :: cannot move " + path() + " under itself");
        return;
    }
    if (target->destroying_) return;
    // Read before detaching, while the old parent still counts towards the position.
    const Vec3 world = transform_.position();
    std::unique_ptr<GameObject> self = parent_ ? parent_->detachChild(this) : nullptr;
    if (!self) return;
    target->adopt(std::move(self));
    if (keepWorldPosition) transform_.setPosition(world);
    engine_->requestRedraw();
}

int GameObject::siblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return 0;
}

void GameObject::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    const int from = siblingIndex();
    // The index is the final place, as insertion follows removal: moving A from 0 to 2 in A B C D
    // leaves B C D, then B C A D. Out-of-range values go to the nearest end.
    const int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (from == to) return;
    std::unique_ptr<GameObject> self = std::move(siblings[from]);
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + to, std::move(self));
    engine_->requestRedraw();
}

void GameObject::setActive(bool active) {
    if (container_ || activeSelf_ == active) return;
    activeSelf_ = active;
    const bool wasVisible = activeInHierarchy_;
    refreshActive();
    // Toggling an object under an inactive parent changes nothing on screen, so it asks for no
    // redraw.
    if (wasVisible || activeInHierarchy_) engine_->requestRedraw();
}

void GameObject::refreshActive() {
    if (container_) return;
    const bool active = activeSelf_ && parent_ && parent_->activeInHierarchy_ && !destroying_;
    // Descendants depend on this object only through activeInHierarchy_, so an unchanged value
    // ends the descent here.
    if (active == activeInHierarchy_) return;
    activeInHierarchy_ = active;
    // Index loops: hooks may add components and children as we go.
    for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->refreshLive();
    // Follows the refreshLive loop, so that work the hooks schedule for these components is
    // stopped as well. Merely disabling a component does not come through here.
    if (!active)
        for (std::size_t i = 0; i < components_.size(); ++i) engine_->scheduler().stopAll(components_[i].get());
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->refreshActive();
}

void GameObject::attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // Must precede refreshLive, whose hooks may ask the component for its object.
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    if (destroying_) return;
    raw->refreshLive();
    if (activeInHierarchy_) engine_->requestRedraw();
}

bool GameObject::sendMessage(std::string_view name, const MessageArg& arg) {
    if (!activeInHierarchy_ || destroying_) return false;
    bool handled = false;
    // The size is read again on each pass, so a component added by a handler gets the message too.
    // A handled message still goes on to the remaining components.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroying_) continue;
        if (c->messages().deliver(*c, name, arg)) handled = true;
    }
    return handled;
}

bool GameObject::broadcastMessage(std::string_view name, const MessageArg& arg, bool includeInactive) {
    // Checked once on entry: if a handler deactivates this object, its other components still get
    // the message, but its children then refuse it unless includeInactive is set.
    if (destroying_ || (!includeInactive && !activeInHierarchy_)) return false;
    bool handled = false;
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroying_) continue;
        if (c->messages().deliver(*c, name, arg)) handled = true;
    }
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i]->broadcastMessage(name, arg, includeInactive)) handled = true;
    return handled;
}

void GameObject::destroy(GameObject* object) {
    if (!object || object->container_) return;
    // Only marks, so the object stays in the tree and pointers to it remain usable until the
    // engine destroys it.
    object->engine_->markForDestroy(object);
}

void GameObject::destroy(Component* component) {
    if (!component) return;
    component->engine_->markForDestroy(component);
}

void GameObject::dontDestroyOnLoad(GameObject* object) {
    if (!object || object->container_ || object->destroying_) return;
    GameObject& persistent = object->engine_->persistentRoot();
    if (object->parent_ == &persistent) return;
    // A nested object leaves its parent behind and moves alone with its descendants, keeping its
    // world position.
    object->setParent(&persistent, true);
}

}  // namespace engine
