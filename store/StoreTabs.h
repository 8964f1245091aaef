// The store window's tabs: one tab button and one page per configured kind of
// goods (StoreConfig), made from their scene templates; the buttons form a
// radio group so one tab shows at a time. A page fills its package buttons
// with the packages the selection chooses.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"
#include "rules/StoreKinds.h"

namespace engine::ui {
class Checkbox;
class Grid;
class Sprite;
}  // namespace engine::ui
class StoreItemButton;
class StoreTabContents;

class StoreTabButton : public engine::Component {
public:
    static constexpr int RADIO_GROUP = 7301;

    Consumable tabCurrency = Consumable::credits;
    engine::WeakRef<engine::ui::Sprite> sprite;
    engine::WeakRef<StoreTabContents> tab;
    engine::WeakRef<engine::ui::Checkbox> checkbox;

    void SetSprite(Consumable kind);
    void SetTabContents(StoreTabContents* page) { tab = page; }
    void ActivateTab(bool state);
};

class StoreTabContents : public engine::Component {
public:
    std::vector<engine::WeakRef<StoreItemButton>> buttons;
    Consumable tabType = Consumable::credits;

    void Setup(Consumable kind);
    void Setup(const std::string& kindName);
    void Refresh() { Setup(tabType); }
};

class StoreTabs : public engine::Component {
public:
    std::string tabButtonTemplate;
    std::string tabContentsTemplate;
    std::vector<Consumable> hideInStore;
    engine::WeakRef<engine::ui::Grid> tabButtonsGrid;
    engine::WeakRef<engine::GameObject> tabContentsRoot;
    std::vector<engine::WeakRef<StoreTabButton>> tabButtons;

    // Shows the first tab of `kind` at the end of this frame.
    void SwitchToTab(Consumable kind);
    void RefreshTabContents();
    // The tab showing now, if any.
    StoreTabButton* activeTab() const;
    // Builds the tabs now (also done when the tabs start).
    void BuildTabs();

protected:
    void start() override;

private:
    void showOnly(StoreTabButton* chosen);
    bool built_ = false;
};
