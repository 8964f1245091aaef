// The popup queue as the rest of the game sees it. Lower priorities are shown
// first; a popup queued without one gets DefaultPriorityIndex.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"
#include "ui/ScreenOrder.h"

struct WindowAttributes {
    static constexpr int DefaultPriorityIndex = ScreenOrder::DEFAULT_PRIORITY;

    WindowAttributes(engine::GameObject* window, int priority)
        : windowObject(window), priorityIndex(priority < 0 ? 0 : priority) {}

    engine::WeakRef<engine::GameObject> windowObject;
    int priorityIndex;
};

class AbstractWindowsManager : public engine::Component {
public:
    // The first window manager in the scene, cached.
    static AbstractWindowsManager* Instance();

    virtual void AddToQueue(engine::GameObject* window) { AddToQueue(window, WindowAttributes::DefaultPriorityIndex); }
    virtual void AddToQueue(engine::GameObject* /*window*/, int /*priority*/) {}
    virtual void RemoveFromQueue(engine::GameObject* /*window*/) {}
    // Shows a popup at once, outside the queue (a popup the player opened from
    // another one): a manager draws it whole above whatever shows, so nothing
    // below it takes a tap, and holds the queue until it closes.
    virtual void ShowAtOnce(engine::GameObject* window) {
        if (window) window->setActive(true);
    }

};
