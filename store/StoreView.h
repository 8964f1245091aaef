// What the store's logic asks of the store's view: open it on a tab, queue one
// of its popups, and the main window that queued popups cover. The view in the
// scene (StoreViewUI) is one; the logic below it finds it through this and
// never needs the view's own parts.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "rules/StoreKinds.h"

class StoreView : public engine::Component {
public:
    // The view in the scene (inactive included), or null; never makes one.
    static StoreView* Instance();

    virtual void OpenStore(Consumable tab) = 0;
    virtual void CloseStore() = 0;
    virtual bool isOpen() const = 0;
    virtual void ShowOutOfCredits() = 0;
    virtual void ShowWatchVideosWindow() = 0;
    virtual void ShowVipWindow() = 0;
    virtual void ShowPurchaseFailed() = 0;
    // The store's main window, or null.
    virtual engine::GameObject* mainWindow() const = 0;
};
