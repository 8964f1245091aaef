#include "store/StoreItemButton.h"

#include "base/Log.h"
#include "base/NumberFormat.h"
#include "engine/toolkit/Label.h"
#include "store/IAPManager.h"
#include "store/ItemDisplay.h"
#include "engine/toolkit/Localization.h"
#include "store/StoreView.h"

namespace {

std::string money(float value) { return base::formatNumber(static_cast<double>(value), "$#,##0.00"); }

}  // namespace

void StoreItemButton::Setup(const PurchaseModel& purchase, int index) {
    purchaseItem = purchase;
    buttonIndex = index;
    packageId = purchaseItem.Id();
    consumableType = purchaseItem.PurchaseType();

    if (engine::ui::Label* label = regPriceLabel.get()) label->setText(money(purchaseItem.FalsePrice()));
    if (engine::ui::Label* label = salePriceLabel.get()) label->setText(money(purchaseItem.SalePrice()));
    if (engine::GameObject* sale = saleDisplayRoot.get()) sale->setActive(purchaseItem.IsSale());

    if (ItemDisplay* display = itemDisplay.get()) {
        display->SetSprite(consumableType, purchaseItem.PurchaseScale());
        std::string value = engine::ui::Localization::numbers().integer(purchaseItem.Credits());
        for (int amount : {purchaseItem.Keys(), purchaseItem.Powerups(), purchaseItem.Eggs()})
            if (amount > 0) value = engine::ui::Localization::numbers().integer(amount);
        display->SetValue(value);
    }
    coinsValue = static_cast<int>(purchaseItem.Credits().truncate().toInt64());

    isFreeItem = packageId == FREE_PACKAGE_ID;
    if (engine::GameObject* price = priceAndSale.get()) price->setActive(!isFreeItem);
    if (engine::GameObject* free = freeDisplay.get()) free->setActive(isFreeItem);
}

void StoreItemButton::ClickedItem() {
    base::Log::warning("CLICKED ITEM " + gameObject().name() + ". Purchasing " + purchaseItem.toString() + " ...");
    IAPManager* iap = IAPManager::instance();
    if (!iap) {
        base::Log::error("StoreItemButton :: no purchase listener; nothing is bought");
        if (StoreView* view = StoreView::Instance()) view->ShowPurchaseFailed();
        return;
    }
    iap->PurchasePackage(packageId);
}
