/*
 * Tells the player how much more to spend for the next VIP bonus, and hides its window when the
 * upsell row's purchase is clicked. start subscribes to the row and onDestroy unsubscribes with
 * the stored handle; repaint fills the label and runs again on each OnLocalize message.
 */
#include "progression/BonusImpulseWindow.h"

#include <string>

#include "app/App.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/Localization.h"
#include "store/VipHandler.h"
#include "rules/VipTable.h"
#include "storage/Player.h"
#include "store/ScaledUpsell.h"

const engine::MessageTable& BonusImpulseWindow::messages() const {
    return engine::MessageTable::of<BonusImpulseWindow>(
        Component::messages(), [](auto& t) { t.handle("OnLocalize", &BonusImpulseWindow::OnLocalize); });
}

// The scene sets the row after the component is added, so it is bound here.
void BonusImpulseWindow::start() {
    if (ScaledUpsell* row = scaledUpsell.get()) {
        // The row may outlive this window, so its callback holds a weak reference.
        engine::WeakRef<BonusImpulseWindow> self(this);
        clickHandle_ = row->addPurchaseClicked([self](ScaledUpsell&) {
            if (BonusImpulseWindow* window = self.get()) window->gameObject().setActive(false);
        });
    }
}

void BonusImpulseWindow::onDestroy() {
    if (ScaledUpsell* row = scaledUpsell.get(); row && clickHandle_) row->removePurchaseClicked(clickHandle_);
}

void BonusImpulseWindow::OnLocalize() { repaint(); }

void BonusImpulseWindow::repaint() {
    // Without storage, a player or a label, the text stays as it was.
    if (!App::Storage()) return;
    const halvorn::storage::Player* player = App::created() ? App::Player() : nullptr;
    engine::ui::Label* label = moneyToSpendLabel.get();
    if (!player || !label) return;
    using engine::ui::Localization;
    const auto more = VipTable::spendMore(player->TotalPurchase(), VipHandler::GetVIPLevel(*player));
    // An empty result means there is no further amount to ask for, so congratulations are shown
    // instead.
    if (!more) {
        label->setText(Localization::text("player_card_congratulations"));
        label->gameObject().setActive(true);
        return;
    }
    // A remaining sum of 1250 is written as $1,250, followed by the bonus.
    label->setText(Localization::format(
        "vip_spend_more",
        {Localization::numbers().pattern(static_cast<double>(more->remaining), "$#,##0"),
         std::to_string(more->bonus)}));
    label->gameObject().setActive(true);
    oldRemaining = more->remaining;
}
