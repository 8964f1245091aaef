/*
 * Keeps two independent parts of the panel up to date. Enabling it picks three credit packages and
 * stores each one's identifier, price and amount in its group, and buyGroup later purchases by
 * that stored identifier. Every frame, update posts a refresh notification and then copies the
 * reward, pips and mega bonus text from the BonusCollectEffect instance, so a change made while
 * the notification is handled shows in the same frame.
 */
#include "progression/CollectBonusWindow.h"

#include "app/App.h"
#include "app/NotificationCenter.h"
#include "base/Log.h"
#include "base/NumberFormat.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/Localization.h"
#include "progression/BonusCollectEffect.h"
#include "rules/PeriodicBonus.h"
#include "storage/Player.h"
#include "store/InAppPurchasesManager.h"
#include "storage/PackagesManager.h"
#include "store/PurchaseModel.h"

void CollectBonusWindow::update() {
    NotificationCenter::DefaultCenter().PostNotification(this, "BONUS_COLLECT_WINDOW_UPDATE");
    mirrorBonus();
}

void CollectBonusWindow::onEnable() {
    choosePackages();
    mirrorBonus();
}

void CollectBonusWindow::mirrorBonus() {
    const BonusCollectEffect* effect = BonusCollectEffect::Instance();
    if (!effect) return;
    const bool ready = effect->currentState == BonusCollectEffect::STATE_COLLECT;
    // The amount is shown while the effect is in its collect state, for example "+" and the
    // formatted reward; in other states the localized collected text takes its place.
    if (engine::ui::Label* label = bonusAmountLabel.get()) {
        const std::string text = ready ? "+" + engine::ui::Localization::numbers().integer(effect->rewardAmount)
                                       : engine::ui::Localization::text("BONUS_COLLECTED");
        // The label is written just when its text differs, since this runs every frame.
        if (label->text() != text) label->setText(text);
    }
    // Pips with an index below lastPips are on: with lastPips at 2, pips 0 and 1 are active and
    // the rest are off. The state is compared first so setActive runs on a change alone.
    for (std::size_t i = 0; i < pips.size(); ++i)
        if (engine::GameObject* pip = pips[i].get(); pip && pip->activeSelf() != (static_cast<int>(i) < effect->lastPips()))
            pip->setActive(static_cast<int>(i) < effect->lastPips());
    if (engine::ui::Label* label = megaLabel.get()) {
        const engine::ui::Label* shown = effect->megaBonusUntil.get();
        if (shown && label->text() != shown->text()) label->setText(shown->text());
    }
}

void CollectBonusWindow::choosePackages() {
    const auto packages = PackagesManager::GetPackagesByType(PackagesManager::CREDITS);
    if (!packages || packages->empty()) return;
    const halvorn::storage::Player* player = App::created() ? App::Player() : nullptr;
    // Without a player a single space stands in for the last purchase, the same value the fallback
    // below uses.
    const std::string last = player ? player->max_item_purchased : std::string(" ");
    std::optional<std::array<int, 3>> chosen = PeriodicBonus::panelPackages(last, static_cast<int>(packages->size()));
    if (!chosen) {
        base::Log::warning("CollectBonusWindow :: the last purchase '" + last + "' names no package number");
        // Groups that never showed a package still offer the usual three.
        if (!buyMoreGroups[0].identifier.empty()) return;
        chosen = PeriodicBonus::panelPackages(" ", static_cast<int>(packages->size()));
    }
    for (std::size_t g = 0; g < buyMoreGroups.size(); ++g) {
        // Holds the index inside a short catalogue: with two packages, a chosen index of 2 becomes
        // 1, so two groups can offer the same package.
        const int index = std::min((*chosen)[g], static_cast<int>(packages->size()) - 1);
        const PurchaseModel package((*packages)[static_cast<std::size_t>(index)]);
        BuyMoreGroup& group = buyMoreGroups[g];
        // The catalogue names a package's goods "credits", its price
        // "sale_price" and its product by its "id".
        group.amount = package.Credits().truncate().toInt64();
        group.price = package.SalePrice();
        group.identifier = package.Id();
        if (engine::ui::Label* label = group.amountLabel.get())
            label->setText(engine::ui::Localization::numbers().integer(group.amount));
        if (engine::ui::Label* label = group.priceLabel.get())
            label->setText(base::formatNumber(static_cast<double>(group.price), "$#,##0.00"));
    }
}

void CollectBonusWindow::buyGroup(int index) {
    // An index outside the groups, or a group that choosePackages has not filled, buys nothing.
    if (index < 0 || index >= static_cast<int>(buyMoreGroups.size())) return;
    const std::string& identifier = buyMoreGroups[static_cast<std::size_t>(index)].identifier;
    if (identifier.empty()) return;
    InAppPurchasesManager::Instance().Purchase(identifier);
}
