/*
 * Ties a layout component to the layouts manager: awake subscribes, onEnable and each notification
 * call the subclass's Reposition, and onDestroy unsubscribes. A notification is not held back for
 * a disabled component.
 */
#include "ui/UISavedLayout.h"

#include "engine/core/GameObject.h"

void UISavedLayout::awake() {
    UISavedLayoutsManager* manager = UISavedLayoutsManager::Instance();
    if (!manager) {
        // destroy does not stop an onEnable in this same frame, so the flag keeps that from
        // applying a layout.
        removed_ = true;
        engine::GameObject::destroy(this);
        return;
    }
    manager_ = manager;
    engine::WeakRef<UISavedLayout> self(this);
    subscription_ = manager->addLayoutChanged([self](UISavedLayoutsManager& sender) {
        if (UISavedLayout* layout = self.get()) layout->OnLayoutChanged(sender);
    });
}

void UISavedLayout::onEnable() {
    if (removed_) return;
    if (firstEnable) {
        if (!UISavedLayoutsManager::Instance()) {
            removed_ = true;
            engine::GameObject::destroy(this);
            return;
        }
        firstEnable = false;
    }
    Reposition(UISavedLayoutsManager::currentLayoutType());
}

void UISavedLayout::OnLayoutChanged(UISavedLayoutsManager&) { Reposition(UISavedLayoutsManager::currentLayoutType()); }

void UISavedLayout::onDestroy() {
    if (UISavedLayoutsManager* manager = manager_.get(); manager && subscription_)
        manager->removeLayoutChanged(subscription_);
    subscription_ = 0;
}
