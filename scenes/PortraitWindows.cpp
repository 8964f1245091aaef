#include "scenes/PortraitWindows.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/toolkit/BoxCollider.h"
#include "engine/toolkit/Widget.h"
#include "scenes/SceneKit.h"
#include "ui/UISavedLayouts.h"
#include "ui/UISavedLayoutsManager.h"

using engine::GameObject;
using engine::Vec2;

namespace {

// Where one part of a window goes in portrait. `size`, when given, is the
// portrait size of the part's widget, and of its touch area (held to a fingertip).
struct Place {
    const char* path;  // below the window's object
    Vec2 at;
    Vec2 size = {0, 0};
    float scale = 1;
};

struct Window {
    const char* name;
    std::initializer_list<Place> places;
};

// In UI units of the portrait screen, 720 across and at least 1280 down, the
// window's centre at the origin. Two-column windows stack their columns.
const Window WINDOWS[] = {
    {"BonusPanel",
     {{"Window", {0, 0}, {680, 900}},
      {"Title", {0, 402}},
      {"BonusPanelClose", {300, 402}},
      {"Free", {0, 180}},
      {"Divider", {0, -10}, {600, 2}},
      {"BuyMore", {0, -200}}}},
    {"EventsWindow",
     {{"Window", {0, 0}, {700, 1240}},
      {"Title", {0, 572}},
      {"Info", {0, 500}, {640, 72}},
      {"DayBlock0", {0, 390}, {660, 116}},
      {"DayBlock0/Day", {-180, 0}, {260, 40}},
      {"DayBlock0/Events", {110, 0}},
      {"DayBlock1", {0, 266}, {660, 116}},
      {"DayBlock1/Day", {-180, 0}, {260, 40}},
      {"DayBlock1/Events", {110, 0}},
      {"DayBlock2", {0, 142}, {660, 116}},
      {"DayBlock2/Day", {-180, 0}, {260, 40}},
      {"DayBlock2/Events", {110, 0}},
      {"DayBlock3", {0, 18}, {660, 116}},
      {"DayBlock3/Day", {-180, 0}, {260, 40}},
      {"DayBlock3/Events", {110, 0}},
      {"DayBlock4", {0, -106}, {660, 116}},
      {"DayBlock4/Day", {-180, 0}, {260, 40}},
      {"DayBlock4/Events", {110, 0}},
      {"DayBlock5", {0, -230}, {660, 116}},
      {"DayBlock5/Day", {-180, 0}, {260, 40}},
      {"DayBlock5/Events", {110, 0}},
      {"DayBlock6", {0, -354}, {660, 116}},
      {"DayBlock6/Day", {-180, 0}, {260, 40}},
      {"DayBlock6/Events", {110, 0}},
      {"EventsClose", {0, -540}}}},
};

SavedTransform now(const GameObject& o) {
    return {o.transform().localPosition(), {0, 0, o.transform().localRotation()}, o.transform().localScale()};
}

void apply(GameObject* object, const Place& p) {
    const UISavedLayoutType layout = UISavedLayoutsManager::currentLayoutType;
    SavedTransform portrait = now(*object);
    portrait.position = {p.at.x, p.at.y, portrait.position.z};
    portrait.scale = {p.scale, p.scale, portrait.scale.z};
    auto& moves = object->addComponent<UISavedLayoutTransform>();
    moves.values.landscape = now(*object);
    moves.values.portrait = portrait;
    moves.Reposition(layout);
    if (p.size.x <= 0) return;
    if (auto* widget = object->getComponent<engine::ui::Widget>()) {
        auto& shape = object->addComponent<UISavedLayoutWidgetSize>();
        shape.size.landscape = {widget->width(), widget->height()};
        shape.size.portrait = p.size;
        shape.Reposition(layout);
    }
    if (auto* collider = object->getComponent<engine::ui::BoxCollider>()) {
        auto& area = object->addComponent<UISavedLayoutBoxCollider>();
        area.values.landscape = {collider->centre(), collider->size()};
        const Vec2 touch = scenekit::fingertip(p.size);
        area.values.portrait = {collider->centre(), {touch.x, touch.y, collider->size().z}};
        area.Reposition(layout);
    }
}

}  // namespace

void PortraitWindows::arrange(GameObject* popups) {
    if (!popups) return;
    for (const Window& w : WINDOWS) {
        GameObject* window = popups->findChild(w.name);
        if (!window) continue;
        for (const Place& p : w.places)
            if (GameObject* part = window->findChild(p.path)) apply(part, p);
    }
}

bool PortraitWindows::laidOut(std::string_view window) {
    return std::any_of(std::begin(WINDOWS), std::end(WINDOWS), [&](const Window& w) { return window == w.name; });
}
