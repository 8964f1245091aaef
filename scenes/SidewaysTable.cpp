#include "scenes/SidewaysTable.h"

#include "engine/core/GameObject.h"
#include "engine/toolkit/BoxCollider.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/Widget.h"
#include "scenes/GameScene.h"
#include "scenes/SceneKit.h"
#include "scenes/TableLayout.h"
#include "ui/UISavedLayouts.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

// The middles of the columns beside the felt.
constexpr float LEFT = -(TableLayout::FELT_WIDTH + TableLayout::SIDEWAYS_COLUMN) * 0.5f;
constexpr float RIGHT = -LEFT;
// The ranks and clubs buttons' faces across, inside the column and clear of the screen's edge.
constexpr float COLUMN_BUTTON = TableLayout::SIDEWAYS_COLUMN - 15;
// The buy and earn buttons below the Player band's end, their two-line captions
// as wide as the readable size needs, reaching over the felt's edge beside the rack.
constexpr float CREDITS_BUTTON = 140;
constexpr float CREDITS_X = -TableLayout::FELT_WIDTH * 0.5f - CREDITS_BUTTON * 0.5f + 8;
// A line of text at the readable size.
constexpr float LINE = scenekit::phone::lineHeight(scenekit::phone::MIN_FONT_SIZE) + 1;

// Where an element goes on a phone on its side: an absolute place, or a shift from its landscape one.
struct Place {
    const char* path;  // below the table object
    bool shift;
    Vec2 at;
    float scale = 1;
    // When given, the object's widget size (a button's face, a label's box); its
    // touch area is a fingertip round it.
    Vec2 size = {0, 0};
    // When given, a label's width at which its text wraps.
    int lineWidth = -1;
};

// The top bar's credits row a little lower, so that the store's button is a
// fingertip inside the screen; the top bar's buttons in the columns, top down;
// the captions in boxes a line of the readable size high.
constexpr Place PLACES[] = {
    {"Hud/CreditsFrame", true, {0, -10}},
    {"Hud/CreditsIcon", true, {0, -10}},
    {"Hud/Credits", true, {0, -10}},
    {"Hud/CreditsButton", true, {0, -10}},
    {"Hud/CreditsDisplay", true, {0, -10}},
    {"Hud/TotalBetCaption", false, {-545, 205}, 1, {176, LINE}},
    {"Hud/TotalBet", false, {-378, 205}, 1, {150, LINE}},
    // Left: the player's own buttons; then, below the Player band, buying and earning
    // credits in two lines each.
    {"Hud/ProfileButton", false, {LEFT, 290}},
    {"Hud/LeaderboardsButton", false, {LEFT, 195}, 1, {COLUMN_BUTTON, 60}},
    {"Hud/LeaderboardsButton/Label", true, {0, 0}, 1, {COLUMN_BUTTON - 12, LINE}},
    {"Hud/ClubsButton", false, {LEFT, 100}, 1, {COLUMN_BUTTON, 60}},
    {"Hud/ClubsButton/Label", true, {0, 0}, 1, {COLUMN_BUTTON - 12, LINE}},
    {"Hud/BuyMoreButton", false, {CREDITS_X, -202}, 1, {CREDITS_BUTTON, 96}},
    {"Hud/BuyMoreButton/Label", true, {0, 0}, 1, {CREDITS_BUTTON - 2, 2 * LINE}, static_cast<int>(CREDITS_BUTTON - 2)},
    {"Hud/EarnMoreButton", false, {CREDITS_X, -304}, 1, {CREDITS_BUTTON, 96}},
    {"Hud/EarnMoreButton/Label", true, {0, 0}, 1, {CREDITS_BUTTON - 2, 2 * LINE}, static_cast<int>(CREDITS_BUTTON - 2)},
    // Right: the settings, the roads, the odds and the events, under the natural bet's ratio.
    {"Hud/SettingsButton", false, {RIGHT, 266}},
    {"Controls/HistoryButton", false, {RIGHT, 176}},
    {"Controls/OddsButton", false, {RIGHT, 86}},
    {"Hud/EventsButton", false, {RIGHT, -4}},
    // The bet on everything low in the right column, below the Banker band's end and
    // reaching over the felt's edge there, its level lock under it.
    {"Controls/BetAllButton", false, {TableLayout::FELT_WIDTH * 0.5f + 50, -205}, 1, {136, 60}},
    {"Controls/BetAllButton/Label", true, {0, 0}, 1, {132, LINE}},
    {"Controls/BetAllButton/Lock/LevelCaption", false, {-22, -48}, 1, {100, LINE}},
    {"Controls/BetAllButton/Lock/Level", false, {46, -48}, 1, {34, LINE}},
    // The cards and rounds counters a little apart, beside the natural bet's button.
    {"Hud/CardsLeftCaption", false, {340, 206}, 1, {130, LINE}},
    {"Hud/CardsLeft", false, {447, 206}, 1, {72, LINE}},
    {"Hud/GameNoCaption", false, {340, 166}, 1, {130, LINE}},
    {"Hud/GameNo", false, {447, 166}, 1, {72, LINE}},
    // The natural bet's ratio over the natural bet's button: the circle is too small
    // for it at the readable size, and beside it the ratio would read as a hand's.
    {"BetArea/NaturalPays", false, {578, 324}, 1, {258, LINE}},
    // Taller, for its caption over the stake at the readable size.
    {"Controls/SideBetButton", false, {562, 228}, 1, {164, 84}},
    {"Controls/SideBetButton/Caption", true, {0, 6}, 1, {160, LINE}},
    {"Controls/SideBetButton/SideBetLabel", true, {0, -8}, 1, {160, LINE}},
    // The chip value a little larger, its caption and value apart.
    {"Controls/BetButton", true, {5, 8}, 1.2f},
    // Its flyout opens from the button's top, which is that much higher.
    {"Controls/BetFlyoutPlace", true, {5, 14}},
    {"Controls/BetButton/Caption", true, {0, 2}},
    {"Controls/BetButton/BetLabel", true, {0, -10}},
    // What opens next, between the chip value and the bet buttons, at the bottom edge: one
    // item, its name under its icon (the item template's own places), drawn at the table's
    // scale (the wide table's strip is built at 0.9).
    {"Hud/FeatureTimeLine", false, {300, -312}, 1 / 0.9f, {264, 92}},
    // The rack's right arrow up inside the screen.
    {"Rack/RackRight", true, {0, 16}},
};

// The landscape place the object has (or has while nothing moves it).
SavedTransform landscapePlace(const GameObject& object) {
    if (const auto* layout = object.getComponent<UISavedLayoutTransform>()) return layout->values.landscape;
    return SavedTransform::of(object);
}

void place(GameObject& object, const Place& p) {
    SavedTransform sideways = landscapePlace(object);
    const Vec2 at = p.shift ? Vec2{sideways.position.x + p.at.x, sideways.position.y + p.at.y} : p.at;
    sideways.position = {at.x, at.y, sideways.position.z};
    sideways.scale = {sideways.scale.x * p.scale, sideways.scale.y * p.scale, sideways.scale.z};
    addSidewaysLayout<UISavedLayoutTransform>(object, SavedTransform::of(object), sideways);
}

// The object's widget at `size`, a label wrapping at `lineWidth`.
void resize(GameObject& object, Vec2 size, int lineWidth) {
    auto* widget = object.getComponent<engine::ui::Widget>();
    if (!widget || size.x <= 0) return;
    auto* shape = object.getComponent<UISavedLayoutWidgetSize>();
    if (!shape) {
        // Read before the layout component is added: it applies its defaults as it arrives.
        const Vec2 now = {widget->width(), widget->height()};
        const auto* label = object.getComponent<engine::ui::Label>();
        const int width = label ? label->lineWidth() : -1;
        shape = &object.addComponent<UISavedLayoutWidgetSize>();
        shape->size = {now, now};
        shape->lineWidth = {width, width};
        shape->Reposition(UISavedLayoutsManager::currentLayoutType());
    }
    shape->size.sideways = size;
    if (lineWidth >= 0) shape->lineWidth.sideways = lineWidth;
    if (UISavedLayoutsManager::currentLayoutType() == UISavedLayoutType::Sideways)
        shape->Reposition(UISavedLayoutType::Sideways);
}

// The scale an object is drawn at relative to `top` (one of its ancestors) on a phone on its side.
float sidewaysScale(const GameObject& object, const GameObject& top) {
    float scale = 1;
    for (const GameObject* o = &object; o && o != &top; o = o->parent()) {
        const auto* layout = o->getComponent<UISavedLayoutTransform>();
        scale *= layout ? layout->values.of(UISavedLayoutType::Sideways).scale.x : o->transform().localScale().x;
    }
    return scale;
}

// A touch area a fingertip either way round what it covers (`size` when given), centred where it was.
void fingertipTouch(engine::ui::BoxCollider& collider, float scale, Vec2 size) {
    SavedBox landscape{collider.centre(), collider.size()};
    if (const auto* layout = collider.gameObject().getComponent<UISavedLayoutBoxCollider>())
        landscape = layout->values.landscape;
    const Vec2 covered = size.x > 0 ? size : Vec2{landscape.size.x, landscape.size.y};
    const Vec2 least = scenekit::fingertip({covered.x * scale, covered.y * scale});
    const Vec3 wanted = {least.x / scale, least.y / scale, landscape.size.z};
    if (wanted.x == landscape.size.x && wanted.y == landscape.size.y) return;
    addSidewaysLayout<UISavedLayoutBoxCollider>(collider.gameObject(), SavedBox{collider.centre(), collider.size()},
                                                SavedBox{landscape.centre, wanted});
}

}  // namespace

void SidewaysTable::arrange(GameSceneObjects& o) {
    GameObject* table = o.table;
    if (!table) return;
    for (const Place& p : PLACES) {
        GameObject* object = table->findChild(p.path);
        if (!object) continue;
        place(*object, p);
        resize(*object, p.size, p.lineWidth);
        if (p.size.x > 0)
            if (auto* collider = object->getComponent<engine::ui::BoxCollider>())
                fingertipTouch(*collider, sidewaysScale(*object, *table), p.size);
    }
    // The whole credit counter opens the store, up to its store button.
    if (GameObject* counter = table->findChild("Hud/CreditsButton"))
        if (auto* collider = counter->getComponent<engine::ui::BoxCollider>()) {
            const float right = TableLayout::landscape().credits.size.x * 0.5f - 16;
            const float left = -TableLayout::landscape().credits.size.x * 0.5f;
            addSidewaysLayout<UISavedLayoutBoxCollider>(
                *counter, SavedBox{collider->centre(), collider->size()},
                SavedBox{{(left + right) * 0.5f, 0, 0}, {right - left, scenekit::phone::MIN_TOUCH, collider->size().z}});
        }
    // Every other touch area a fingertip either way, but the flyouts' entries: stacked
    // closer than a fingertip, widened they would take the taps on their neighbours' faces.
    for (const char* group : {"Hud", "Controls", "Rack"})
        if (GameObject* root = table->findChild(group))
            for (engine::ui::BoxCollider* collider : root->getComponentsInChildren<engine::ui::BoxCollider>(true)) {
                const auto* layout = collider->gameObject().getComponent<UISavedLayoutBoxCollider>();
                if ((layout && layout->values.sideways) || o.inFlyout(collider->gameObject())) continue;
                fingertipTouch(*collider, sidewaysScale(collider->gameObject(), *table), {0, 0});
            }
}
