/*
 * Builds a strip of items and writes the locker's coming features into them. start makes the
 * missing items from a template and ends with Fill; after that a level change, new data or a
 * changed shown count leads back to Fill, which rewrites the whole strip. Fill does nothing until
 * there is a locker and the full number of items, so a message that comes before start is
 * harmless. Each TimelineItem keeps the name and level it was last given.
 */
#include "progression/FeatureTimeLine.h"

#include "app/NotificationCenter.h"
#include "base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/toolkit/Grid.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/Localization.h"
#include "engine/toolkit/LocalizedLabel.h"
#include "engine/toolkit/Sprite.h"
#include "progression/FeatureLocker.h"
#include "base/NumberFormat.h"
#include "rules/LevelTable.h"

// An entry with an empty featureName is a milestone: its caption is the level's credit bonus, so a
// bonus of 1500 reads "+1,500".
void TimelineItem::Show(const LockedFeature& feature) {
    name_ = feature.featureName;
    level_ = feature.unlockLevel;
    if (engine::ui::Label* label = nameLabel.get()) {
        if (feature.featureName.empty()) {
            // A milestone gives the credits of its level: the caption says how many.
            label->setText("+" + base::formatNumber(base::Decimal(LevelTable::creditBonusForLevel(feature.unlockLevel)),
                                                    "#,##0"));
        } else {
            // The feature's name is the key of its text: the item follows the language.
            engine::ui::LocalizedLabel::on(label->gameObject()).setKey(feature.featureName);
        }
    }
    if (engine::ui::Label* label = levelLabel.get()) label->setText(std::to_string(feature.unlockLevel));
    if (engine::ui::Sprite* sprite = icon.get()) {
        // An entry without an atlas leaves the icon on the atlas it already has.
        if (!feature.spriteAtlas.empty()) sprite->setAtlasName(feature.spriteAtlas);
        // Every icon at the item's size: the icons differ in size, the strip's cells do not.
        sprite->setSpriteName(feature.spriteName);
    }
    // Fill may have hidden this item when the list was shorter.
    gameObject().setActive(true);
}

const engine::MessageTable& FeatureTimeLine::messages() const {
    return engine::MessageTable::of<FeatureTimeLine>(Component::messages(), [](auto& t) {
        t.handle("OnLevelUp", &FeatureTimeLine::OnLevelUp);
        t.handle("OnDataReady", &FeatureTimeLine::OnDataReady);
    });
}

void FeatureTimeLine::awake() {
    // The strip follows the level; the locker takes the new level first, having
    // registered when the scene was built.
    NotificationCenter::DefaultCenter().AddObserver(this, "OnLevelUp");
    NotificationCenter::DefaultCenter().AddObserver(this, "OnDataReady");
}

void FeatureTimeLine::start() {
    engine::ui::Grid* grid = table.get();
    engine::GameObject* parent = grid ? &grid->gameObject() : &gameObject();
    // Counting starts at the items already in the list, so with one present and itemCount 4 only
    // indexes 1 to 3 are made.
    for (int i = static_cast<int>(items.size()); i < itemCount; ++i) {
        engine::GameObject* made = engine().templates().has(itemTemplate)
                                       ? engine().templates().instantiate(itemTemplate, parent)
                                       : nullptr;
        TimelineItem* item = made ? made->getComponentInChildren<TimelineItem>(true) : nullptr;
        if (!item) {
            base::Log::error("FeatureTimeLine :: no item template " + itemTemplate);
            return;
        }
        made->setName("timeline_" + std::to_string(i));
        // What a player (or the driver) finds of the item: its content, by index.
        if (engine::GameObject* content = made->findChild("Content")) content->setName("TimelineItem" + std::to_string(i));
        items.emplace_back(item);
    }
    if (grid) grid->reposition();
    Fill();
}

void FeatureTimeLine::Fill() {
    FeatureLocker* locker = FeatureLocker::Instance();
    if (!locker || static_cast<int>(items.size()) < itemCount) return;
    // All references are checked before anything is written, because the loop below uses each item
    // without a check.
    for (const auto& item : items)
        if (!item) return;
    const std::vector<LockedFeature> list = locker->TimelineFeatures();
    if (engine::ui::Label* label = completeLabel.get())
        label->setText(list.empty() ? engine::ui::Localization::text(COMPLETE_TEXT) : "");
    // The list and this limit both cap the strip: with 4 items, 3 entries and a shown count of 2,
    // items 0 and 1 are filled and 2 and 3 hidden.
    const std::size_t shown = shownCount_ > 0 ? static_cast<std::size_t>(shownCount_) : items.size();
    for (std::size_t i = 0; i < items.size(); ++i) {
        TimelineItem* item = items[i].get();
        if (i < list.size() && i < shown) {
            item->Show(list[i]);
        } else {
            item->gameObject().setActive(false);
        }
    }
    // Items have just been shown or hidden, so the grid is laid out again last.
    if (engine::ui::Grid* grid = table.get()) grid->reposition();
}

void FeatureTimeLine::setShownCount(int count) {
    if (count == shownCount_) return;
    shownCount_ = count;
    Fill();
}

std::vector<const TimelineItem*> FeatureTimeLine::shownItems() const {
    std::vector<const TimelineItem*> shown;
    for (const auto& item : items)
        if (const TimelineItem* i = item.get(); i && i->gameObject().activeSelf()) shown.push_back(i);
    return shown;
}
