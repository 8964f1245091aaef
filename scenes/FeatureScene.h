// What the game scene holds of the features that open with play: the feature
// locker and its entries, the timeline strip of what opens next, the events
// window with the happy hours of the coming days and the top bar's badge, the
// settings window, the granted-items and award windows, and the Friday gift;
// and the templates they make their popups, items, events and rows from.
#pragma once

#include <vector>

#include "rules/FeatureTimeline.h"

struct GameSceneObjects;

class FeatureScene {
public:
    static constexpr const char* ITEM_TEMPLATE = "TimelineItem";
    static constexpr const char* EVENT_TEMPLATE = "UICalendarEvent";
    static constexpr const char* PUSH_ROW_TEMPLATE = "PushNotificationRow";
    static constexpr int DAY_BLOCKS = 7;

    // The locker's entries, in scene order.
    static std::vector<LockedFeature> entries();
    static void registerTemplates();
    static void build(const GameSceneObjects& o);
};
