#include "scenes/PortraitWindows.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/toolkit/BoxCollider.h"
#include "engine/toolkit/Grid.h"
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

// A list whose rows stand further apart in portrait (a fingertip each and room between).
struct Rows {
    const char* path = nullptr;
    int portraitCellHeight = 0;
};

struct Window {
    const char* name;
    std::initializer_list<Place> places;
    Rows rows = {};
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
    // The history panel keeps its roads; below them, a row of the counters.
    {"HistoryPanel",
     {{"Backing", {0, -46}, {560, 500}},
      {"Back", {0, -46}, {580, 520}},
      {"BankerWinsCaption", {-210, -196}, {136, 40}},
      {"BankerWins", {-210, -236}, {120, 40}},
      {"PlayerWinsCaption", {-70, -196}, {136, 40}},
      {"PlayerWins", {-70, -236}, {120, 40}},
      {"DrawsCaption", {70, -196}, {136, 40}},
      {"Draws", {70, -236}, {120, 40}},
      {"NaturalWinsCaption", {210, -196}, {150, 40}},
      {"NaturalWins", {210, -236}, {120, 40}},
      {"Predictions/PredictionsCaption", {40, 0}, {88, 40}},
      {"Predictions/PredictionBankerCaption", {106, 0}, {30, 40}},
      {"Predictions/PredictionPlayerCaption", {190, 0}, {30, 40}}}},
    // The tutorial's words between the bonus box and the shoe.
    {"TutorialText", {{"Plate", {0, 250}, {460, 190}}, {"Text", {0, 284}, {420, 110}}}},
    {"SettingsWindow",
     {{"Window", {0, 0}, {680, 1180}},
      {"Title", {0, 542}},
      {"LanguageCaption", {-200, 430}},
      {"Languages", {120, 430}},
      {"SoundRow", {0, 320}},
      {"NotificationsCaption", {0, 220}},
      {"Notifications", {0, 170}},
      {"Version", {0, -250}, {600, 34}},
      {"SupportCaption", {-60, -310}, {240, 40}},
      {"SupportId", {170, -310}, {200, 40}},
      {"SettingsClose", {0, -500}}},
     {"Notifications", 100}},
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

// Each layout component applies its class defaults the moment it is added:
// the landscape values are read before it is.
void apply(GameObject* object, const Place& p) {
    const UISavedLayoutType layout = UISavedLayoutsManager::currentLayoutType;
    const SavedTransform landscape = now(*object);
    SavedTransform portrait = landscape;
    portrait.position = {p.at.x, p.at.y, portrait.position.z};
    portrait.scale = {p.scale, p.scale, portrait.scale.z};
    auto& moves = object->addComponent<UISavedLayoutTransform>();
    moves.values.landscape = landscape;
    moves.values.portrait = portrait;
    moves.Reposition(layout);
    if (p.size.x <= 0) return;
    if (auto* widget = object->getComponent<engine::ui::Widget>()) {
        const Vec2 size = {widget->width(), widget->height()};
        auto& shape = object->addComponent<UISavedLayoutWidgetSize>();
        shape.size.landscape = size;
        shape.size.portrait = p.size;
        shape.Reposition(layout);
    }
    if (auto* collider = object->getComponent<engine::ui::BoxCollider>()) {
        const SavedBox box = {collider->centre(), collider->size()};
        const Vec2 touch = scenekit::fingertip(p.size);
        auto& area = object->addComponent<UISavedLayoutBoxCollider>();
        area.values.landscape = box;
        area.values.portrait = {box.centre, {touch.x, touch.y, box.size.z}};
        area.Reposition(layout);
    }
}

}  // namespace

void PortraitWindows::arrange(GameObject* parent) {
    if (!parent) return;
    for (const Window& w : WINDOWS) {
        GameObject* window = parent->findChild(w.name);
        if (!window) continue;
        for (const Place& p : w.places)
            if (GameObject* part = window->findChild(p.path)) apply(part, p);
        if (!w.rows.path) continue;
        GameObject* list = window->findChild(w.rows.path);
        auto* grid = list ? list->getComponent<engine::ui::Grid>() : nullptr;
        if (!grid) continue;
        const SavedGrid landscape = {grid->arrangement, grid->maxPerLine, static_cast<int>(grid->cellWidth),
                                     static_cast<int>(grid->cellHeight)};
        auto& spacing = list->addComponent<UISavedLayoutUIGrid>();
        spacing.values.landscape = landscape;
        spacing.values.portrait = landscape;
        spacing.values.portrait.cellHeight = w.rows.portraitCellHeight;
        spacing.repositionOnLayoutChange = true;
        spacing.Reposition(UISavedLayoutsManager::currentLayoutType);
    }
}

bool PortraitWindows::laidOut(std::string_view window) {
    return std::any_of(std::begin(WINDOWS), std::end(WINDOWS), [&](const Window& w) { return window == w.name; });
}
