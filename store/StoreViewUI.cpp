/*
 * Opens and closes the store and puts its popups and receipts on screen. The camera object's
 * active flag is the open state: OpenStore, queue and ShowReceipts turn it on through
 * StoreCameraActive, and CloseStore turns it off. Popups go to StoreWindowManager, so they can
 * appear without the main window. Purchase results arrive through callbacks registered with
 * IAPManager; receipts that must wait gather in heldReceipts_ until update finds the hold lifted.
 */
#include "store/StoreViewUI.h"

#include <utility>

#include "app/NotificationCenter.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "store/ExternalStoreWindowControl.h"
#include "store/IAPManager.h"
#include "store/StoreReceiptQueue.h"
#include "store/StoreTabs.h"
#include "store/StoreWindowManager.h"
#include "storage/GameSession.h"

// Null also when the scene's view is of another class.
StoreViewUI* StoreViewUI::Instance() { return dynamic_cast<StoreViewUI*>(StoreView::Instance()); }

void StoreViewUI::start() {
    // The game begins with the store closed.
    CloseStore();
    subscribeToPurchases();
}

void StoreViewUI::update() {
    // Tried again here because the purchase manager may appear after start; hasListener stops a
    // second subscription.
    subscribeToPurchases();
    if (heldReceipts_.empty() || (holdReceiptsWhile && holdReceiptsWhile())) return;
    // The list is emptied before the first batch is shown, so a batch added meanwhile goes to the
    // new list and does not disturb this loop. Two batches held during one wait appear in order of
    // arrival, followed by a single refresh of the tabs.
    for (const auto& lines : std::exchange(heldReceipts_, {})) ShowReceipts(lines);
    RefreshTabs();
}

void StoreViewUI::onDestroy() {
    if (IAPManager* iap = IAPManager::instance()) iap->unsubscribe(*this);
}

void StoreViewUI::subscribeToPurchases() {
    IAPManager* iap = IAPManager::instance();
    if (!iap || iap->hasListener()) return;
    engine::WeakRef<StoreViewUI> self(this);
    iap->subscribe(*this, {[self](const std::vector<ConsumableAmountPair>& lines) {
                               if (StoreViewUI* view = self.get()) {
                                   // A receipt waits while something must not be covered (the
                                   // app-open ad); the credits are granted already.
                                   if (view->holdReceiptsWhile && view->holdReceiptsWhile()) {
                                       view->heldReceipts_.push_back(lines);
                                       return;
                                   }
                                   view->ShowReceipts(lines);
                                   view->RefreshTabs();
                               }
                           },
                           [self] {
                               if (StoreViewUI* view = self.get()) view->ShowPurchaseFailed();
                           },
                           [self] {
                               if (StoreViewUI* view = self.get()) view->ShowStoreClosed();
                           },
                           [self] {
                               if (StoreViewUI* view = self.get()) view->ShowPurchaseRefused();
                           }});
}

bool StoreViewUI::isOpen() const {
    const engine::Camera* camera = StoreCamera.get();
    return camera && camera->gameObject().activeSelf();
}

void StoreViewUI::StoreCameraActive() {
    // Orientation is taken only when the camera goes from off to on; the fade and OnStoreOpened
    // repeat on each call, also for a popup queued in an open store.
    if (engine::Camera* camera = StoreCamera.get(); camera && !camera->gameObject().activeSelf()) {
        camera->gameObject().setActive(true);
        // The store is landscape: where the device can be held so, it is.
        engine().screen().holdOrientation(engine::Screen::Hold::Landscape);
    }
    if (StoreWindowManager* manager = StoreWindowManager::Instance()) manager->FadeInBackground();
    NotificationCenter::DefaultCenter().PostNotification(this, "OnStoreOpened");
}

void StoreViewUI::OpenStore(Consumable tab) {
    StoreCameraActive();
    ShowStoreWindowUI(true);
    if (StoreTabs* tabs = storeTabs.get()) tabs->SwitchToTab(tab);
    // Comes last, so the message is queued after the main window is up.
    if (const IAPManager* iap = IAPManager::instance(); iap && iap->storeClosed()) ShowStoreClosed();
}

void StoreViewUI::ShowStoreWindowUI(bool isActive) {
    if (engine::GameObject* window = storeWindow.get()) window->setActive(isActive);
}

void StoreViewUI::CloseStore() {
    NotificationCenter::DefaultCenter().PostNotification(this, "OnStoreClose");
    ShowStoreWindowUI(false);
    if (StoreWindowManager* manager = StoreWindowManager::Instance()) manager->FadeOutBackground();
    if (engine::Camera* camera = StoreCamera.get()) camera->gameObject().setActive(false);
    engine().screen().holdOrientation(engine::Screen::Hold::Free);
}

void StoreViewUI::queue(engine::GameObject* window) {
    // Checked first, so a missing popup does not turn on the store camera with nothing to show.
    if (!window) return;
    StoreCameraActive();
    if (StoreWindowManager* manager = StoreWindowManager::Instance()) manager->Add(window);
}

void StoreViewUI::QueueWindow(engine::GameObject* window) {
    ExternalStoreWindowControl* control = externalWindowControl.get();
    queue(control ? control->GetDuplicateWindow(window) : window);
}

void StoreViewUI::ShowWatchVideosWindow() { queue(WatchVideosWindow.get()); }
void StoreViewUI::ShowOutOfCredits() { queue(OutOfCreditsMessageWindow.get()); }
void StoreViewUI::ShowPurchaseFailed() { queue(purchaseFailedMessage.get()); }
void StoreViewUI::ShowStoreClosed() { queue(storeClosedMessage.get()); }
void StoreViewUI::ShowPurchaseRefused() { queue(purchaseRefusedMessage.get()); }
void StoreViewUI::ShowVipWindow() { queue(vipUpsell.get()); }

void StoreViewUI::ShowReceipts(const std::vector<ConsumableAmountPair>& lines) {
    // An empty batch must not open the store.
    if (lines.empty()) return;
    StoreCameraActive();
    if (StoreReceiptQueue* receipts = storeReceiptQueue.get()) receipts->ShowStoreReceipts(lines);
}

void StoreViewUI::RefreshTabs() {
    // Pages choose packages around the last purchase price, so a purchase can change what they
    // show.
    if (StoreTabs* tabs = storeTabs.get()) tabs->RefreshTabContents();
}

void StoreViewUI::OpenStoreReceiptTest() {
    std::vector<ConsumableAmountPair> lines = testStoreReceipts;
    // The first line gets 0 and is dropped by the queue: three lines become 0, 1000 and 2000, and
    // two receipts show. The values go into a copy, leaving testStoreReceipts as it was.
    for (std::size_t i = 0; i < lines.size(); ++i) lines[i].Value = static_cast<int>(i) * 1000;
    if (StoreReceiptQueue* receipts = storeReceiptQueue.get()) receipts->ShowStoreReceipts(lines);
}
