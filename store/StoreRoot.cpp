/*
 * Finds, makes and registers the one store root. Instance tries Existing and then the template;
 * the object it makes registers itself in awake, through the session's weak reference, so a
 * destroyed root leaves the place free for a new one.
 */
#include "store/StoreRoot.h"

#include "app/Singletons.h"
#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"
#include "ui/CurrencyStatView.h"
#include "storage/GameSession.h"

namespace {

// The single instance, kept for the game's session.
engine::WeakRef<StoreRoot>& firstRoot() { return halvorn::storage::GameSession::current().instanceOf<StoreRoot>(); }

}  // namespace

StoreRoot* StoreRoot::Instance() {
    if (StoreRoot* root = Existing()) return root;
    engine::Engine& engine = engine::Engine::current();
    if (!engine.templates().has(TEMPLATE_PATH)) {
        base::Log::error(std::string("Could not find ") + TEMPLATE_PATH + " in resources.");
        return nullptr;
    }
    engine::GameObject* object = engine.templates().instantiate(TEMPLATE_PATH);
    StoreRoot* made = object ? object->getComponentInChildren<StoreRoot>(true) : nullptr;
    if (!made) base::Log::error(std::string("StoreRoot :: instantiating ") + TEMPLATE_PATH + " failed.");
    return made;
}

StoreRoot* StoreRoot::Existing() {
    if (StoreRoot* root = halvorn::storage::GameSession::runningInstanceOf<StoreRoot>()) return root;
    if (!engine::Engine::exists()) return nullptr;
    // Also finds a root in the scene that has not registered yet because its awake has not run.
    return engine::Engine::current().findObjectOfType<StoreRoot>(true);
}

void StoreRoot::awake() {
    // A later root destroys itself and returns before touching the registration or the currency
    // displays.
    if (firstRoot() && firstRoot().get() != this) {
        engine::GameObject::destroy(&gameObject());
        return;
    }
    firstRoot() = this;
    engine::GameObject::dontDestroyOnLoad(&gameObject());
    // Now the currency displays have a store to open.
    CurrencyStatView::storeOffer().opens = true;
}
