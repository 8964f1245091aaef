// One day of the events window: the weekday's name and a grid of that day's
// happy hours, each an event made from the event template; and the event itself.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

namespace engine::ui {
class Grid;
class Label;
}  // namespace engine::ui

class UICalendarEvent : public engine::Component {
public:
    engine::WeakRef<engine::ui::Label> details;
    engine::WeakRef<engine::ui::Label> time_;
};

class UICalendarBlock : public engine::Component {
public:
    engine::WeakRef<engine::ui::Label> day;
    engine::WeakRef<engine::ui::Grid> grid;
    std::string eventTemplate;  // the scene template an event is made from
    std::vector<engine::WeakRef<UICalendarEvent>> calendarEvents;
    // Shown while the day has no events, so an empty day says so rather than showing a blank plate.
    engine::WeakRef<engine::GameObject> noEvents;

    // Makes an event under the grid, named "<order>_CalendarEvent".
    void AddEvent(int order, const std::string& detailsText, const std::string& timeText);
    void ClearEvents();
    void SetDay(const std::string& weekday);
    void RepositionGrid();
    // The events still standing (cleared ones excluded).
    std::vector<UICalendarEvent*> events() const;

protected:
    void onEnable() override { RepositionGrid(); }

private:
    void showWhetherEmpty();
};
