// The three ways a part finds a scene-wide manager of type T. Each caches the
// instance it found in the game's session and looks again once the engine has
// destroyed it.
//   SceneSingleton<T>           the first T in the scene, or none;
//   SelfGeneratingSingleton<T>  as above, else a new object carrying a new T;
//   TemplateSingleton<T>        as above, else an instance of the scene
//                               template named after T.
#pragma once

#include <string>

#include "base/Log.h"
#include "base/TypeName.h"
#include "engine/core/Engine.h"
#include "engine/core/WeakRef.h"
#include "storage/GameSession.h"

template <class T>
class SceneSingleton {
public:
    static T* Instance() {
        engine::WeakRef<T>& instance = cached();
        if (T* found = instance.get()) return found;
        instance = engine::Engine::current().findObjectOfType<T>();
        return instance.get();
    }
    static void forget() { cached().reset(); }

protected:
    static void remember(T* instance) { cached() = instance; }

private:
    struct Cache {
        engine::WeakRef<T> instance;
    };
    static engine::WeakRef<T>& cached() { return halvorn::storage::GameSession::current().get<Cache>().instance; }
};

template <class T>
class SelfGeneratingSingleton {
public:
    static T* Instance() {
        engine::WeakRef<T>& instance = cached();
        if (T* known = instance.get()) return known;
        if (T* found = engine::Engine::current().findObjectOfType<T>()) {
            instance = found;
            return found;
        }
        engine::GameObject* object = engine::Engine::current().createObject(base::typeName<T>() + "_(self-generated)");
        T& made = object->addComponent<T>();
        cached() = &made;  // looked up again: adding the component may have made other states
        return &made;
    }

private:
    struct Cache {
        engine::WeakRef<T> instance;
    };
    static engine::WeakRef<T>& cached() { return halvorn::storage::GameSession::current().get<Cache>().instance; }
};

template <class T>
class TemplateSingleton {
public:
    // Scene templates of these managers are registered under this folder.
    static std::string templatePath() { return "Templates/" + base::typeName<T>(); }

    static T* Instance() {
        if (T* known = cached().get()) return known;
        engine::Engine& engine = engine::Engine::current();
        if (T* found = engine.findObjectOfType<T>()) {
            cached() = found;
            return found;
        }
        const std::string path = templatePath();
        if (!engine.templates().has(path)) {
            base::Log::error("Could not find " + path + " in resources.");
            return nullptr;
        }
        engine::GameObject* object = engine.templates().instantiate(path);
        T* made = object ? object->getComponentInChildren<T>(true) : nullptr;
        if (!made) {
            base::Log::error("TemplateSingleton :: instantiating " + path + " failed.");
            return nullptr;
        }
        object->setName(base::typeName<T>() + "_(self-instantiated)");
        base::Log::info("TemplateSingleton :: created an instance of " + base::typeName<T>() + ".");
        cached() = made;
        return made;
    }

private:
    struct Cache {
        engine::WeakRef<T> instance;
    };
    static engine::WeakRef<T>& cached() { return halvorn::storage::GameSession::current().get<Cache>().instance; }
};
