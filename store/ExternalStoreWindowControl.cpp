/*
 * Gives a store window a duplicate made from the template of the same name and keeps it for reuse;
 * a window without a template is returned itself.
 */
#include "store/ExternalStoreWindowControl.h"

#include "base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Templates.h"
#include "store/StoreLayers.h"
#include "store/StoreWindowManager.h"

engine::GameObject* ExternalStoreWindowControl::GetDuplicateWindow(engine::GameObject* window) {
    if (!window) return nullptr;
    const std::string& name = window->name();
    for (const auto& [original, copy] : windowDuplicates)
        if (copy.get() == window) {
            base::Log::warning(
                "You tried to make a duplicate of something that is already a duplicate, you sicko. :) It's okay. "
                "Not making a duplicate -- just returning your existing duplicate (" + original + ")");
            return window;
        }
    // The second test passes over an entry whose copy is gone; a new copy then replaces it under
    // the same name.
    if (const auto found = windowDuplicates.find(name); found != windowDuplicates.end() && found->second)
        return found->second.get();
    const std::string path = "Templates/" + name;
    if (!engine().templates().has(path)) return window;
    engine::GameObject* copy = engine().templates().instantiate(path, externalWindowsParent.get());
    if (!copy) return window;
    copy->addComponent<StoreWindow>();
    // A new copy takes this object's layer and starts hidden; one reused from the table is
    // returned in whatever state it has.
    setLayerRecursively(copy, gameObject().layer());
    copy->setActive(false);
    windowDuplicates[name] = copy;
    return copy;
}
