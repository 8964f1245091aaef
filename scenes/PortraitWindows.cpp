#include "scenes/PortraitWindows.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/toolkit/BoxCollider.h"
#include "engine/toolkit/Grid.h"
#include "engine/toolkit/Label.h"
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
    int lineWidth = 0;  // a label's wrapping width in portrait, with its size
};

// A list whose rows stand further apart in portrait (a fingertip each and room between).
struct Rows {
    const char* path = nullptr;
    int portraitCellHeight = 0;
    int portraitPerLine = -1;  // negative keeps the landscape count
};

struct Window {
    const char* name;
    std::initializer_list<Place> places;
    Rows rows = {};
    // Parts shown in portrait only (the odds' second block repeats the spots' names).
    std::initializer_list<const char*> portraitOnly = {};
    // Places inside each row of a list: every child of the window (or of the
    // object at `rowsUnder` below it) whose name begins with `rowPrefix` (or is
    // `rowPrefix2`) gets them. A place with an empty path is the row's own
    // size: its list puts it where it goes.
    const char* rowPrefix = nullptr;
    const char* rowPrefix2 = nullptr;
    std::initializer_list<Place> eachRow = {};
    // A second list of the window laid out as `rows` is.
    Rows moreRows = {};
    const char* rowsUnder = nullptr;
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
      {"BankerWinsCaption", {-206, -196}, {136, 40}},
      {"BankerWins", {-206, -236}, {120, 40}},
      {"PlayerWinsCaption", {-70, -196}, {136, 40}},
      {"PlayerWins", {-70, -236}, {120, 40}},
      {"DrawsCaption", {66, -196}, {136, 40}},
      {"Draws", {66, -236}, {120, 40}},
      {"NaturalWinsCaption", {196, -196}, {150, 40}},
      {"NaturalWins", {196, -236}, {120, 40}},
      {"Predictions/PredictionsCaption", {92, 0}, {104, 40}},
      {"Predictions/PredictionBankerCaption", {156, 0}, {30, 40}},
      {"Predictions/PredictionPlayerCaption", {226, 0}, {30, 40}},
      // The panel is drawn larger in portrait: its corner buttons come in to stay on the screen.
      {"HistoryHelpButton", {-250, 214}},
      {"HistoryClose", {250, 214}}}},
    // The tutorial's words between the bonus box and the shoe.
    {"TutorialText", {{"Plate", {0, 250}, {460, 190}}, {"Text", {0, 284}, {420, 110}}}},
    // The odds in two blocks, the cards left and the full shoe, one under the other.
    {"Odds",
     {{"Window", {0, 0}, {700, 1270}},
      {"Title", {0, 590}},
      {"OddsClose", {300, 590}},
      {"CardsLeft", {0, 530}, {640, 40}},
      {"LeftCaption", {170, 480}, {300, 40}},
      {"Header0", {-240, 440}, {190, 40}},
      {"Header1", {-60, 440}, {170, 40}},
      {"Header2", {100, 440}, {130, 40}},
      {"Header3", {245, 440}, {150, 40}},
      {"FullCaption", {170, 95}, {300, 40}},
      {"Header4", {100, 55}, {130, 40}},
      {"Header5", {245, 55}, {150, 40}},
      {"Row0Name", {-240, 390}, {190, 40}},
      {"Row0Pays", {-60, 390}, {170, 40}},
      {"Row0WinsLeft", {100, 390}, {130, 40}},
      {"Row0ReturnLeft", {245, 390}, {150, 40}},
      {"Row0FullName", {-240, 5}, {190, 40}},
      {"Row0WinsFull", {100, 5}, {130, 40}},
      {"Row0ReturnFull", {245, 5}, {150, 40}},
      {"Row0Band", {0, 390}, {660, 44}},
      {"Row0FullBand", {0, 5}, {660, 44}},
      {"Row1Name", {-240, 342}, {190, 40}},
      {"Row1Pays", {-60, 342}, {170, 40}},
      {"Row1WinsLeft", {100, 342}, {130, 40}},
      {"Row1ReturnLeft", {245, 342}, {150, 40}},
      {"Row1FullName", {-240, -43}, {190, 40}},
      {"Row1WinsFull", {100, -43}, {130, 40}},
      {"Row1ReturnFull", {245, -43}, {150, 40}},
      {"Row2Name", {-240, 294}, {190, 40}},
      {"Row2Pays", {-60, 294}, {170, 40}},
      {"Row2WinsLeft", {100, 294}, {130, 40}},
      {"Row2ReturnLeft", {245, 294}, {150, 40}},
      {"Row2FullName", {-240, -91}, {190, 40}},
      {"Row2WinsFull", {100, -91}, {130, 40}},
      {"Row2ReturnFull", {245, -91}, {150, 40}},
      {"Row2Band", {0, 294}, {660, 44}},
      {"Row2FullBand", {0, -91}, {660, 44}},
      {"Row3Name", {-240, 246}, {190, 40}},
      {"Row3Pays", {-60, 246}, {170, 40}},
      {"Row3WinsLeft", {100, 246}, {130, 40}},
      {"Row3ReturnLeft", {245, 246}, {150, 40}},
      {"Row3FullName", {-240, -139}, {190, 40}},
      {"Row3WinsFull", {100, -139}, {130, 40}},
      {"Row3ReturnFull", {245, -139}, {150, 40}},
      {"Row4Name", {-240, 198}, {190, 40}},
      {"Row4Pays", {-60, 198}, {170, 40}},
      {"Row4WinsLeft", {100, 198}, {130, 40}},
      {"Row4ReturnLeft", {245, 198}, {150, 40}},
      {"Row4FullName", {-240, -187}, {190, 40}},
      {"Row4WinsFull", {100, -187}, {130, 40}},
      {"Row4ReturnFull", {245, -187}, {150, 40}},
      {"Row4Band", {0, 198}, {660, 44}},
      {"Row4FullBand", {0, -187}, {660, 44}},
      {"Row5Name", {-240, 150}, {190, 40}},
      {"Row5Pays", {-60, 150}, {170, 40}},
      {"Row5WinsLeft", {100, 150}, {130, 40}},
      {"Row5ReturnLeft", {245, 150}, {150, 40}},
      {"Row5FullName", {-240, -235}, {190, 40}},
      {"Row5WinsFull", {100, -235}, {130, 40}},
      {"Row5ReturnFull", {245, -235}, {150, 40}},
      {"HouseEdge", {0, -300}, {660, 72}, 1, 640},
      {"TieRule", {0, -375}, {660, 72}, 1, 640},
      {"BankerRule", {0, -450}, {660, 72}, 1, 640},
      {"ExactRule", {0, -545}, {660, 110}, 1, 640}},
     {},
     {"Row0FullName", "Row1FullName", "Row2FullName", "Row3FullName", "Row4FullName", "Row5FullName", "Row0FullBand",
      "Row2FullBand", "Row4FullBand"}},
    // The boards' tabs two by two above ten rows as wide as the screen.
    {"Leaderboards",
     {{"Window", {0, 0}, {700, 1240}},
      {"Title", {0, 572}},
      {"LeaderboardsClose", {300, 572}},
      {"LeaderboardTabHourly", {-170, 490}, {320, 60}},
      {"LeaderboardTabDaily", {170, 490}, {320, 60}},
      {"LeaderboardTabWeekly", {-170, 400}, {320, 60}},
      {"LeaderboardTabAllTime", {170, 400}, {320, 60}},
      {"RankCaption", {-290, 330}, {90, 40}},
      {"PlayerCaption", {-66, 330}, {300, 40}},
      {"ScoreCaption", {190, 330}, {240, 40}},
      {"Row0", {0, 270}, {660, 46}},
      {"Row1", {0, 218}, {660, 46}},
      {"Row2", {0, 166}, {660, 46}},
      {"Row3", {0, 114}, {660, 46}},
      {"Row4", {0, 62}, {660, 46}},
      {"Row5", {0, 10}, {660, 46}},
      {"Row6", {0, -42}, {660, 46}},
      {"Row7", {0, -94}, {660, 46}},
      {"Row8", {0, -146}, {660, 46}},
      {"Row9", {0, -198}, {660, 46}},
      {"YourRankCaption", {0, -260}, {400, 40}},
      {"PlayerRow", {0, -310}, {660, 46}},
      {"EmptyBoard", {0, 100}, {640, 80}, 1, 620},
      {"PrizeHint", {0, -410}, {640, 72}, 1, 600},
      {"TimeLeft", {0, -490}, {640, 40}}},
     {},
     {},
     "Row",
     "PlayerRow",
     {{"Rank", {-290, 0}, {70, 40}},
      {"Avatar", {-246, 0}},
      {"Name", {-66, 0}, {300, 40}},
      {"Score", {190, 0}, {240, 40}}}},
    // The profile: the avatar and name, the player card below, then the avatars six a row.
    {"Profile",
     {{"Window", {0, 0}, {700, 1240}},
      {"Title", {0, 572}},
      {"ProfileClose", {300, 572}},
      {"AvatarBacking", {0, 430}, {300, 210}},
      {"Avatar", {0, 445}},
      {"Name", {0, 352}, {400, 40}},
      {"PlayerCard", {0, 120}},
      {"PlayerCard/Backing", {0, -5}, {660, 350}},
      {"PlayerCard/Caption", {0, 130}, {400, 40}},
      {"PlayerCard/Percent0", {-187, 80}, {100, 40}},
      {"PlayerCard/Percent1", {0, 80}, {100, 40}},
      {"PlayerCard/Percent2", {187, 80}, {100, 40}},
      {"PlayerCard/BarFrame", {0, 38}},
      {"PlayerCard/BarFill", {0, 38}},
      {"PlayerCard/Amount0", {-187, -4}, {100, 40}},
      {"PlayerCard/Amount1", {0, -4}, {100, 40}},
      {"PlayerCard/Amount2", {187, -4}, {100, 40}},
      {"PlayerCard/SpentCaption", {-150, -50}, {260, 40}},
      {"PlayerCard/Spent", {-150, -90}, {260, 40}},
      {"PlayerCard/BonusCaption", {150, -50}, {260, 40}},
      {"PlayerCard/Bonus", {150, -90}, {260, 40}},
      {"PlayerCard/Message", {0, -140}, {620, 72}, 1, 600},
      {"ChooseCaption", {0, -110}, {500, 40}},
      {"AvatarGrid", {0, -320}}},
     {"AvatarGrid", 100, 6}},
    {"SettingsWindow",
     {{"Window", {0, 0}, {680, 1180}},
      {"Title", {0, 542}},
      // The caption above the languages, two a row.
      {"LanguageCaption", {-90, 490}},
      {"Languages", {0, 385}},
      {"SoundRow", {0, 240}},
      {"SqueezeRow", {0, 150}},
      {"NotificationsCaption", {0, 70}},
      {"Notifications", {0, 20}},
      // Below the switches: the fullscreen button (where the host has one) and the saved game's line.
      {"FullscreenButton", {0, -270}, {540, 64}},
      {"FullscreenButton/Label", {0, 2}, {524, 40}},
      {"StorageLine", {0, -355}, {600, 76}, 1, 600},
      {"Version", {0, -420}, {600, 40}},
      {"SupportCaption", {-60, -465}, {240, 40}},
      {"SupportId", {170, -465}, {200, 40}},
      {"SettingsClose", {0, -540}}},
     {"Notifications", 100},
     {},
     nullptr,
     nullptr,
     {},
     {"Languages", 100, 2}},
    {"EventsWindow",
     {{"Window", {0, 0}, {700, 1240}},
      {"Title", {0, 572}},
      {"Info", {0, 500}, {640, 72}},
      {"DayBlock0", {0, 390}, {660, 116}},
      {"DayBlock0/Day", {-180, 0}, {260, 40}},
      {"DayBlock0/Events", {110, 0}},
      {"DayBlock0/NoEvents", {110, 0}, {300, 40}},
      {"DayBlock1", {0, 266}, {660, 116}},
      {"DayBlock1/Day", {-180, 0}, {260, 40}},
      {"DayBlock1/Events", {110, 0}},
      {"DayBlock1/NoEvents", {110, 0}, {300, 40}},
      {"DayBlock2", {0, 142}, {660, 116}},
      {"DayBlock2/Day", {-180, 0}, {260, 40}},
      {"DayBlock2/Events", {110, 0}},
      {"DayBlock2/NoEvents", {110, 0}, {300, 40}},
      {"DayBlock3", {0, 18}, {660, 116}},
      {"DayBlock3/Day", {-180, 0}, {260, 40}},
      {"DayBlock3/Events", {110, 0}},
      {"DayBlock3/NoEvents", {110, 0}, {300, 40}},
      {"DayBlock4", {0, -106}, {660, 116}},
      {"DayBlock4/Day", {-180, 0}, {260, 40}},
      {"DayBlock4/Events", {110, 0}},
      {"DayBlock4/NoEvents", {110, 0}, {300, 40}},
      {"DayBlock5", {0, -230}, {660, 116}},
      {"DayBlock5/Day", {-180, 0}, {260, 40}},
      {"DayBlock5/Events", {110, 0}},
      {"DayBlock5/NoEvents", {110, 0}, {300, 40}},
      {"DayBlock6", {0, -354}, {660, 116}},
      {"DayBlock6/Day", {-180, 0}, {260, 40}},
      {"DayBlock6/Events", {110, 0}},
      {"DayBlock6/NoEvents", {110, 0}, {300, 40}},
      {"EventsClose", {0, -540}}}},
    // The club event pages share one frame; each page is laid out on its own below.
    // The title kept clear of the close button in the longer languages.
    {"Clubs", {{"Window", {0, 0}, {700, 1240}}, {"Title", {0, 572}, {520, 56}}, {"ClubsClose", {300, 572}}}},
    // The events one under another, each plate in three lines: its name, the time
    // left, the club's rank, with the button to view it at the right.
    {"Clubs/Menu/SelectionPage",
     {{"Hint", {0, 500}, {640, 80}, 1, 620},
      {"Plates", {0, 90}},
      {"ClubsRanking", {-150, -480}, {300, 90}},
      {"ClubsPoints", {170, -480}, {240, 90}}},
     {"Plates", 260, 1},
     {},
     "EventPlate",
     nullptr,
     {{"", {}, {660, 220}},
      {"Name", {-10, 60}, {620, 40}},
      {"EndsCaption", {-220, 0}, {200, 40}},
      {"TimeLeft", {10, 0}, {240, 40}},
      {"RankCaption", {-200, -60}, {240, 40}},
      {"Rank", {60, -60}, {100, 40}},
      {"View", {220, -30}, {170, 100}}},
     {},
     "Plates"},
    // One event: the club's place, the count-down in four boxes, the prizes, the tasks one a row.
    {"Clubs/Menu/DetailsPage",
     {{"EventName", {0, 490}, {640, 50}},
      {"PlaceCaption", {0, 420}, {300, 40}},
      {"Place", {0, 370}, {300, 56}},
      {"BoxDAYS", {-225, 270}, {120, 80}},
      {"CountDAYS", {-225, 274}, {100, 56}},
      {"UnitDAYS", {-225, 205}, {140, 40}},
      {"BoxHRS", {-75, 270}, {120, 80}},
      {"CountHRS", {-75, 274}, {100, 56}},
      {"UnitHRS", {-75, 205}, {140, 40}},
      {"BoxMIN", {75, 270}, {120, 80}},
      {"CountMIN", {75, 274}, {100, 56}},
      {"UnitMIN", {75, 205}, {140, 40}},
      {"BoxSEC", {225, 270}, {120, 80}},
      {"CountSEC", {225, 274}, {100, 56}},
      {"UnitSEC", {225, 205}, {140, 40}},
      {"PrizesCaption", {0, 130}, {400, 40}},
      {"PrizeTier1", {0, 80}, {640, 40}},
      {"PrizeTier2", {0, 35}, {640, 40}},
      {"TasksCaption", {0, -25}, {400, 40}},
      {"Plates", {0, -190}},
      {"ClubsDetailsBack", {-150, -480}, {260, 90}},
      {"ClubsDetailsNext", {150, -480}, {260, 90}}},
     {"Plates", 70, 1},
     {},
     "task_",
     nullptr,
     {{"", {}, {600, 60}}, {"Bet", {-100, 0}, {360, 40}}, {"Prize", {200, 0}, {160, 40}}},
     {},
     "Plates"},
    // The club ranking: the player's club above, then the clubs two lines a plate,
    // the name above its points and prize.
    {"Clubs/Menu/RankPage",
     {{"ClubRank", {-290, 500}, {60, 44}},
      {"ClubName", {-20, 500}, {460, 44}},
      {"PointsCaption", {-150, 430}, {240, 40}},
      {"ClubPoints", {-150, 390}, {240, 44}},
      {"PrizeCaption", {150, 430}, {240, 40}},
      {"ClubPrize", {150, 390}, {240, 44}},
      {"Info", {0, 310}, {640, 80}, 1, 620},
      {"Plates", {0, -70}},
      {"ClubsRankBack", {0, -480}, {260, 90}}},
     {"Plates", 106, 1},
     {},
     "rankPlate_",
     nullptr,
     {{"", {}, {660, 100}},
      {"Rank", {-295, 0}, {50, 50}},
      {"Name", {-10, 22}, {500, 40}},
      {"Points", {10, -22}, {200, 40}},
      {"Prize", {220, -22}, {180, 40}}},
     {},
     "Plates"},
    // How club points are earned, a line each, under the club's count.
    {"Clubs/Menu/PointsPage",
     {{"TotalCaption", {0, 470}, {500, 40}},
      {"Total", {0, 410}, {500, 64}},
      {"Way0", {0, 290}, {660, 120}},
      {"Way1", {0, 150}, {660, 120}},
      {"Way2", {0, 10}, {660, 120}},
      {"Way3", {0, -130}, {660, 120}},
      {"Way0/What", {-70, 0}, {480, 40}},
      {"Way1/What", {-70, 0}, {480, 40}},
      {"Way2/What", {-70, 0}, {480, 40}},
      {"Way3/What", {-70, 0}, {480, 40}},
      {"Way0/Points", {240, 0}, {120, 40}},
      {"Way1/Points", {240, 0}, {120, 40}},
      {"Way2/Points", {240, 0}, {120, 40}},
      {"Way3/Points", {240, 0}, {120, 40}},
      {"ClubsPointsBack", {0, -480}, {260, 90}}}},
};

// Each layout component applies its class defaults the moment it is added:
// the landscape values are read before it is.
void applySize(GameObject* object, const Place& p) {
    const UISavedLayoutType layout = UISavedLayoutsManager::currentLayoutType();
    if (p.size.x <= 0) return;
    if (auto* widget = object->getComponent<engine::ui::Widget>()) {
        const Vec2 size = {widget->width(), widget->height()};
        auto& shape = object->addComponent<UISavedLayoutWidgetSize>();
        shape.size.landscape = size;
        shape.size.portrait = p.size;
        if (p.lineWidth > 0)
            if (auto* label = object->getComponent<engine::ui::Label>()) shape.lineWidth = {p.lineWidth, label->lineWidth()};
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

void apply(GameObject* object, const Place& p) {
    const SavedTransform landscape = SavedTransform::of(*object);
    SavedTransform portrait = landscape;
    portrait.position = {p.at.x, p.at.y, portrait.position.z};
    portrait.scale = {p.scale, p.scale, portrait.scale.z};
    addSavedLayout<UISavedLayoutTransform>(*object, landscape, portrait);
    applySize(object, p);
}

void arrangeRows(GameObject* window, const Rows& rows) {
    if (!rows.path) return;
    GameObject* list = window->findChild(rows.path);
    auto* grid = list ? list->getComponent<engine::ui::Grid>() : nullptr;
    if (!grid) return;
    const SavedGrid landscape = {grid->arrangement, grid->maxPerLine, static_cast<int>(grid->cellWidth),
                                 static_cast<int>(grid->cellHeight)};
    auto& spacing = list->addComponent<UISavedLayoutUIGrid>();
    spacing.values.landscape = landscape;
    spacing.values.portrait = landscape;
    spacing.values.portrait.cellHeight = rows.portraitCellHeight;
    if (rows.portraitPerLine >= 0) spacing.values.portrait.maxPerLine = rows.portraitPerLine;
    spacing.repositionOnLayoutChange = true;
    spacing.Reposition(UISavedLayoutsManager::currentLayoutType());
}

}  // namespace

void PortraitWindows::arrange(GameObject* parent) {
    if (!parent) return;
    for (const Window& w : WINDOWS) {
        GameObject* window = parent->findChild(w.name);
        if (!window) continue;
        for (const Place& p : w.places)
            if (GameObject* part = window->findChild(p.path)) apply(part, p);
        GameObject* rows = w.rowsUnder ? window->findChild(w.rowsUnder) : window;
        if (w.rowPrefix && rows)
            for (std::size_t i = 0; i < rows->childCount(); ++i) {
                GameObject* row = rows->child(i);
                const std::string& name = row->name();
                if (name.rfind(w.rowPrefix, 0) != 0 && !(w.rowPrefix2 && name == w.rowPrefix2)) continue;
                for (const Place& p : w.eachRow) {
                    if (!*p.path)
                        applySize(row, p);
                    else if (GameObject* part = row->findChild(p.path))
                        apply(part, p);
                }
            }
        for (const char* path : w.portraitOnly)
            if (GameObject* part = window->findChild(path)) {
                auto& shows = window->addComponent<UISavedLayoutSetActive>();
                shows.target = part;
                shows.active = {true, false};
                shows.Reposition(UISavedLayoutsManager::currentLayoutType());
            }
        for (const Rows& rows : {w.rows, w.moreRows}) arrangeRows(window, rows);
    }
}

bool PortraitWindows::laidOut(std::string_view window) {
    return std::any_of(std::begin(WINDOWS), std::end(WINDOWS), [&](const Window& w) { return window == w.name; });
}
