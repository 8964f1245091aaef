/*
 * Mirrors the local store service's sheet on the panel and passes the clicks of the two buttons
 * back to it. start() registers refresh() as the service's listener, and refresh() reads the sheet
 * anew on each call, so nothing about the purchase is kept here. The service is looked up at each
 * use and may be null.
 */
#include "store/PurchaseSheet.h"

#include "engine/services/LocalStoreService.h"
#include "engine/toolkit/Button.h"
#include "engine/toolkit/Label.h"
#include "store/IAPManager.h"

engine::LocalStoreService* PurchaseSheet::service() {
    IAPManager* iap = IAPManager::instance();
    return iap ? iap->localService() : nullptr;
}

void PurchaseSheet::setButtons(engine::ui::Button* buy, engine::ui::Button* cancel) {
    if (buy) buy->onClick.push_back([] {
        if (engine::LocalStoreService* s = service()) s->buy();
    });
    if (cancel) cancel->onClick.push_back([] {
        if (engine::LocalStoreService* s = service()) s->cancel();
    });
}

void PurchaseSheet::start() {
    engine::LocalStoreService* s = service();
    if (!s) {
        if (engine::GameObject* p = panel.get()) p->setActive(false);
        return;
    }
    // The listener holds a weak reference, so a call that comes after this component is gone does
    // nothing.
    engine::WeakRef<PurchaseSheet> self(this);
    s->setPresentationListener([self] {
        if (PurchaseSheet* sheet = self.get()) sheet->refresh();
    });
    listening_ = true;
    // Shows a purchase that was already waiting before the listener was set.
    refresh();
}

void PurchaseSheet::onDestroy() {
    if (!listening_) return;
    if (engine::LocalStoreService* s = service()) s->setPresentationListener(nullptr);
}

void PurchaseSheet::refresh() {
    engine::LocalStoreService* s = service();
    const auto shown = s ? s->sheet() : std::nullopt;
    if (engine::GameObject* p = panel.get()) p->setActive(shown.has_value());
    if (!shown) return;
    if (engine::ui::Label* label = productLabel.get()) label->setText(shown->title);
    if (engine::ui::Label* label = priceLabel.get()) label->setText(shown->localizedPrice);
}
