// Lets the store show windows that live outside it: a copy of such a window
// is made once (from the window's scene template) under the store's own
// parent, so it shows in front of the store camera, and reused afterwards.
#pragma once

#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"

class ExternalStoreWindowControl : public engine::Component {
public:
    engine::WeakRef<engine::GameObject> externalWindowsParent;
    std::map<std::string, engine::WeakRef<engine::GameObject>> windowDuplicates;

    // The store's copy of `window`; the window itself when it has no template.
    engine::GameObject* GetDuplicateWindow(engine::GameObject* window);
};
