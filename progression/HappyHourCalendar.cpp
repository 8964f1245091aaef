#include "progression/HappyHourCalendar.h"

#include "engine/toolkit/Label.h"
#include "progression/HappyHourLogic.h"
#include "progression/UICalendarBlock.h"

void HappyHourCalendar::Reload() {
    std::vector<UICalendarBlock*> blocks;
    for (const auto& block : cals)
        if (UICalendarBlock* b = block.get()) blocks.push_back(b);
    HappyHourLogic::DataReady(blocks, curr.get());
    HappyHourLogic::Update();
    showBadge();
}

void HappyHourCalendar::update() {
    if (++frame_ % FRAME_SKIPPER != 0) return;
    HappyHourLogic::Update();
    showBadge();
}

void HappyHourCalendar::showBadge() {
    engine::GameObject* shown = badge.get();
    const engine::ui::Label* label = curr.get();
    if (shown && label) shown->setActive(label->text() != HappyHourLogic::NONE_TEXT);
}
