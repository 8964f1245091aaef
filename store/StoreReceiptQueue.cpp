/*
 * Turns receipt lines into a run of popups. ShowStoreReceipts stores the lines and hands the
 * queue's own object to StoreWindowManager; update then feeds one line at a time to
 * StoreReceiptDisplay when its popup is inactive. COLLECT only hides the popup, and that inactive
 * state is the signal for the next line, or for the queue to turn its own object off.
 */
#include "store/StoreReceiptQueue.h"

#include "app/BaccaratApp.h"
#include "app/NotificationCenter.h"
#include "engine/core/GameObject.h"
#include "engine/toolkit/Button.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/Localization.h"
#include "store/ItemDisplay.h"
#include "store/StoreController.h"
#include "store/StoreWindowManager.h"

std::string StoreReceiptDisplay::TitleFor(ReceiptType type) {
    if (type == ReceiptType::AWARD) {
        const ApplicationConfig* config = App::created() ? App::Config() : nullptr;
        return (config ? config->gameName : std::string("Baccarat")) + "\nHas Given You";
    }
    return PURCHASE_TITLE;
}

void StoreReceiptDisplay::start() {
    if (engine::ui::Button* button = collectButton.get()) {
        // A weak reference lets a click that outlives the popup do nothing.
        engine::WeakRef<engine::GameObject> popup(&gameObject());
        button->onClick.push_back([popup] {
            if (engine::GameObject* o = popup.get()) o->setActive(false);
        });
    }
}

void StoreReceiptDisplay::Show(Consumable kind, const base::Decimal& amount, int scale, ReceiptType receiptType) {
    shown_ = {kind, amount, scale, receiptType};
    gameObject().setActive(true);
    if (ItemDisplay* display = itemDisplay.get()) {
        display->SetSprite(kind, scale);
        display->SetValue(engine::ui::Localization::numbers().integer(amount));
    }
    if (engine::ui::Label* title = receiptTitle.get())
        title->setText(engine::ui::Localization::text(TitleFor(receiptType)));
}

void StoreReceiptQueue::ShowStoreReceipts(const std::vector<ConsumableAmountPair>& lines) {
    for (const ConsumableAmountPair& line : lines)
        if (line.Value > 0) queue_.push_back(line);
    if (StoreWindowManager* manager = StoreWindowManager::Instance()) manager->Add(&gameObject());
}

void StoreReceiptQueue::ShowStoreReceipt(Consumable kind, const base::Decimal& amount, int scale,
                                         ReceiptType receiptType) {
    StoreController::debugLog("SHOW STORE RECEIPT " + std::string(consumableName(kind)) + " - " + amount.toString() +
                              " - " + std::to_string(scale) + " - " + std::string(receiptTypeName(receiptType)));
    if (StoreReceiptDisplay* display = storeReceiptDisplay.get()) display->Show(kind, amount, scale, receiptType);
}

void StoreReceiptQueue::ShowNextReceipt() {
    StoreController::debugLog("SHOW NEXT RECEIPT...");
    if (queue_.empty()) return;
    // Copied before the pop, which destroys the element a reference would point to.
    const ConsumableAmountPair line = queue_.front();
    queue_.pop_front();
    ShowStoreReceipt(line.Key, line.Value, line.Scale, line.receiptType);
}

bool StoreReceiptQueue::popupActive() const {
    const StoreReceiptDisplay* display = storeReceiptDisplay.get();
    // The popup's own flag counts, even under an inactive parent; a missing popup counts as
    // closed.
    return display && display->gameObject().activeSelf();
}

void StoreReceiptQueue::update() {
    // The next line is shown before the popup is tested again, so the object stays on between
    // receipts. With lines A and B, collecting A brings up B in this same pass; collecting B
    // leaves the queue empty, turns the object off and posts the VIP bar update.
    if (!queue_.empty() && !popupActive()) ShowNextReceipt();
    if (gameObject().activeSelf() && !popupActive()) {
        gameObject().setActive(false);
        if (queue_.empty()) {
            StoreController::debugLog("Last Receipt Closed");
            NotificationCenter::DefaultCenter().PostNotification(this, "UpdatePlayerVIPBar");
        }
    }
}

void StoreReceiptQueue::onDisable() {
    NotificationCenter::DefaultCenter().PostNotification(this, "UpdatePlayerStats");
    // A popup left on would keep popupActive true and hold back the lines still queued.
    if (StoreReceiptDisplay* display = storeReceiptDisplay.get()) display->gameObject().setActive(false);
}
