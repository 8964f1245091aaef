/*
 * Fills a day's grid with events instantiated from a scene template and keeps weak references to
 * them. A successful add, a clear and a reposition each end by setting the empty-day mark from the
 * events that still exist. Adding does not reposition the grid itself, so a caller finishes a
 * batch with RepositionGrid, which also runs when the block is enabled.
 */
#include "progression/UICalendarBlock.h"

#include "base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/toolkit/Grid.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/Localization.h"

void UICalendarBlock::AddEvent(int order, const std::string& detailsText, const std::string& timeText) {
    engine::ui::Grid* g = grid.get();
    // Without a grid the event goes straight under the block.
    engine::GameObject* parent = g ? &g->gameObject() : &gameObject();
    engine::GameObject* made = engine().templates().has(eventTemplate)
                                   ? engine().templates().instantiate(eventTemplate, parent)
                                   : nullptr;
    UICalendarEvent* event = made ? made->getComponentInChildren<UICalendarEvent>(true) : nullptr;
    if (!event) {
        base::Log::error("UICalendarBlock :: no event template " + eventTemplate);
        return;
    }
    made->setName(std::to_string(order) + "_CalendarEvent");
    // The details go through the localization lookup, while the time is shown as given.
    if (engine::ui::Label* label = event->details.get())
        label->setText(engine::ui::Localization::text(detailsText));
    if (engine::ui::Label* label = event->time_.get()) label->setText(timeText);
    calendarEvents.emplace_back(event);
    showWhetherEmpty();
}

void UICalendarBlock::ClearEvents() {
    for (auto& event : calendarEvents) {
        if (UICalendarEvent* e = event.get()) {
            // Hidden at once, so the grid lays out the new events without the old
            // ones, which the engine takes away at the end of the frame.
            e->gameObject().setActive(false);
            engine::GameObject::destroy(&e->gameObject());
        }
    }
    // Dropped now, though the objects last until the end of the frame, so events() is empty at
    // once.
    calendarEvents.clear();
    showWhetherEmpty();
}

void UICalendarBlock::showWhetherEmpty() {
    // Asks events() rather than the list itself, which may hold references to events already gone.
    if (engine::GameObject* mark = noEvents.get()) mark->setActive(events().empty());
}

void UICalendarBlock::SetDay(const std::string& weekday) {
    if (engine::ui::Label* label = day.get()) label->setText(engine::ui::Localization::text(weekday));
}

void UICalendarBlock::RepositionGrid() {
    if (engine::ui::Grid* g = grid.get()) g->reposition();
    showWhetherEmpty();
}

std::vector<UICalendarEvent*> UICalendarBlock::events() const {
    std::vector<UICalendarEvent*> standing;
    for (const auto& event : calendarEvents)
        if (UICalendarEvent* e = event.get()) standing.push_back(e);
    return standing;
}
