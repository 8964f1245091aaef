/*
 * Builds the club events popup: four pages under one menu, showing an event list, one event's
 * details, the club ranking and the ways to earn points. Plate templates are registered first,
 * because each page names the one its list is made from. Buttons move between pages by calling
 * ViewPage on the single UIClubEventHandler at the popup's root. The events, prizes and club
 * figures are sample values set here. The handler receives its pages and enters the menu last,
 * when everything is in place.
 */
#include "scenes/ClubWindow.h"

#include <array>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Templates.h"
#include "engine/toolkit/Grid.h"
#include "scenes/SceneKit.h"
#include "social/ClubEventPages.h"
#include "social/ClubManager.h"
#include "social/ClubsCountUpLabel.h"
#include "social/LeaderboardLogic.h"

namespace ui = engine::ui;
using engine::GameObject;
using engine::Vec2;
using scenekit::TextStyle;
using scenekit::style;
using scenekit::palette::GOLD;
using scenekit::palette::CREAM;
using scenekit::palette::MUTED;

namespace {

// Dark brown for text on the plates and the gold button, where the palette's gold and cream are
// not used.
constexpr engine::Color INK = {0.16f, 0.1f, 0.03f, 1};

// Each name is used twice, when the template is registered and when a page is built with it, so
// both places share the constant.
constexpr const char* EVENT_PLATE = "ClubEventPlate";
constexpr const char* RANK_PLATE = "ClubRankPlate";
constexpr const char* TASK_PLATE = "ClubTaskPlate";

struct SampleEvent {
    const char* name;
    int clubRank;
    // Hours before the window is built, so the samples are under way whenever that happens: of the
    // 72 hours each runs, 6, 40 and 66 leave 66, 32 and 6.
    int startedHoursAgo;
};
// The events the selection page lists: each runs three days from its start.
constexpr std::array<SampleEvent, 3> EVENTS = {{
    {"BANKER STREAK", 4, 6},
    {"HIGH ROLLER WEEKEND", 12, 40},
    {"LUCKY NATURALS", 2, 66},
}};

// The scene's text style in INK with the label effect switched off, whatever style() sets.
TextStyle ink(int size, ui::TextAlignment align = ui::TextAlignment::Center) {
    TextStyle s = style(size, INK, align);
    s.effect = ui::LabelEffect::None;
    return s;
}

// Climbs from the object itself through its parents to the nearest handler, or returns null when
// there is none. It lets a plate reach the window it ended up in without being told about it at
// creation.
UIClubEventHandler* handlerOf(GameObject* object) {
    for (GameObject* o = object; o; o = o->parent())
        if (auto* h = o->getComponent<UIClubEventHandler>()) return h;
    return nullptr;
}

// Registers one factory for each kind of plate. A factory knows only the parent it is given, and
// the order in which it adds to labels is a contract: code elsewhere reads and fills them by
// index, so a new label belongs at the end. Fixed captions are drawn but left out of that list.
void registerPlates() {
    engine::Templates& templates = engine::Engine::current().templates();
    templates.registerTemplate(EVENT_PLATE, [](GameObject* parent) {
        GameObject* plate = parent->createChild("EventPlate");
        scenekit::spriteOn(plate, "ui", "button_white01", {800, 92}, 3, ui::SpriteType::Sliced);
        // Its labels are 0 the name, 1 the time left and 2 the rank; the click below reads the
        // rank back by that number.
        auto& p = plate->addComponent<UIEventSelectionPlate>();
        p.labels.emplace_back(&scenekit::label(plate, "Name", "", {-150, 14}, {440, 34}, 4, ink(28, ui::TextAlignment::Left)));
        // The caption as wide as its longer words need ("TERMINA EN"), the time after it.
        scenekit::label(plate, "EndsCaption", "ENDS IN", {-275, -22}, {170, 22}, 4, ink(16, ui::TextAlignment::Left));
        p.labels.emplace_back(&scenekit::label(plate, "TimeLeft", "", {-60, -22}, {240, 24}, 4, ink(20, ui::TextAlignment::Left)));
        scenekit::label(plate, "RankCaption", "CLUB RANK", {160, 24}, {190, 20}, 4, ink(15));
        p.labels.emplace_back(&scenekit::label(plate, "Rank", "", {160, -18}, {140, 36}, 4, ink(30)));
        scenekit::ButtonParts view = scenekit::button(plate, "View", "button_green", "VIEW", {310, 0}, {130, 56}, 4, {}, 22);
        // The click keeps a plain pointer to the plate's component, which relies on the button
        // going away with the plate it is a child of.
        UIEventSelectionPlate* self = &p;
        view.button->onClick.push_back([self] {
            // Looked up at the click, not at creation, since the factory has no handler to hand.
            // Without one above the plate the click does nothing.
            UIClubEventHandler* handler = handlerOf(&self->gameObject());
            if (!handler) return;
            // The details page is found by its type among the handler's pages. It takes the
            // event's name and expiry from the plate and the rank from label 2, where text without
            // a leading number would give 0.
            for (auto& page : handler->pages)
                if (auto* details = dynamic_cast<UIEventDetailsPage*>(page.get()))
                    details->SetInfoPage(self->eventName, self->expiration, std::atoi(self->labelText(2).c_str()));
            // Comes after SetInfoPage, so the page already holds the chosen event when it is
            // brought up.
            handler->ViewPage(ClubEventPageKind::Details);
        });
        return plate;
    });
    templates.registerTemplate(RANK_PLATE, [](GameObject* parent) {
        GameObject* plate = parent->createChild("RankPlate");
        // Across the window: a club's name, its points and a seven-figure prize at the readable size.
        auto& back = scenekit::spriteOn(plate, "ui", "button_white01", {840, 44}, 3, ui::SpriteType::Sliced);
        // Its labels are 0 the name, 1 the points, 2 the prize and 3 the rank, which comes last
        // here although it stands leftmost on the plate.
        auto& p = plate->addComponent<UIEventRankPlate>();
        p.background = &back;
        p.labels.emplace_back(&scenekit::label(plate, "Name", "", {-130, 0}, {450, 30}, 4, ink(20, ui::TextAlignment::Left)));
        p.labels.emplace_back(&scenekit::label(plate, "Points", "", {165, 0}, {130, 30}, 4, ink(20, ui::TextAlignment::Right)));
        p.labels.emplace_back(&scenekit::label(plate, "Prize", "", {325, 0}, {170, 30}, 4, ink(20, ui::TextAlignment::Right)));
        p.labels.emplace_back(&scenekit::label(plate, "Rank", "", {-390, 0}, {50, 30}, 4, ink(22)));
        // Lies on the same spot as the Rank label, so it starts inactive; optionsButton keeps hold
        // of it for switching it on.
        auto options = scenekit::iconButton(plate, "Options", "icon_plus", {-390, 0}, 30, 5);
        options.object->setActive(false);
        p.optionsButton = options.object;
        return plate;
    });
    templates.registerTemplate(TASK_PLATE, [](GameObject* parent) {
        GameObject* plate = parent->createChild("TaskPlate");
        scenekit::spriteOn(plate, "ui", "button_white01", {380, 50}, 3, ui::SpriteType::Sliced);
        // Label 0 is the bet and label 1 the prize, the same order as the arguments SetInfo gets
        // from the details page.
        auto& p = plate->addComponent<UIEventDetailPlate>();
        p.labels.emplace_back(&scenekit::label(plate, "Bet", "", {-60, 0}, {250, 30}, 4, ink(20, ui::TextAlignment::Left)));
        p.labels.emplace_back(&scenekit::label(plate, "Prize", "", {125, 0}, {110, 30}, 4, ink(20, ui::TextAlignment::Right)));
        return plate;
    });
}

// Creates a page object with a centred grid under it and fills its list with count plates. Page
// can be any component with grid, plateTemplate, count and EditList. The returned reference is to
// the component, so the caller can add labels to its object.
template <class Page>
Page& page(GameObject* parent, const std::string& name, const char* plateTemplate, int count, Vec2 gridAt,
           float cellWidth, float cellHeight, int perLine) {
    GameObject* object = scenekit::object(parent, name);
    auto& p = object->addComponent<Page>();
    GameObject* gridObject = scenekit::object(object, "Plates", gridAt);
    auto& grid = gridObject->addComponent<ui::Grid>();
    grid.arrangement = ui::Arrangement::Horizontal;
    grid.maxPerLine = perLine;
    grid.cellWidth = cellWidth;
    grid.cellHeight = cellHeight;
    grid.pivot = ui::Pivot::Center;
    p.grid = &grid;
    p.plateTemplate = plateTemplate;
    p.count = count;
    // Must follow the assignments above, as the list depends on the grid and the template name.
    // Callers go through plateList as soon as this returns.
    p.EditList(count);
    return p;
}

// The handler is kept as a plain pointer inside the click, so it must live as long as the button;
// here it sits on the popup's root, above every page.
void navButton(GameObject* parent, const std::string& name, const std::string& caption, Vec2 at,
               UIClubEventHandler* handler, ClubEventPageKind kind) {
    // Wide enough for the longer words of a caption ("CLASIFICACIÓN >").
    scenekit::ButtonParts b = scenekit::button(parent, name, "button_blue", caption, at, {200, 50}, 4, {}, 22);
    b.button->onClick.push_back([handler, kind] { handler->ViewPage(kind); });
}

}  // namespace

// Builds the window under popups and returns its root object. The order matters: templates, then
// the handler, then the pages with their buttons, then the handler's page list.
GameObject* ClubWindow::build(GameObject* popups) {
    registerPlates();
    scenekit::PopupParts p = scenekit::popup(popups, "Clubs", {900, 650}, "CLUB EVENTS", 0);
    p.title->gameObject().transform().setLocalPosition({0, 276, 0});
    // Centred at 424, the 52-wide button reaches 450, half the window's width of 900.
    scenekit::ButtonParts close = scenekit::iconButton(p.root, "ClubsClose", "icon_close", {424, 298}, 52, 6);
    close.object->addComponent<scenekit::ClosePopup>().popup = p.root;

    // Holds the four pages; the title and the close button hang on the root instead, outside the
    // part that changes.
    GameObject* menu = scenekit::object(p.root, "Menu");
    // Placed on the root so that handlerOf finds it when climbing from a plate on any page.
    auto& handler = p.root->addComponent<UIClubEventHandler>();
    handler.menu = menu;

    // The event list.
    auto& selection = page<UIEventSelectionPage>(menu, "SelectionPage", EVENT_PLATE, 3, {0, 40}, 800, 104, 1);
    scenekit::label(&selection.gameObject(), "Hint", "Play with your club to climb the event ranking.", {0, 214},
                    {800, 28}, 3, style(20, MUTED));
    // Read once, so all the sample events are dated from the same instant.
    const base::DateTime now = LeaderboardLogic::now();
    // Stops at the shorter of the two lists, so changing the number of events or of plates alone
    // cannot run past either. A plate of another type, or one that is gone, is skipped.
    for (std::size_t i = 0; i < EVENTS.size() && i < selection.plateList.size(); ++i)
        if (auto* plate = dynamic_cast<UIEventSelectionPlate*>(selection.plateList[i].get()))
            plate->SetInfo(EVENTS[i].name, EVENTS[i].clubRank, now.addHours(-EVENTS[i].startedHoursAgo));
    // Made by hand and not with navButton because it is wider, gold and lettered in INK without an
    // effect.
    scenekit::ButtonParts ranking =
        scenekit::button(&selection.gameObject(), "ClubsRanking", "button_gold", "CLUB RANKING", {-150, -248},
                         {300, 56}, 4, {}, 22);
    ranking.text->setColor(INK);
    ranking.text->setEffect(ui::LabelEffect::None);
    // The clicks run long after build() has returned, so they copy this pointer to the component.
    UIClubEventHandler* h = &handler;
    ranking.button->onClick.push_back([h] { h->ViewPage(ClubEventPageKind::Rank); });
    navButton(&selection.gameObject(), "ClubsPoints", "POINTS", {120, -248}, h, ClubEventPageKind::Points);

    // One event: its countdown, the club's place, the prizes and the tasks.
    auto& details = page<UIEventDetailsPage>(menu, "DetailsPage", TASK_PLATE, 4, {0, -120}, 400, 60, 2);
    GameObject* d = &details.gameObject();
    details.eventNameLabel = &scenekit::label(d, "EventName", "", {0, 210}, {760, 40}, 3, style(32, GOLD));
    scenekit::label(d, "PlaceCaption", "YOUR CLUB", {-250, 162}, {200, 22}, 3, style(18, MUTED));
    details.placeLabel = &scenekit::label(d, "Place", "", {-250, 108}, {200, 46}, 3, style(40, GOLD));
    const char* units[4] = {"DAYS", "HRS", "MIN", "SEC"};
    // Pointers to the page's own label references, in the same order as units, so that the loop
    // can fill all four members.
    engine::WeakRef<ui::Label>* boxes[4] = {&details.dayLabel, &details.hourLabel, &details.minuteLabel,
                                            &details.secondLabel};
    for (int i = 0; i < 4; ++i) {
        // The centres fall at 40, 132, 224 and 316; boxes 80 wide at a step of 92 leave 12 between
        // them.
        const float x = 40.0f + i * 92.0f;
        scenekit::sprite(d, std::string("Box") + units[i], "ui", "counter_frame", {x, 120}, {80, 60}, 2,
                         ui::SpriteType::Sliced);
        *boxes[i] = &scenekit::label(d, std::string("Count") + units[i], "00", {x, 124}, {70, 40}, 3, style(32, GOLD));
        scenekit::label(d, std::string("Unit") + units[i], units[i], {x, 78}, {90, 20}, 3, style(15, MUTED));
    }
    scenekit::label(d, "PrizesCaption", "CLUB PRIZES", {0, 36}, {300, 24}, 3, style(20, MUTED));
    details.prizeTier1Label = &scenekit::label(d, "PrizeTier1", "1ST PLACE  250,000", {-200, 4}, {360, 30}, 3, style(22, GOLD));
    details.prizeTier2Label = &scenekit::label(d, "PrizeTier2", "2ND TO 10TH  50,000", {200, 4}, {360, 30}, 3, style(22, CREAM));
    scenekit::label(d, "TasksCaption", "YOUR TASKS", {0, -36}, {300, 24}, 3, style(20, MUTED));
    const std::int64_t bets[4] = {10'000, 50'000, 100'000, 500'000};
    const std::int64_t prizes[4] = {500, 2'500, 6'000, 40'000};
    // Pairs the arrays by index, so the first plate shows a bet of 10,000 with a prize of 500. The
    // bound of 4 matches both arrays and must change with them.
    for (std::size_t i = 0; i < details.plateList.size() && i < 4; ++i)
        if (auto* plate = dynamic_cast<UIEventDetailPlate*>(details.plateList[i].get())) plate->SetInfo(bets[i], prizes[i]);
    // The page class chooses where these two buttons lead, while the captions are written here; if
    // a destination changes, its caption must follow.
    navButton(d, "ClubsDetailsBack", "< EVENTS", {-130, -248}, h, UIEventDetailsPage::previousPage());
    navButton(d, "ClubsDetailsNext", "RANKING >", {130, -248}, h, UIEventDetailsPage::nextPage());

    // The club ranking, with the sample content the page fills itself with.
    auto& rank = page<UIEventRankPage>(menu, "RankPage", RANK_PLATE, 6, {0, -50}, 840, 50, 1);
    GameObject* r = &rank.gameObject();
    rank.clubNameLabel = &scenekit::label(r, "ClubName", "", {-100, 206}, {460, 34}, 3, style(28, GOLD, ui::TextAlignment::Left));
    rank.rankLabel = &scenekit::label(r, "ClubRank", "", {-372, 206}, {60, 34}, 3, style(28, GOLD));
    scenekit::label(r, "PointsCaption", "POINTS", {150, 232}, {150, 20}, 3, style(15, MUTED));
    rank.clubPointsLabel = &scenekit::label(r, "ClubPoints", "", {150, 190}, {150, 30}, 3, style(24, CREAM));
    scenekit::label(r, "PrizeCaption", "PRIZE", {320, 232}, {150, 20}, 3, style(15, MUTED));
    rank.prizeLabel = &scenekit::label(r, "ClubPrize", "", {320, 190}, {150, 30}, 3, style(24, CREAM));
    rank.infoLabel = &scenekit::label(r, "Info", "", {0, 150}, {800, 28}, 3, style(20, CREAM));
    // Called once all the labels above are assigned, so the page has somewhere to show the
    // figures.
    rank.SetInfo("MY CLUB", 10234, 4, 1320);
    navButton(r, "ClubsRankBack", "< EVENTS", {0, -248}, h, ClubEventPageKind::Selection);

    // How club points are earned, and the club's count.
    auto& points = page<UIEventPointsPage>(menu, "PointsPage", TASK_PLATE, 0, {0, 0}, 400, 60, 1);
    GameObject* pts = &points.gameObject();
    scenekit::label(pts, "TotalCaption", "YOUR CLUB POINTS", {0, 216}, {400, 24}, 3, style(20, MUTED));
    auto& total = scenekit::label(pts, "Total", "0", {0, 160}, {400, 52}, 3, style(48, GOLD));
    // The component sits on the label's own object and is also given the label to write to, which
    // starts at "0".
    auto& count = total.gameObject().addComponent<ClubsCountUpLabel>();
    count.uiLabel = &total;
    // The same figure as the one passed to the ranking page, so both pages agree on the club's
    // points; change them together.
    count.targetValue = 10234;
    count.startDelay = 0.2;
    // The amounts come from ClubManager's constants, so these rows follow when one of them is
    // changed.
    const std::pair<const char*, int> ways[4] = {{"Reach a new level", ClubManager::ClubPointsEarned_LevelUp},
                                                 {"Collect the free bonus", ClubManager::ClubPointsEarned_CollectBonus},
                                                 {"Win the natural side bet", ClubManager::ClubPointsEarned_BigWin},
                                                 {"Every dollar of a purchase", ClubManager::ClubPointsEarned_PurchaseMultiplier}};
    for (int i = 0; i < 4; ++i) {
        // Rows stand at 90, 28, -34 and -96; 52 high at a step of 62, they leave 10 between them.
        const float y = 90.0f - i * 62.0f;
        GameObject* line = scenekit::object(pts, "Way" + std::to_string(i), {0, y});
        scenekit::spriteOn(line, "ui", "button_white01", {640, 52}, 2, ui::SpriteType::Sliced);
        scenekit::label(line, "What", ways[i].first, {-90, 0}, {420, 30}, 3, ink(22, ui::TextAlignment::Left));
        scenekit::label(line, "Points", "+" + std::to_string(ways[i].second), {230, 0}, {140, 30}, 3,
                        ink(24, ui::TextAlignment::Right));
    }
    navButton(pts, "ClubsPointsBack", "< EVENTS", {0, -248}, h, ClubEventPageKind::Selection);

    // The View click on an event plate searches this list for the details page, so a page left out
    // of it cannot be found there. It is filled before EnterMenu starts the menu.
    handler.pages = {&selection, &details, &rank, &points};
    handler.EnterMenu();
    return p.root;
}
