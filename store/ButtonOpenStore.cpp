/*
 * Hooks a click handler onto the button of its own game object, once, and opens the store's buy
 * window at the set category.
 */
#include "store/ButtonOpenStore.h"

#include "engine/core/GameObject.h"

#include "engine/toolkit/Button.h"
#include "store/StoreController.h"

void ButtonOpenStore::start() {
    if (_button) return;
    _button = gameObject().getComponent<engine::ui::Button>();
    if (engine::ui::Button* button = _button.get()) {
        // The weak reference makes a click do nothing once this component is gone.
        engine::WeakRef<ButtonOpenStore> self(this);
        button->onClick.push_back([self] {
            if (ButtonOpenStore* b = self.get()) b->OnClick();
        });
    }
}

void ButtonOpenStore::OnClick() {
    if (StoreController* store = StoreController::Instance()) store->ShowBuyWindow(category);
}
