// The store's view: opens and closes the store (its camera and main window),
// switches tabs, and queues the store's popups (out-of-credits message,
// watch-videos offer, VIP offer, receipts, failed-purchase notice) in the
// store's own window queue. One, under the store root.
#pragma once

#include <functional>

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"
#include "rules/StoreKinds.h"
#include "store/PurchaseModel.h"

namespace engine {
class Camera;
}
class StoreReceiptQueue;
class StoreTabs;
class ExternalStoreWindowControl;

class StoreViewUI : public engine::Component {
public:
    // While this answers true (an advertisement covers the screen) purchases
    // delivered late keep their receipts back: the store would open over the
    // advertisement's CLOSE. The credits are granted at once all the same.
    std::function<bool()> holdReceiptsWhile;

    // The view in the scene (inactive included), or null; never makes one.
    static StoreViewUI* Instance();

    engine::WeakRef<StoreReceiptQueue> storeReceiptQueue;
    engine::WeakRef<engine::GameObject> vipUpsell;
    engine::WeakRef<engine::GameObject> purchaseFailedMessage;
    engine::WeakRef<engine::GameObject> OutOfCreditsMessageWindow;
    engine::WeakRef<engine::GameObject> WatchVideosWindow;
    engine::WeakRef<engine::Camera> StoreCamera;
    engine::WeakRef<StoreTabs> storeTabs;
    engine::WeakRef<engine::GameObject> storeWindow;
    engine::WeakRef<ExternalStoreWindowControl> externalWindowControl;
    std::vector<ConsumableAmountPair> testStoreReceipts;

    void OpenStore(Consumable tab);
    // Posts "OnStoreClose" and hides the store.
    void CloseStore();
    void ShowStoreWindowUI(bool isActive);
    // Switches the store camera on when it is off; posts "OnStoreOpened".
    void StoreCameraActive();
    bool isOpen() const;
    // Queues (a copy of) a window that lives outside the store.
    void QueueWindow(engine::GameObject* window);
    void ShowWatchVideosWindow();
    void ShowOutOfCredits();
    void ShowPurchaseFailed();
    void ShowVipWindow();
    void ShowReceipts(const std::vector<ConsumableAmountPair>& lines);
    void RefreshTabs();
    void OpenStoreReceiptTest();

    // Times "OnStoreClose" was posted (the driver and tests read it).
    int closesPosted() const { return closesPosted_; }

protected:
    void start() override;
    void update() override;

private:
    void queue(engine::GameObject* window);
    void takeUndelivered();

    int closesPosted_ = 0;
};
