// The store's view: opens and closes the store (its camera and main window),
// switches tabs, and queues the store's popups (out-of-credits message,
// watch-videos offer, VIP offer, receipts, failed-purchase and store-closed notices) in the
// store's own window queue. One, under the store root. It hears of purchases
// by subscribing to the purchase listener.
#pragma once

#include <functional>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"
#include "rules/StoreKinds.h"
#include "store/PurchaseModel.h"
#include "store/StoreView.h"

namespace engine {
class Camera;
}
class StoreReceiptQueue;
class StoreTabs;
class ExternalStoreWindowControl;

class StoreViewUI : public StoreView {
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
    engine::WeakRef<engine::GameObject> storeClosedMessage;
    // Says a package was not sold because its credits would pass the ceiling.
    engine::WeakRef<engine::GameObject> purchaseRefusedMessage;
    engine::WeakRef<engine::GameObject> OutOfCreditsMessageWindow;
    engine::WeakRef<engine::GameObject> WatchVideosWindow;
    engine::WeakRef<engine::Camera> StoreCamera;
    engine::WeakRef<StoreTabs> storeTabs;
    engine::WeakRef<engine::GameObject> storeWindow;
    engine::WeakRef<ExternalStoreWindowControl> externalWindowControl;
    std::vector<ConsumableAmountPair> testStoreReceipts;

    void OpenStore(Consumable tab) override;
    // Posts "OnStoreClose" and hides the store.
    void CloseStore() override;
    void ShowStoreWindowUI(bool isActive);
    // Switches the store camera on when it is off; posts "OnStoreOpened".
    void StoreCameraActive();
    bool isOpen() const override;
    // Queues (a copy of) a window that lives outside the store.
    void QueueWindow(engine::GameObject* window);
    void ShowWatchVideosWindow() override;
    void ShowOutOfCredits() override;
    void ShowPurchaseFailed() override;
    // The store cannot sell while its ledger cannot be read; it says so.
    void ShowStoreClosed();
    // A package not sold because its credits would pass the ceiling.
    void ShowPurchaseRefused();
    void ShowVipWindow() override;
    engine::GameObject* mainWindow() const override { return storeWindow.get(); }
    void ShowReceipts(const std::vector<ConsumableAmountPair>& lines);
    void RefreshTabs();
    void OpenStoreReceiptTest();


protected:
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    void queue(engine::GameObject* window);
    // Listens to the purchase listener once there is one.
    void subscribeToPurchases();

    // Receipts that came while holdReceiptsWhile() held them back.
    std::vector<std::vector<ConsumableAmountPair>> heldReceipts_;
};
