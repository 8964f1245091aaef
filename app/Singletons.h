// The three ways a part finds a scene-wide manager of type T. Each caches the
// instance it found and looks again once the engine has destroyed it.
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

template <class T>
class SceneSingleton {
public:
    static T* Instance() {
        if (T* cached = instance_.get()) return cached;
        instance_ = engine::Engine::current().findObjectOfType<T>();
        return instance_.get();
    }
    static void forget() { instance_.reset(); }

protected:
    static void remember(T* instance) { instance_ = instance; }

private:
    static inline engine::WeakRef<T> instance_;
};

template <class T>
class SelfGeneratingSingleton {
public:
    static T* Instance() {
        if (T* cached = instance_.get()) return cached;
        if (T* found = engine::Engine::current().findObjectOfType<T>()) {
            instance_ = found;
            return found;
        }
        engine::GameObject* object = engine::Engine::current().createObject(base::typeName<T>() + "_(self-generated)");
        instance_ = &object->addComponent<T>();
        return instance_.get();
    }

private:
    static inline engine::WeakRef<T> instance_;
};

template <class T>
class TemplateSingleton {
public:
    // Scene templates of these managers are registered under this folder.
    static std::string templatePath() { return "Templates/" + base::typeName<T>(); }

    static T* Instance() {
        if (T* cached = instance_.get()) return cached;
        engine::Engine& engine = engine::Engine::current();
        if (T* found = engine.findObjectOfType<T>()) {
            instance_ = found;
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
        instance_ = made;
        return made;
    }

private:
    static inline engine::WeakRef<T> instance_;
};
