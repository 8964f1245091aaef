/*
 * Fills a row of store buttons with packages picked by StoreController and reports clicks on them
 * to subscribed handlers. fill() makes the buttons while the row has none; later runs only set
 * them up with newly picked packages. A click goes through raisePurchaseClicked(), which calls the
 * handlers in the order they were added.
 */
#include "store/ScaledUpsell.h"

#include <algorithm>

#include "engine/toolkit/Button.h"
#include "engine/toolkit/Grid.h"
#include "store/StoreController.h"
#include "store/StoreItemButton.h"

int ScaledUpsell::addPurchaseClicked(PurchaseClickedHandler handler) {
    handlers_.emplace_back(nextHandle_, std::move(handler));
    return nextHandle_++;
}

void ScaledUpsell::removePurchaseClicked(int handle) {
    std::erase_if(handlers_, [handle](const auto& entry) { return entry.first == handle; });
}

void ScaledUpsell::raisePurchaseClicked() {
    // Works on a copy, so a handler may add or remove handlers, itself included, without breaking
    // this loop; such changes count from the next click.
    const auto handlers = handlers_;
    for (const auto& [handle, handler] : handlers)
        if (handler) handler(*this);
}

std::vector<PurchaseModel> ScaledUpsell::orderPackages(std::vector<PurchaseModel> packages, Order order) {
    // Packages of equal sale price keep the selection's order; Order::DEFAULT leaves the whole
    // list as picked.
    if (order == Order::PRICE)
        std::stable_sort(packages.begin(), packages.end(),
                         [](const PurchaseModel& a, const PurchaseModel& b) { return a.SalePrice() < b.SalePrice(); });
    return packages;
}

void ScaledUpsell::fill() {
    engine::ui::Grid* grid = displayNode.get();
    if (actualButtons.empty() && buttonTemplate && grid) {
        for (int i = 0; i < numberOfButtonsToDisplay; ++i) {
            StoreItemButton* button = buttonTemplate(&grid->gameObject(), i);
            if (!button) continue;
            actualButtons.emplace_back(button);
            if (auto* control = button->gameObject().getComponent<engine::ui::Button>()) {
                engine::WeakRef<ScaledUpsell> self(this);
                control->onClick.push_back([self] {
                    if (ScaledUpsell* row = self.get()) row->raisePurchaseClicked();
                });
            }
        }
        grid->reposition();
    }
    const std::vector<PurchaseModel> packages = orderPackages(
        StoreController::GetDisplayPurchases(consumableType, numberOfButtonsToDisplay, upsellTargetPreference),
        OrderButtonsBy);
    // The shorter list sets the limit, so neither is indexed past its end.
    const std::size_t shown = std::min(actualButtons.size(), packages.size());
    for (std::size_t i = 0; i < shown; ++i)
        if (StoreItemButton* button = actualButtons[i].get()) button->Setup(packages[i], static_cast<int>(i) + 1);
}
