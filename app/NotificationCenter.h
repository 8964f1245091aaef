// Carries named broadcast events between parts of the game. Observers register
// for a name; a post reaches, synchronously and in registration order, every
// component on each observer's object that has a handler of that name.
// The one center lives on its own object, survives scene loads, and is made on
// first use.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/Notification.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"

class NotificationCenter : public engine::Component {
public:
    static constexpr const char* OBJECT_NAME = "Default Notification Center";

    // The single center; made (with its object) when none exists.
    static NotificationCenter& DefaultCenter();

    void AddObserver(engine::Component* observer, const std::string& name);
    // The sender is accepted for callers that name one; observers hear every sender.
    void AddObserver(engine::Component* observer, const std::string& name, engine::Component* sender);
    void RemoveObserver(engine::Component* observer, const std::string& name);

    void PostNotification(engine::Component* sender, const std::string& name);
    void PostNotification(engine::Component* sender, const std::string& name, NotificationData data);
    void PostNotification(const Notification& notification);

    // Registered observers of a name, dead entries included; null when the
    // name has no list.
    const std::vector<engine::WeakRef<engine::Component>>* observers(const std::string& name) const;

protected:
    void awake() override;
    void onDestroy() override;

private:
    // A center that is not the remembered one removes its own object.
    void destroyIfDuplicate();

    std::map<std::string, std::vector<engine::WeakRef<engine::Component>>, std::less<>> notifications_;
    int sceneListener_ = 0;

    // The default center of the game's session and the object carrying it.
    struct State {
        engine::WeakRef<NotificationCenter> defaultCenter;
        engine::WeakRef<engine::GameObject> objectContainer;
    };
    static State& state();
};
