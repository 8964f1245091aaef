// The events window's calendar and the top bar's happy-hour badge: loads the
// happy hours into the day blocks at every "OnDataReady", and keeps the badge
// naming the current happy hour (hidden when there is none) as hours begin
// and end.
#pragma once

#include <vector>

#include "app/OnDataReadySubscriber.h"
#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"

namespace engine::ui {
class Label;
}
class UICalendarBlock;

class HappyHourCalendar : public OnDataReadySubscriber {
public:
    static constexpr int FRAME_SKIPPER = 30;

    std::vector<engine::WeakRef<UICalendarBlock>> cals;
    engine::WeakRef<engine::ui::Label> curr;
    engine::WeakRef<engine::GameObject> badge;  // shown while a happy hour is active

    // Loads the happy hours again (also when the events window opens, so its
    // days start at today).
    void Reload();

protected:
    void DoAwake() override { Reload(); }
    void DoOnDataReady() override { Reload(); }
    void update() override;

private:
    void showBadge();
    int frame_ = 0;
};
