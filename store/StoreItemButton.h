// One package button of a store tab: the package's picture and credits, its
// price (and sale price when it differs), and a tap that buys that package's
// own product.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"
#include "store/PurchaseModel.h"

namespace engine::ui {
class Label;
}
class ItemDisplay;

class StoreItemButton : public engine::Component {
public:
    static constexpr const char* FREE_PACKAGE_ID = "FREE_PACKAGE_1";

    engine::WeakRef<ItemDisplay> itemDisplay;
    int coinsValue = 0;
    engine::WeakRef<engine::ui::Label> regPriceLabel;
    engine::WeakRef<engine::GameObject> saleDisplayRoot;
    engine::WeakRef<engine::ui::Label> salePriceLabel;
    bool isFreeItem = false;
    engine::WeakRef<engine::GameObject> freeDisplay;
    engine::WeakRef<engine::GameObject> priceAndSale;
    std::string packageId;
    int buttonIndex = 0;
    Consumable consumableType = Consumable::credits;
    PurchaseModel purchaseItem;
    // The VIP extra this purchase would bring (at the level it reaches), shown
    // on the button: a badge with its share and the credits in all.
    engine::WeakRef<engine::GameObject> creditsCaption;
    engine::WeakRef<engine::GameObject> vipBadge;
    engine::WeakRef<engine::ui::Label> vipShareLabel;
    engine::WeakRef<engine::ui::Label> vipTotalLabel;
    int vipLevel = 0;
    int vipExtra = 0;

    void Setup(const PurchaseModel& purchase, int index);
    // Buys the package shown on this button.
    void ClickedItem();
};
