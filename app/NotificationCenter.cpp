/*
 * Keeps a list of weak references to observers for each event name, and delivers a post by sending
 * a message of that name to each live observer's object. The session state remembers the default
 * center and the object carrying it: DefaultCenter() makes them when missing, and awake() adopts a
 * center when no container is remembered. A center on another object destroys that object, checked
 * on awake and after each scene load. Dead observers are swept from a list after a post that met
 * them.
 */
#include "app/NotificationCenter.h"

#include <algorithm>
#include <exception>
#include <functional>

#include "base/Log.h"
#include "engine/core/Engine.h"
#include "storage/GameSession.h"

NotificationCenter::State& NotificationCenter::state() { return halvorn::storage::GameSession::current().get<State>(); }

NotificationCenter& NotificationCenter::DefaultCenter() {
    if (NotificationCenter* center = state().defaultCenter.get()) return *center;
    engine::GameObject* object = engine::Engine::current().createObject(OBJECT_NAME);
    // Recorded before the component is added, so that its awake() finds its own object as the
    // container and does not take itself for a duplicate.
    state().objectContainer = object;
    engine::GameObject::dontDestroyOnLoad(object);
    NotificationCenter& center = object->addComponent<NotificationCenter>();
    state().defaultCenter = &center;
    return center;
}

void NotificationCenter::awake() {
    // A center placed in a scene becomes the default one when there is none yet.
    if (!state().objectContainer) {
        state().objectContainer = &gameObject();
        state().defaultCenter = this;
        engine::GameObject::dontDestroyOnLoad(&gameObject());
    }
    destroyIfDuplicate();
    sceneListener_ = engine().sceneManager().addSceneLoadedListener([this](engine::Scene&) { destroyIfDuplicate(); });
}

void NotificationCenter::onDestroy() {
    // The listener captures this, so it must be removed before the center is gone; zero means none
    // was registered.
    if (sceneListener_) engine().sceneManager().removeSceneLoadedListener(sceneListener_);
}

void NotificationCenter::destroyIfDuplicate() {
    if (state().objectContainer && state().objectContainer.get() != &gameObject()) engine::GameObject::destroy(&gameObject());
}

void NotificationCenter::AddObserver(engine::Component* observer, const std::string& name) {
    if (name.empty()) {
        base::Log::info("Null name specified for notification in AddObserver.");
        return;
    }
    auto& list = notifications_[name];
    // Registering the same observer again under one name leaves its single entry and its place in
    // the order unchanged.
    const bool present = std::any_of(list.begin(), list.end(), [observer](const auto& o) { return o == observer; });
    if (!present) list.emplace_back(observer);
}

void NotificationCenter::AddObserver(engine::Component* observer, const std::string& name, engine::Component*) {
    AddObserver(observer, name);
}

void NotificationCenter::RemoveObserver(engine::Component* observer, const std::string& name) {
    auto it = notifications_.find(name);
    if (it == notifications_.end()) return;
    auto& list = it->second;
    list.erase(std::remove_if(list.begin(), list.end(), [observer](const auto& o) { return o == observer; }),
               list.end());
    // An emptied list is dropped, so a later post of that name logs that no list was found.
    if (list.empty()) notifications_.erase(it);
}

void NotificationCenter::PostNotification(engine::Component* sender, const std::string& name) {
    PostNotification(Notification(sender, name));
}

void NotificationCenter::PostNotification(engine::Component* sender, const std::string& name, NotificationData data) {
    PostNotification(Notification(sender, name, std::make_shared<const NotificationData>(std::move(data))));
}

void NotificationCenter::PostNotification(const Notification& notification) {
    if (notification.name().empty()) {
        base::Log::info("Null name sent to PostNotification.");
        return;
    }
    auto it = notifications_.find(notification.name());
    if (it == notifications_.end()) {
        base::Log::info("Notify list not found in PostNotification: " + notification.name());
        return;
    }
    // Registrations made while this name is delivered count from the next post.
    const auto snapshot = it->second;
    bool anyDead = false;
    for (const auto& entry : snapshot) {
        // The loop walks the copy, so an observer removed during delivery still gets this post if
        // it is alive.
        engine::Component* observer = entry.get();
        if (!observer) {
            anyDead = anyDead || entry.expired();
            continue;
        }
        try {
            // The message goes to the whole object, so two observers registered on one object
            // cause two sends to it.
            observer->gameObject().sendMessage(notification.name(), std::cref(notification));
        } catch (const std::exception& e) {
            base::Log::error("NotificationCenter :: handler of " + notification.name() + " failed: " + e.what());
        }
    }
    // The copy cannot be cleaned in place of the real list, so the sweep below runs only when an
    // expired entry was met.
    if (!anyDead) return;
    // The list may have changed during delivery; look it up again. It stays in
    // the table even when empty, so later posts are not reported as missing.
    it = notifications_.find(notification.name());
    if (it == notifications_.end()) return;
    auto& list = it->second;
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& o) { return o.expired(); }), list.end());
}

const std::vector<engine::WeakRef<engine::Component>>* NotificationCenter::observers(const std::string& name) const {
    auto it = notifications_.find(name);
    return it == notifications_.end() ? nullptr : &it->second;
}
