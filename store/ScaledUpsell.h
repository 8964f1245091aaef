// A row of package buttons inside another window: made once from a template,
// refilled each time it is shown with the packages around a price target (the
// last purchase, or what the next VIP level still needs), in price order or
// the selection's. A click buys the package and tells the embedding window.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"
#include "rules/StoreKinds.h"
#include "store/PurchaseModel.h"

class StoreItemButton;
namespace engine::ui {
class Grid;
}

class ScaledUpsell : public engine::Component {
public:
    enum class Order { PRICE = 0, DEFAULT = 1 };
    using PurchaseClickedHandler = std::function<void(ScaledUpsell& sender)>;

    // Makes one package button under the grid.
    std::function<StoreItemButton*(engine::GameObject* parent, int index)> buttonTemplate;
    int numberOfButtonsToDisplay = 3;
    engine::WeakRef<engine::ui::Grid> displayNode;
    Consumable consumableType = Consumable::credits;
    PackagePreference upsellTargetPreference = PackagePreference::LAST_PURCHASE;
    std::vector<engine::WeakRef<StoreItemButton>> actualButtons;
    Order OrderButtonsBy = Order::PRICE;

    // Returns a handle for removal.
    int addPurchaseClicked(PurchaseClickedHandler handler);
    void removePurchaseClicked(int handle);

    // The packages the row shows now, in their order.
    static std::vector<PurchaseModel> orderPackages(std::vector<PurchaseModel> packages, Order order);
    void fill();

protected:
    void onEnable() override { fill(); }

private:
    void raisePurchaseClicked();
    std::vector<std::pair<int, PurchaseClickedHandler>> handlers_;
    int nextHandle_ = 1;
};
