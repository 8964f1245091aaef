// Receipts: the queue takes receipt lines, drops the empty ones and shows the
// rest one after another in the receipt popup, inside the store's window
// queue; the popup shows the goods, the amount and a title and waits for
// COLLECT.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "store/PurchaseModel.h"

namespace engine::ui {
class Button;
class Label;
}  // namespace engine::ui
class ItemDisplay;

class StoreReceiptDisplay : public engine::Component {
public:
    static constexpr const char* PURCHASE_TITLE = "Great Purchase!";

    engine::WeakRef<ItemDisplay> itemDisplay;
    engine::WeakRef<engine::ui::Button> collectButton;
    engine::WeakRef<engine::ui::Label> receiptTitle;

    // The title of a receipt of this type.
    static std::string TitleFor(ReceiptType type);
    void Show(Consumable kind, const base::Decimal& amount, int scale, ReceiptType receiptType);
    // The line on show (the driver reports it).
    const ConsumableAmountPair& shown() const { return shown_; }

protected:
    void start() override;

private:
    ConsumableAmountPair shown_;
};

class StoreReceiptQueue : public engine::Component {
public:
    engine::WeakRef<StoreReceiptDisplay> storeReceiptDisplay;

    void ShowStoreReceipts(const std::vector<ConsumableAmountPair>& lines);
    void ShowStoreReceipt(Consumable kind, const base::Decimal& amount, int scale, ReceiptType receiptType);
    void ShowNextReceipt();
    const std::deque<ConsumableAmountPair>& queue() const { return queue_; }

protected:
    void update() override;
    void onDisable() override;

private:
    bool popupActive() const;
    std::deque<ConsumableAmountPair> queue_;
};
