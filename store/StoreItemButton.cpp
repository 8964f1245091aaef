/*
 * Fills a package button from one PurchaseModel and, on a tap, hands that package's id to
 * IAPManager. Setup copies the model and its id first, then writes prices, goods, the VIP extra
 * and the free or priced look; a scene part whose reference is empty is skipped. ClickedItem works
 * from what Setup stored, so Setup has to run before a tap can buy the right package.
 */
#include "store/StoreItemButton.h"

#include "base/Log.h"
#include "base/NumberFormat.h"
#include "app/App.h"
#include "engine/toolkit/Label.h"
#include "store/VipHandler.h"
#include "rules/VipTable.h"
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
        // The last positive amount replaces the credits figure, so later kinds win: 5 keys, 0
        // powerups and 2 eggs show 2, and a package with none of them shows its credits.
        for (int amount : {purchaseItem.Keys(), purchaseItem.Powerups(), purchaseItem.Eggs()})
            if (amount > 0) value = engine::ui::Localization::numbers().integer(amount);
        display->SetValue(value);
    }
    coinsValue = static_cast<int>(purchaseItem.Credits().truncate().toInt64());

    // The level the purchase reaches decides its share, as when it is granted.
    const halvorn::storage::Player* player = App::created() ? App::Player() : nullptr;
    // The sale price is added before the lookup: with 40 spent and a price of 10, the level is the
    // one for 50. Without a player the level is 0.
    vipLevel = player ? VipTable::levelFor(VipHandler::TotalPlayerPurchase(*player) + purchaseItem.SalePrice()) : 0;
    vipExtra = purchaseItem.Credits() > 0
                   ? VipTable::purchaseBonus(purchaseItem.Credits().truncate().toInt64(), vipLevel)
                   : 0;
    const bool extra = vipExtra > 0;
    if (engine::GameObject* badge = vipBadge.get()) badge->setActive(extra);
    if (engine::GameObject* caption = creditsCaption.get()) caption->setActive(!extra);
    if (engine::ui::Label* total = vipTotalLabel.get()) {
        total->gameObject().setActive(extra);
        total->setText("= " + base::formatNumber(purchaseItem.Credits() + base::Decimal(vipExtra), "#,##0"));
    }
    // Row 0 belongs to level 1, and the clamp keeps the index in range: levels 0 and 1 both read
    // row 0.
    if (engine::ui::Label* share = vipShareLabel.get())
        share->setText("+" + std::to_string(VipTable::ROWS[static_cast<std::size_t>(std::clamp(vipLevel, 1, VipTable::MAX_LEVEL) - 1)].bonus) +
                       " % VIP");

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
