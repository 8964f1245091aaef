/*
 * Builds the store's tabs from the configured kinds and switches between them. The built_ flag
 * keeps start, SwitchToTab and RefreshTabContents from building twice, whichever comes first.
 * BuildTabs pairs a button with a page for each kind that is not hidden. Clicks and SwitchToTab
 * both end in showOnly, which sets the checkboxes and the pages' active state. Pages get their
 * packages from StoreController when built and again on a refresh.
 */
#include "store/StoreTabs.h"

#include <algorithm>
#include <exception>

#include "base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Templates.h"
#include "engine/toolkit/Button.h"
#include "engine/toolkit/Checkbox.h"
#include "engine/toolkit/Grid.h"
#include "engine/toolkit/Sprite.h"
#include "app/StoreConfig.h"
#include "store/StoreController.h"
#include "store/StoreItemButton.h"
#include "store/StoreLayers.h"

void StoreTabButton::SetSprite(Consumable kind) {
    // Set outside the try, so SwitchToTab can still match this tab when its picture fails.
    tabCurrency = kind;
    try {
        if (engine::ui::Sprite* picture = sprite.get()) {
            const char* name = kind == Consumable::keys       ? "icon_keys"
                               : kind == Consumable::powerups ? "icon_powerups"
                                                              : "credits";
            picture->setSpriteName(name);
        }
    } catch (const std::exception& failure) {
        base::Log::error(gameObject().name() + "(a StoreTabButton) had a problem.");
        base::Log::error(failure.what());
    }
}

void StoreTabButton::ActivateTab(bool state) {
    if (engine::ui::Checkbox* box = checkbox.get(); box && box->value() != state) box->setValue(state);
    if (StoreTabContents* page = tab.get()) page->gameObject().setActive(state);
}

void StoreTabContents::Setup(Consumable kind) {
    tabType = kind;
    // Asks for as many packages as there are button slots. The positions passed on start at 1:
    // with 6 slots and 4 packages, the first four buttons get 1 to 4 and the other two are not
    // touched.
    const std::vector<PurchaseModel> packages =
        StoreController::GetDisplayPurchases(kind, static_cast<int>(buttons.size()), PackagePreference::LAST_PURCHASE);
    for (std::size_t i = 0; i < packages.size() && i < buttons.size(); ++i)
        if (StoreItemButton* button = buttons[i].get()) button->Setup(packages[i], static_cast<int>(i) + 1);
}

void StoreTabContents::Setup(const std::string& kindName) {
    // Relies on chest being the last kind and on the values running from 0 without gaps. An
    // unknown name leaves the page as it was.
    for (int k = 0; k <= static_cast<int>(Consumable::chest); ++k)
        if (consumableName(static_cast<Consumable>(k)) == kindName) {
            Setup(static_cast<Consumable>(k));
            return;
        }
    base::Log::warning("StoreTabContents :: no kind of goods named " + kindName);
}

void StoreTabs::start() {
    if (!built_) BuildTabs();
}

void StoreTabs::BuildTabs() {
    built_ = true;
    for (engine::GameObject* parent : {tabContentsRoot.get(), tabButtonsGrid ? &tabButtonsGrid->gameObject() : nullptr}) {
        if (!parent) continue;
        for (std::size_t i = 0; i < parent->childCount(); ++i) engine::GameObject::destroy(parent->child(i));
    }
    const std::vector<Consumable>& kinds = StoreConfig::current().availablePurchases;
    for (Consumable kind : kinds) StoreController::debugLog("CONFIG - " + std::string(consumableName(kind)));
    // One slot per configured kind keeps an index equal to its place in the configuration; a
    // hidden or failed kind leaves an empty reference, which the loops over tabButtons test for.
    tabButtons.assign(kinds.size(), {});
    engine::Templates& templates = engine().templates();
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const Consumable kind = kinds[i];
        if (std::find(hideInStore.begin(), hideInStore.end(), kind) != hideInStore.end()) continue;
        engine::GameObject* buttonObject =
            templates.instantiate(tabButtonTemplate, tabButtonsGrid ? &tabButtonsGrid->gameObject() : nullptr);
        engine::GameObject* pageObject = templates.instantiate(tabContentsTemplate, tabContentsRoot.get());
        StoreTabButton* button = buttonObject ? buttonObject->getComponent<StoreTabButton>() : nullptr;
        StoreTabContents* page = pageObject ? pageObject->getComponent<StoreTabContents>() : nullptr;
        if (!button || !page) {
            base::Log::error("StoreTabs :: the tab templates " + tabButtonTemplate + " and " + tabContentsTemplate +
                             " made no tab");
            continue;
        }
        // Made objects draw through the camera of the store they join.
        setLayerRecursively(buttonObject, gameObject().layer());
        setLayerRecursively(pageObject, gameObject().layer());
        buttonObject->setName(std::to_string(i) + " - " + std::string(consumableName(kind)));
        button->SetSprite(kind);
        button->SetTabContents(page);
        if (auto* control = buttonObject->getComponent<engine::ui::Button>()) {
            // The click handler holds weak references, so a click after either object is gone
            // changes nothing.
            engine::WeakRef<StoreTabs> self(this);
            engine::WeakRef<StoreTabButton> chosen(button);
            control->onClick.push_back([self, chosen] {
                if (StoreTabs* tabs = self.get()) tabs->showOnly(chosen.get());
            });
        }
        page->Setup(kind);
        tabButtons[i] = button;
        button->ActivateTab(i == 0);
    }
    if (engine::ui::Grid* grid = tabButtonsGrid.get()) grid->reposition();
}

void StoreTabs::showOnly(StoreTabButton* chosen) {
    if (!chosen) return;
    // The others go off before the chosen one goes on, so the switch does not put two pages on
    // together.
    for (auto& ref : tabButtons)
        if (StoreTabButton* button = ref.get(); button && button != chosen) button->ActivateTab(false);
    chosen->ActivateTab(true);
}

void StoreTabs::SwitchToTab(Consumable kind) {
    // Lets a caller pick a tab before start has run. A kind without a tab leaves the current one
    // showing.
    if (!built_) BuildTabs();
    for (auto& ref : tabButtons)
        if (StoreTabButton* button = ref.get(); button && button->tabCurrency == kind) showOnly(button);
}

void StoreTabs::RefreshTabContents() {
    if (!built_) {
        // Building already fills the pages, so no refresh follows.
        BuildTabs();
        return;
    }
    // Hidden pages are refreshed too, so switching tabs later needs no new selection.
    if (engine::GameObject* root = tabContentsRoot.get())
        for (StoreTabContents* page : root->getComponentsInChildren<StoreTabContents>(true)) page->Refresh();
}

StoreTabButton* StoreTabs::activeTab() const {
    // Tests the page's own flag, so the answer holds while the store window is closed.
    for (const auto& ref : tabButtons)
        if (StoreTabButton* button = ref.get(); button && button->tab && button->tab->gameObject().activeSelf())
            return button;
    return nullptr;
}
