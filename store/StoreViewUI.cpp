#include "store/StoreViewUI.h"

#include "app/NotificationCenter.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "store/ExternalStoreWindowControl.h"
#include "store/IAPManager.h"
#include "store/StoreReceiptQueue.h"
#include "store/StoreTabs.h"
#include "store/StoreWindowManager.h"
#include "storage/GameSession.h"

namespace {

// The single instance, kept for the game's session.
engine::WeakRef<StoreViewUI>& instanceRef() { return halvorn::storage::GameSession::current().instanceOf<StoreViewUI>(); }

}  // namespace

StoreViewUI* StoreViewUI::Instance() {
    if (StoreViewUI* cached = instanceRef().get()) return cached;
    if (!engine::Engine::exists()) return nullptr;
    instanceRef() = engine::Engine::current().findObjectOfType<StoreViewUI>(true);
    return instanceRef().get();
}

void StoreViewUI::start() {
    // The game begins with the store closed.
    CloseStore();
    takeUndelivered();
}

void StoreViewUI::update() { takeUndelivered(); }

void StoreViewUI::takeUndelivered() {
    IAPManager* iap = IAPManager::instance();
    if (!iap) return;
    for (const auto& lines : iap->takeUndeliveredReceipts()) ShowReceipts(lines);
    for (int n = iap->takeUndeliveredFailures(); n > 0; --n) ShowPurchaseFailed();
}

bool StoreViewUI::isOpen() const {
    const engine::Camera* camera = StoreCamera.get();
    return camera && camera->gameObject().activeSelf();
}

void StoreViewUI::StoreCameraActive() {
    if (engine::Camera* camera = StoreCamera.get(); camera && !camera->gameObject().activeSelf())
        camera->gameObject().setActive(true);
    if (StoreWindowManager* manager = StoreWindowManager::Instance()) manager->FadeInBackground();
    NotificationCenter::DefaultCenter().PostNotification(this, "OnStoreOpened");
}

void StoreViewUI::OpenStore(Consumable tab) {
    StoreCameraActive();
    ShowStoreWindowUI(true);
    if (StoreTabs* tabs = storeTabs.get()) tabs->SwitchToTab(tab);
}

void StoreViewUI::ShowStoreWindowUI(bool isActive) {
    if (engine::GameObject* window = storeWindow.get()) window->setActive(isActive);
}

void StoreViewUI::CloseStore() {
    ++closesPosted_;
    NotificationCenter::DefaultCenter().PostNotification(this, "OnStoreClose");
    ShowStoreWindowUI(false);
    if (StoreWindowManager* manager = StoreWindowManager::Instance()) manager->FadeOutBackground();
    if (engine::Camera* camera = StoreCamera.get()) camera->gameObject().setActive(false);
}

void StoreViewUI::queue(engine::GameObject* window) {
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
void StoreViewUI::ShowVipWindow() { queue(vipUpsell.get()); }

void StoreViewUI::ShowReceipts(const std::vector<ConsumableAmountPair>& lines) {
    if (lines.empty()) return;
    StoreCameraActive();
    if (StoreReceiptQueue* receipts = storeReceiptQueue.get()) receipts->ShowStoreReceipts(lines);
}

void StoreViewUI::RefreshTabs() {
    if (StoreTabs* tabs = storeTabs.get()) tabs->RefreshTabContents();
}

void StoreViewUI::OpenStoreReceiptTest() {
    std::vector<ConsumableAmountPair> lines = testStoreReceipts;
    for (std::size_t i = 0; i < lines.size(); ++i) lines[i].Value = static_cast<int>(i) * 1000;
    if (StoreReceiptQueue* receipts = storeReceiptQueue.get()) receipts->ShowStoreReceipts(lines);
}
