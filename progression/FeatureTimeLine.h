// The strip that shows what opens next: one item per coming feature (or
// milestone) with its icon and level, refreshed when the level changes.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "rules/FeatureTimeline.h"

namespace engine::ui {
class Grid;
class Label;
class Sprite;
}  // namespace engine::ui

class TimelineItem : public engine::Component {
public:
    engine::WeakRef<engine::ui::Label> nameLabel;
    engine::WeakRef<engine::ui::Label> levelLabel;
    engine::WeakRef<engine::ui::Sprite> icon;

    void Show(const LockedFeature& feature);
    const std::string& featureName() const { return name_; }
    int level() const { return level_; }

private:
    std::string name_;
    int level_ = 0;
};

class FeatureTimeLine : public engine::Component {
public:
    static constexpr const char* COMPLETE_TEXT = "ALL FEATURES UNLOCKED!";

    engine::WeakRef<engine::ui::Grid> table;
    std::string itemTemplate;  // the scene template an item is made from
    engine::WeakRef<engine::ui::Label> completeLabel;
    int itemCount = 4;
    std::vector<engine::WeakRef<TimelineItem>> items;

    // Writes the locker's timeline into the items (only once they all exist).
    void Fill();
    // At most this many items show (0 for all): a narrow screen shows only what opens next.
    void setShownCount(int count);
    int shownCount() const { return shownCount_; }
    // The items shown, in order.
    std::vector<const TimelineItem*> shownItems() const;

    const engine::MessageTable& messages() const override;
    void OnLevelUp() { Fill(); }
    void OnDataReady() { Fill(); }

protected:
    void awake() override;
    void start() override;

private:
    int shownCount_ = 0;
};
