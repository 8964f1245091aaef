/*
 * Hands the day blocks and the label to HappyHourLogic, which remembers them, then keeps the badge
 * in step. Reload has to run first; after it, the frame update and the timed call both have the
 * label rewritten, and showBadge reads the badge's visibility back from that text.
 */
#include "progression/HappyHourCalendar.h"

#include <algorithm>

#include "engine/toolkit/Label.h"
#include "engine/toolkit/Localization.h"
#include "progression/HappyHourLogic.h"
#include "progression/UICalendarBlock.h"

void HappyHourCalendar::Reload() {
    std::vector<UICalendarBlock*> blocks;
    for (const auto& block : cals)
        if (UICalendarBlock* b = block.get()) blocks.push_back(b);
    HappyHourLogic::DataReady(blocks, curr.get());
    refreshBadge();
}

const engine::MessageTable& HappyHourCalendar::messages() const {
    return engine::MessageTable::of<HappyHourCalendar>(OnDataReadySubscriber::messages(), [](auto& t) {
        // The days, boosts and times are written in the language shown.
        t.handle("OnLocalize", &HappyHourCalendar::Reload);
    });
}

void HappyHourCalendar::refreshBadge() {
    HappyHourLogic::Update();
    showBadge();
    scheduleNextChange();
}

void HappyHourCalendar::scheduleNextChange() {
    // One call is pending at a time. The extra 0.05 seconds lands it just past the change: 10
    // seconds away waits 10.05, five hours away waits 3600.05 and then looks again.
    cancelCall(badgeCall_);
    const std::optional<double> next = HappyHourLogic::SecondsUntilNextChange();
    if (next) badgeCall_ = callLater(std::min(*next, MAX_WAIT_SECONDS) + 0.05, [this] { refreshBadge(); });
}

void HappyHourCalendar::update() {
    if (++frame_ % FRAME_SKIPPER != 0) return;
    HappyHourLogic::Update();
    showBadge();
}

void HappyHourCalendar::showBadge() {
    engine::GameObject* shown = badge.get();
    const engine::ui::Label* label = curr.get();
    if (shown && label)
        shown->setActive(label->text() != engine::ui::Localization::text(HappyHourLogic::NONE_TEXT));
}
