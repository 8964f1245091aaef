// The events window's calendar and the top bar's happy-hour badge: loads the
// happy hours into the day blocks at every "OnDataReady", and keeps the badge
// naming the current happy hour (hidden when there is none) as hours begin
// and end: every few frames while the game runs, and by a timed call at the
// next beginning or end, which wakes a game left idle.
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
    // The longest wait for the next change: the wall clock can be set meanwhile.
    static constexpr double MAX_WAIT_SECONDS = 3600;

    std::vector<engine::WeakRef<UICalendarBlock>> cals;
    engine::WeakRef<engine::ui::Label> curr;
    engine::WeakRef<engine::GameObject> badge;  // shown while a happy hour is active

    // Loads the happy hours again (also when the events window opens, so its
    // days start at today).
    void Reload();
    void refreshBadge();

protected:
    void DoAwake() override { Reload(); }
    void DoOnDataReady() override { Reload(); }
    void update() override;
    const engine::MessageTable& messages() const override;

private:
    void showBadge();
    void scheduleNextChange();
    int frame_ = 0;

    engine::TimerId badgeCall_;
};
