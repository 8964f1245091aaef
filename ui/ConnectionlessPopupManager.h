// The directory of shared popups: its object holds them as children, and parts
// that are not wired to a popup find it here by its component type.
#pragma once

#include <string>

#include "base/Log.h"
#include "base/TypeName.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"
#include "ui/AbstractWindowsManager.h"
#include "storage/GameSession.h"

class ConnectionlessPopupManager : public engine::Component {
public:
    // The first directory in the scene, cached.
    static ConnectionlessPopupManager* Instance();

    // The one popup of type T among the children (inactive ones included);
    // none, with an error, when there is not exactly one.
    template <class T>
    T* GetWindow() const {
        std::vector<T*> found;
        for (std::size_t i = 0; i < gameObject().childCount(); ++i)
            for (T* t : gameObject().child(i)->template getComponentsInChildren<T>(true)) found.push_back(t);
        if (found.size() == 1) return found.front();
        base::Log::error("Found " + std::to_string(found.size()) + " '" + base::typeName<T>() +
                         "'s when searching. Add one as a child please.");
        return nullptr;
    }

    // Queues the popup with `priority`, or with doQueue false shows it at once,
    // above whatever popup shows.
    template <class T>
    void EnableWindow(int priority, bool doQueue) {
        T* window = GetWindow<T>();
        if (!window) return;
        if (doQueue) {
            if (AbstractWindowsManager* manager = AbstractWindowsManager::Instance())
                manager->AddToQueue(&window->gameObject(), priority);
        } else if (AbstractWindowsManager* manager = AbstractWindowsManager::Instance()) {
            manager->ShowAtOnce(&window->gameObject());
        } else {
            window->gameObject().setActive(true);
        }
    }

};

// The popup of type T from the directory, cached in the game's session after the first lookup.
template <class T>
class ConnectionlessPopupSingleton {
public:
    static T* Instance() {
        engine::WeakRef<T>& instance = cached();
        if (T* known = instance.get()) return known;
        if (ConnectionlessPopupManager* directory = ConnectionlessPopupManager::Instance())
            cached() = directory->GetWindow<T>();
        return cached().get();
    }

private:
    struct Cache {
        engine::WeakRef<T> instance;
    };
    static engine::WeakRef<T>& cached() { return halvorn::storage::GameSession::current().get<Cache>().instance; }
};
