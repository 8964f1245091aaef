#include "scenes/PortraitTable.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/toolkit/BoxCollider.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/Panel.h"
#include "engine/toolkit/Sprite.h"
#include "engine/toolkit/Widget.h"
#include "engine/tween/TweenPosition.h"
#include "scenes/GameScene.h"
#include "scenes/PortraitWindows.h"
#include "scenes/SceneKit.h"
#include "scenes/TableLayout.h"
#include "ui/UISavedLayouts.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

// The rack, the tutorial's pointer over it and the point the player's chips
// fly from all move together: scaled by RACK_SCALE about the table's centre, then
// shifted by RACK_SHIFT, so the rack keeps its curve at the bottom of the screen
// (its chips, 80 units across, are a fingertip wide as they are).
constexpr float RACK_SCALE = 1.0f;
constexpr Vec2 RACK_SHIFT = {380, -250};
// The cards keep their landscape size on the dealer's side, above the felt that
// is drawn smaller: two three-card hands fit across 720 units beside the bonus box.
constexpr float HAND_SCALE = 1.0f;
// Their first cards' places: the Banker hand's third card ends at the screen's right
// edge, the Player hand's third card just clear of the Banker hand's first.
constexpr Vec2 PLAYER_HAND_AT = {-53, 240};
constexpr Vec2 BANKER_HAND_AT = {179, 240};
// A hand's total and its result, from its first card's place.
constexpr Vec2 HAND_SCORE_AT = {0, 96};
constexpr Vec2 HAND_RESULT_AT = {96, 96};
// The tall controls (chip value, deal) and the three bet shortcuts.
constexpr float CONTROL_SCALE = 1.2f;
// The history panel slides down over the dealer's side, as wide as the screen
// less a margin, under the top bar's rows (in the panel's own units); hidden,
// it waits well above the screen.
constexpr float HISTORY_SCALE = 1.2f;
constexpr Vec2 HISTORY_SHOWN = {0, 110};
constexpr Vec2 HISTORY_HIDDEN = {0, 1100};
// The least a control's touch area measures either way.
constexpr float MIN_TOUCH = scenekit::phone::MIN_TOUCH;
// The natural bet's ratio on the felt (in the felt's units) and its box (in its own).
constexpr Vec2 NATURAL_PAYS_AT = {344, 170};
constexpr Vec2 NATURAL_PAYS_SIZE = {300, scenekit::phone::lineHeight(scenekit::phone::MIN_FONT_SIZE) + 1};
// The buy and earn buttons in the felt's strip: each face a little wider than its
// longest one-line word ("COMPRAR", "CRÉDITOS") at the readable size, two lines high,
// so that a longer caption ("BUY CREDITS") takes two lines rather than a smaller font.
constexpr Vec2 STRIP_BUTTON = {166, 80};
constexpr Vec2 STRIP_CAPTION = {156, 74};
constexpr int BUTTON_CAPTION_LINES = 2;
// The Mega Bonus count's lines: its longest first line at the readable size
// ("Faltam 5 para", "再领 5 次即得") fits.
constexpr int MEGA_LINE_WIDTH = 224;
// The squeeze's hint while cards wait to be peeled: where the bet shortcuts stand
// while betting (a deal hides them), between the felt and the chip button.
constexpr Vec2 SQUEEZE_HINT_AT = {0, -276};
constexpr Vec2 SQUEEZE_HINT_SIZE = {700, 74};
// The natural bet's button at the strip's right end.
constexpr float SIDE_BET_X = 278;
// The happy-hour badge upright: the clock and the hour's name on one line at the readable size,
// in the room between the bonus box and the shoe, above the cards' totals and under the roads.
constexpr Vec2 HAPPY_HOUR_BADGE = {330, 44};
constexpr Vec2 HAPPY_HOUR_NAME = {290, scenekit::phone::lineHeight(scenekit::phone::MIN_FONT_SIZE) + 1};
// Shades and blockers cover every screen; they are no measure of a popup's size.
constexpr float FULL_SCREEN = 2000;

// Where an element goes in portrait: an absolute place, or a shift from its landscape one.
struct Place {
    const char* path;  // below the table object
    bool shift;
    Vec2 at;
    float scale = 1;
    int edge = 0;  // 1: keeps to the top edge of a taller screen, -1: to the bottom, 0: to the middle
    // When given, the portrait size of the object's widget, and of its touch area
    // (held to a fingertip): room for its caption at the phone's readable size.
    Vec2 size = {0, 0};
};

constexpr int TOP = 1;
constexpr int BOTTOM = -1;

// Top bar: row 1 at y 596 (credits, profile, boards, clubs), row 2 at 512
// (level and experience, odds, events, history, settings), row 3 at 436 (total
// bet, the feature timeline); rows 84 and 76 apart, so that every touch area can be a
// fingertip high (MIN_TOUCH). The dealer's side below it, the felt's
// spare strip above its pair boxes for the buy and earn buttons, then two rows
// of controls above the rack.
constexpr Place PLACES[] = {
    {"Hud/CreditsFrame", true, {275, 270}, 1, TOP},
    {"Hud/CreditsIcon", true, {275, 270}, 1, TOP},
    {"Hud/Credits", true, {275, 270}, 1, TOP},
    {"Hud/CreditsButton", true, {275, 270}, 1, TOP},
    {"Hud/CreditsDisplay", true, {275, 270}, 1, TOP},
    {"Hud/CreditsDisplay/StoreButton", true, {40, 0}},
    {"Hud/ProfileButton", false, {50, 596}, 1, TOP},
    {"Hud/LeaderboardsButton", false, {150, 596}, 1, TOP},
    {"Hud/ClubsButton", false, {264, 596}, 1, TOP},
    {"Hud/LevelStar", true, {270, 242}, 1, TOP},
    {"Hud/Level", true, {270, 242}, 1, TOP},
    {"Hud/ExpFrame", true, {270, 242}, 1, TOP},
    {"Hud/ExpFill", true, {270, 242}, 1, TOP},
    {"Hud/ExpProgress", true, {270, 242}, 1, TOP},
    // Wide enough for its longest word ("CHANCES"), the three icon buttons after it.
    {"Controls/OddsButton", false, {-20, 512}, 1, TOP, {156, 44}},
    {"Controls/OddsButton/Label", true, {0, 0}, 1, 0, {148, 36}},
    {"Hud/EventsButton", false, {100, 512}, 1, TOP},
    {"Controls/HistoryButton", false, {190, 512}, 1, TOP},
    {"Hud/SettingsButton", false, {280, 512}, 1, TOP},
    {"Hud/TotalBetCaption", false, {-262, 436}, 1, TOP, {176, 40}},
    {"Hud/TotalBet", false, {-90, 436}, 1, TOP, {150, 40}},
    // What opens next, its name at the readable size (the strip shows one item upright),
    // drawn at the table's scale (the wide table's strip is built at 0.9).
    {"Hud/FeatureTimeLine", false, {178, 436}, 1 / 0.9f, TOP, {360, 66}},
    // Over the dealer's side, under the roads band, between the bonus box and the shoe; the
    // name starts just right of the clock.
    {"Hud/HappyHourBadge", false, {93, 381}, 1, BOTTOM, HAPPY_HOUR_BADGE},
    {"Hud/HappyHourBadge/Icon", false, {-HAPPY_HOUR_BADGE.x * 0.5f + 22, 0}},
    {"Hud/HappyHourBadge/HappyHourLabel", false, {-HAPPY_HOUR_BADGE.x * 0.5f + 44 + HAPPY_HOUR_NAME.x * 0.5f, 0}, 1, 0,
     HAPPY_HOUR_NAME},
    // The bonus box in the dealer's side's left column, read top to bottom: the amount
    // (or "COLLECTED"), its caption, the collect face, the pips and the Mega Bonus count
    // in two lines.
    {"Hud/BonusButton", false, {-233, 280}, 1, BOTTOM, {232, 228}},
    {"Hud/BonusButton/Frame", false, {0, 0}, 1, 0, {240, 236}},
    {"Hud/BonusButton/Amount", false, {0, 92}, 1, 0, {220, 37}},
    {"Hud/BonusButton/BonusLabel", false, {0, 56}, 1, 0, {220, 37}},
    {"Hud/BonusButton/CollectFace", false, {0, 16}, 1, 0, {170, 44}},
    {"Hud/BonusButton/CollectFace/CollectLabel", false, {0, 1}, 1, 0, {160, 37}},
    {"Hud/BonusButton/Pips", false, {0, -22}, 1.5f},
    {"Hud/BonusButton/MegaBonusUntil", false, {0, -72}, 1, 0, {230, 70}},
    // The felt's spare strip above its pair boxes, between the cards and the pair
    // boxes: the buy and earn buttons side by side with their captions in up to two
    // lines (see BUTTON_CAPTION_LINES), the shoe's counts, the natural bet's button.
    {"Hud/BuyMoreButton", false, {-271, 118}, 1, BOTTOM, STRIP_BUTTON},
    {"Hud/BuyMoreButton/Label", true, {0, -2}, 1, 0, STRIP_CAPTION},
    {"Hud/EarnMoreButton", false, {-99, 118}, 1, BOTTOM, STRIP_BUTTON},
    {"Hud/EarnMoreButton/Label", true, {0, -2}, 1, 0, STRIP_CAPTION},
    {"Hud/CardsLeftCaption", false, {58, 136}, 1, BOTTOM, {136, 36}},
    {"Hud/CardsLeft", false, {161, 136}, 1, BOTTOM, {62, 36}},
    {"Hud/GameNoCaption", false, {58, 98}, 1, BOTTOM, {136, 36}},
    {"Hud/GameNo", false, {161, 98}, 1, BOTTOM, {62, 36}},
    // Taller than on the wide table, for its caption over the stake at the readable size.
    {"Controls/SideBetButton", false, {SIDE_BET_X, 116}, 1, BOTTOM, {160, 84}},
    {"Controls/SideBetButton/Caption", true, {0, 6}, 1, 0, {156, 36}},
    {"Controls/SideBetButton/SideBetLabel", true, {0, -8}, 1, 0, {150, 36}},
    {"Controls/SideBetFlyoutPlace", true, {SIDE_BET_X - 556, 116 - 228}, 1, BOTTOM},
    {"BetPrompt", false, {0, -20}, 1, BOTTOM},
    {"Controls/BetAllButton", false, {-240, -270}, CONTROL_SCALE, BOTTOM},
    // Under the locked button, "LEVEL" and the level apart at the readable size.
    {"Controls/BetAllButton/Lock/LevelCaption", false, {-22, -36}, 1, 0, {100, 36}},
    {"Controls/BetAllButton/Lock/Level", false, {46, -36}, 1, 0, {34, 36}},
    {"Controls/DoubleButton", false, {0, -270}, CONTROL_SCALE, BOTTOM},
    // Smaller on the wide table, where it sits beside the total bet: here it matches its row.
    {"Controls/ClearButton", false, {240, -270}, CONTROL_SCALE * 1.34f, BOTTOM},
    {"Controls/BetButton", false, {-190, -378}, CONTROL_SCALE, BOTTOM},
    // The caption and the chip value a little further apart.
    {"Controls/BetButton/Caption", true, {0, 2}},
    {"Controls/BetButton/BetLabel", true, {0, -10}},
    {"Controls/BetFlyoutPlace", true, {-190 - 40, -378 + 308 + 16}, 1, BOTTOM},
    {"Controls/DealButton", false, {190, -378}, CONTROL_SCALE, BOTTOM},
    // Beside the first chip rather than above it, clear of the chip button.
    {"Rack/RackLeft", false, {-580, -250}},
};

// Keeps the object's place as its landscape set and `portrait` as the other.
void place(GameObject* object, const SavedTransform& portrait) {
    if (!object) return;
    addSavedLayout<UISavedLayoutTransform>(*object, SavedTransform::of(*object), portrait);
}

// The object's widget at `size` in portrait, its touch area a fingertip round it.
void resize(GameObject* object, Vec2 size) {
    if (!object || size.x <= 0) return;
    if (auto* widget = object->getComponent<engine::ui::Widget>()) {
        // Read before the layout component is added: it applies its defaults as it arrives.
        const Vec2 landscape = {widget->width(), widget->height()};
        auto& shape = object->addComponent<UISavedLayoutWidgetSize>();
        shape.size.landscape = landscape;
        shape.size.portrait = size;
        shape.Reposition(UISavedLayoutsManager::currentLayoutType());
    }
    if (auto* collider = object->getComponent<engine::ui::BoxCollider>()) {
        const Vec2 touch = scenekit::fingertip(size);
        addSavedLayout<UISavedLayoutBoxCollider>(*object, SavedBox{collider->centre(), collider->size()},
                                                 SavedBox{collider->centre(), {touch.x, touch.y, collider->size().z}});
    }
}

// A label resized in portrait (resize) that wraps there at `lineWidth` into at most
// `lines` lines, keeping its landscape wrapping.
void wrapIn(GameObject* object, int lineWidth, int lines) {
    auto* label = object ? object->getComponent<engine::ui::Label>() : nullptr;
    auto* shape = object ? object->getComponent<UISavedLayoutWidgetSize>() : nullptr;
    if (!label || !shape) return;
    shape->lineWidth = {lineWidth, label->lineWidth()};
    label->setMaxLineCount(lines);
    shape->Reposition(UISavedLayoutsManager::currentLayoutType());
}

void place(GameObject* object, Vec2 at, float scale) {
    if (!object) return;
    SavedTransform portrait = SavedTransform::of(*object);
    portrait.position = {at.x, at.y, portrait.position.z};
    portrait.scale = {scale * portrait.scale.x, scale * portrait.scale.y, portrait.scale.z};
    place(object, portrait);
}

// Puts an object under a new holder at its parent's origin, so that what keeps
// the object's own position (a flyout fitting its entries) keeps working while
// the holder moves.
GameObject* holder(GameObject* object, const std::string& name) {
    if (!object || !object->parent()) return nullptr;
    GameObject* holder = object->parent()->createChild(name);
    object->setParent(holder, false);
    return holder;
}

void showOnlyIn(GameObject* target, UISavedLayoutType layout) {
    if (!target) return;
    GameObject* owner = target->parent() ? target->parent() : target;
    auto& shows = owner->addComponent<UISavedLayoutSetActive>();
    shows.target = target;
    shows.active = {layout == UISavedLayoutType::Portrait, layout == UISavedLayoutType::Landscape};
    shows.Reposition(UISavedLayoutsManager::currentLayoutType());
}

// The scale an object has in portrait relative to `top` (one of its ancestors).
float portraitScale(const GameObject& object, const GameObject& top) {
    float scale = 1;
    for (const GameObject* o = &object; o && o != &top; o = o->parent()) {
        const auto* layout = o->getComponent<UISavedLayoutTransform>();
        scale *= layout ? layout->values.portrait.scale.x : o->transform().localScale().x;
    }
    return scale;
}

// A touch area at least MIN_TOUCH across in portrait, for an object drawn at `scale`.
void widenTouchArea(engine::ui::BoxCollider& collider, float scale) {
    if (collider.gameObject().getComponent<UISavedLayoutBoxCollider>()) return;  // sized with its widget
    const Vec3 size = collider.size();
    const Vec3 wanted = {std::max(size.x, MIN_TOUCH / scale), std::max(size.y, MIN_TOUCH / scale), size.z};
    if (wanted.x == size.x && wanted.y == size.y) return;
    addSavedLayout<UISavedLayoutBoxCollider>(collider.gameObject(), SavedBox{collider.centre(), size},
                                        SavedBox{collider.centre(), wanted});
}

Vec2 rackPlace(Vec2 landscape) { return {landscape.x * RACK_SCALE + RACK_SHIFT.x, landscape.y * RACK_SCALE + RACK_SHIFT.y}; }
Vec2 rackPlace(Vec3 landscape) { return rackPlace(Vec2{landscape.x, landscape.y}); }

void keepToEdge(GameObject* object, int edge, float parentScale = 1) {
    if (!object || edge == 0) return;
    auto& anchor = object->addComponent<PortraitEdge>();
    anchor.edge = edge;
    anchor.parentScale = parentScale;
    anchor.apply();
}

}  // namespace

float PortraitEdge::extraHalfHeight(int screenWidth, int screenHeight) {
    if (UISavedLayoutsManager::currentLayoutType() != UISavedLayoutType::Portrait || screenWidth <= 0) return 0;
    const float shown = PortraitTable::LOGICAL_WIDTH * static_cast<float>(screenHeight) / static_cast<float>(screenWidth);
    return std::max(0.0f, (shown - PortraitTable::LOGICAL_HEIGHT) * 0.5f);
}

void PortraitEdge::awake() {
    if (UISavedLayoutsManager* manager = UISavedLayoutsManager::Instance()) {
        manager_ = manager;
        engine::WeakRef<PortraitEdge> self(this);
        subscription_ = manager->addLayoutChanged([self](UISavedLayoutsManager&) {
            if (PortraitEdge* anchor = self.get()) anchor->apply();
        });
    }
}

void PortraitEdge::onDestroy() {
    if (UISavedLayoutsManager* manager = manager_.get(); manager && subscription_)
        manager->removeLayoutChanged(subscription_);
}

void PortraitEdge::apply() {
    if (UISavedLayoutsManager::currentLayoutType() != UISavedLayoutType::Portrait) return;
    const auto* layout = gameObject().getComponent<UISavedLayoutTransform>();
    if (!layout) return;
    const float shift =
        edge * extraHalfHeight(engine().screen().width(), engine().screen().height()) / std::max(parentScale, 1e-3f);
    Vec3 at = transform().localPosition();
    at.y = layout->values.portrait.position.y + shift;
    transform().setLocalPosition(at);
    // A glide that starts from here starts from the moved place.
    if (const auto* ends = gameObject().getComponent<UISavedLayoutTweenPosition>())
        if (auto* glide = gameObject().getComponent<engine::TweenPosition>()) {
            glide->from.y = ends->values.portrait.from.y + shift;
            glide->to.y = ends->values.portrait.to.y + shift;
        }
}

void PortraitTable::arrange(GameSceneObjects& o) {
    GameObject* table = o.table;
    if (!table) return;

    // The felt's betting area (felt, highlights, spots, stacks) across the width.
    place(o.betArea, {0, FELT_CENTRE_Y}, FELT_SCALE);
    keepToEdge(o.betArea, BOTTOM);
    showOnlyIn(o.betArea->findChild("HandOutlines"), UISavedLayoutType::Landscape);
    // The natural bet's ratio: its circle is too small on the narrower felt for the
    // readable size, so it goes beside the circle, under the natural bet's button,
    // drawn up to that size against the felt's scale (its box wide enough for the
    // longest language's words).
    if (GameObject* pays = o.betArea->findChild("NaturalPays"))
        if (const auto* label = pays->getComponent<engine::ui::Label>()) {
            const float readable = static_cast<float>(scenekit::phone::MIN_FONT_SIZE) /
                                   (static_cast<float>(label->fontSize()) * FELT_SCALE);
            place(pays, NATURAL_PAYS_AT, readable);
            resize(pays, NATURAL_PAYS_SIZE);
        }
    // A game's background lies round the felt, so in portrait it goes with the felt.
    if (GameObject* background = table->findChild("Background")) {
        auto& moves = background->addComponent<UISavedLayoutParent>();
        moves.parent = {o.betArea, table};
        moves.Reposition(UISavedLayoutsManager::currentLayoutType());
    }

    // The hands on the dealer's side right of the bonus box, which has the side's left
    // column for its captions at the readable size.
    if (GameObject* hands = table->findChild("Hands")) {
        for (const auto& [name, at] : {std::pair{"PlayerHand", PLAYER_HAND_AT}, std::pair{"BankerHand", BANKER_HAND_AT}}) {
            GameObject* hand = hands->findChild(name);
            if (!hand) continue;
            place(hand, at, HAND_SCALE);
            // Its total and its result side by side above its cards, within the hand's width.
            place(hand->findChild(std::string(name) + "Score"), HAND_SCORE_AT, 1);
            place(hand->findChild(std::string(name) + "Result"), HAND_RESULT_AT, 1);
        }
        // The shoe small in the corner above the Banker hand's result, the burnt cards beside
        // it (at a scale that still puts a card burnt without its glide off the screen's left).
        place(hands->findChild("Shoe"), {336, 376}, 0.45f);
        place(hands->findChild("BurnPile"), {310, 380}, 0.4f);
        // The shuffle in the middle of the two hands.
        place(hands->findChild("CardsShuffling"), {(PLAYER_HAND_AT.x + BANKER_HAND_AT.x) / 2, 240}, HAND_SCALE);
        // The squeeze's hint under the felt, in the row of bet shortcuts that a deal hides,
        // across the width at the readable size in up to two lines.
        if (GameObject* hint = hands->findChild("SqueezeHint")) {
            place(hint, SQUEEZE_HINT_AT, 1);
            resize(hint, SQUEEZE_HINT_SIZE);
            wrapIn(hint, static_cast<int>(SQUEEZE_HINT_SIZE.x) - 10, 2);
        }
        // The squeeze's one-time word, shown as betting opens, over the dealer's side
        // where no card lies yet, right of the bonus box; its text at the readable size
        // in up to three lines.
        if (GameObject* offer = hands->findChild("SqueezeOffer")) {
            place(offer, {122, 250}, 1);
            resize(offer->findChild("Plate"), {460, 160});
            place(offer->findChild("Title"), {0, 48}, 1);
            resize(offer->findChild("Title"), {430, 40});
            place(offer->findChild("Text"), {0, -20}, 1);
            if (GameObject* text = offer->findChild("Text")) {
                resize(text, {430, 110});
                if (auto* shape = text->getComponent<UISavedLayoutWidgetSize>()) {
                    if (auto* label = text->getComponent<engine::ui::Label>()) shape->lineWidth = {430, label->lineWidth()};
                    shape->Reposition(UISavedLayoutsManager::currentLayoutType());
                }
            }
        }
        for (const char* name : {"PlayerHand", "BankerHand", "Shoe", "BurnPile", "CardsShuffling", "SqueezeHint",
                                 "SqueezeOffer"})
            keepToEdge(hands->findChild(name), BOTTOM);
    }

    // The rack and what moves with it.
    if (GameObject* rack = table->findChild("Rack")) {
        SavedTransform portrait = SavedTransform::of(*rack);
        portrait.position = {RACK_SHIFT.x, RACK_SHIFT.y, 0};
        portrait.scale = {RACK_SCALE, RACK_SCALE, 1};
        place(rack, portrait);
        keepToEdge(rack, BOTTOM);
    }
    if (GameObject* home = o.betArea->findChild("Stacks/ChipsHome")) {
        const Vec2 at = rackPlace(home->transform().localPosition());
        // It goes with the felt, which keeps to the bottom as the rack does.
        place(home, {at.x / FELT_SCALE, (at.y - FELT_CENTRE_Y) / FELT_SCALE}, 1);
    }
    if (GameObject* tutorial = o.uiRoot->findChild("Tutorial")) {
        // The tutorial's words over the dealer's side, clear of the bonus box.
        place(tutorial->findChild("TutorialText"), {0, 40}, 1);
        keepToEdge(tutorial->findChild("TutorialText"), BOTTOM);
        if (GameObject* track = tutorial->findChild("PointerTrack"))
            place(track, rackPlace(track->transform().localPosition()), RACK_SCALE);
        keepToEdge(tutorial->findChild("PointerTrack"), BOTTOM);
        if (GameObject* demo = tutorial->findChild("TutorialDrag")) {
            const Vec2 from = rackPlace(demo->transform().localPosition());
            place(demo, from, 1);
            if (auto* glide = demo->getComponent<engine::TweenPosition>()) {
                addSavedLayout<UISavedLayoutTweenPosition>(*demo, SavedPositionTween{glide->from, glide->to},
                                                      SavedPositionTween{{from.x, from.y, 0}, {from.x, from.y, 0}});
            }
            keepToEdge(demo, BOTTOM);
        }
    }

    // The flyouts keep their own place inside a holder that moves.
    holder(o.betFlyout, "BetFlyoutPlace");
    holder(o.sideBetFlyout, "SideBetFlyoutPlace");

    for (const Place& p : PLACES) {
        GameObject* object = table->findChild(p.path);
        if (!object) continue;
        const Vec3 now = object->transform().localPosition();
        place(object, p.shift ? Vec2{now.x + p.at.x, now.y + p.at.y} : p.at, p.scale);
        resize(object, p.size);
        keepToEdge(object, p.edge);
    }

    // The strip buttons' captions wrap at their box's width in portrait, on one line as before
    // in landscape.
    for (const char* button : {"Hud/BuyMoreButton/Label", "Hud/EarnMoreButton/Label"})
        wrapIn(table->findChild(button), static_cast<int>(STRIP_CAPTION.x), BUTTON_CAPTION_LINES);
    // Upright the badge has room for the hour's name at the readable size only: the clock
    // says what it is.
    showOnlyIn(table->findChild("Hud/HappyHourBadge/Caption"), UISavedLayoutType::Landscape);
    // The Mega Bonus count in two lines across the bonus box.
    wrapIn(table->findChild("Hud/BonusButton/MegaBonusUntil"), MEGA_LINE_WIDTH, 2);

    // Touch areas at least a fingertip either way, centred where they were, but the
    // flyouts' entries: stacked closer, widened they would take their neighbours' taps.
    for (const char* group : {"Hud", "Controls", "Rack"})
        if (GameObject* root = table->findChild(group))
            for (engine::ui::BoxCollider* collider : root->getComponentsInChildren<engine::ui::BoxCollider>(true))
                if (!o.inFlyout(collider->gameObject()))
                    widenTouchArea(*collider, portraitScale(collider->gameObject(), *table));

    // The history panel: shown over the dealer's side, hidden above the screen.
    if (GameObject* clip = o.uiRoot->findChild("HistoryClip")) {
        place(clip, {0, 0}, HISTORY_SCALE);
        if (auto* panel = clip->getComponent<engine::ui::Panel>()) {
            addSavedLayout<UISavedLayoutPanel>(
                *clip, SavedClip{panel->clipCentre(), panel->clipSize(), panel->clipSoftness()},
                SavedClip{{0, 0}, {LOGICAL_WIDTH / HISTORY_SCALE, LOGICAL_HEIGHT / HISTORY_SCALE}, panel->clipSoftness()});
        }
        if (GameObject* history = clip->findChild("HistoryPanel"))
            if (auto* slide = history->getComponent<engine::TweenPosition>()) {
                addSavedLayout<UISavedLayoutTweenPosition>(
                    *history, SavedPositionTween{slide->from, slide->to},
                    SavedPositionTween{{HISTORY_HIDDEN.x, HISTORY_HIDDEN.y, 0}, {HISTORY_SHOWN.x, HISTORY_SHOWN.y, 0}});
            }
    }

    // Popups stay centred; the wide ones shrink to the width (by what they
    // draw and can be touched by, which may reach past their window's frame).
    auto fitPopups = [](GameObject* popups) {
        if (!popups) return;
        for (std::size_t i = 0; i < popups->childCount(); ++i) {
            GameObject* popup = popups->child(i);
            if (PortraitWindows::laidOut(popup->name())) continue;
            float halfWidth = 0;
            for (const auto* widget : popup->getComponentsInChildren<engine::ui::Widget>(true)) {
                if (widget->width() >= FULL_SCREEN) continue;  // the shade behind the window
                const engine::ui::Rect r = widget->localRect();
                for (float x : {r.xMin, r.xMax}) {
                    const Vec3 world = widget->transform().transformPoint({x, 0, 0});
                    halfWidth = std::max(halfWidth, std::abs(popup->transform().inverseTransformPoint(world).x));
                }
            }
            // A touch area may reach past what is drawn (a fingertip round a small close button).
            for (const auto* area : popup->getComponentsInChildren<engine::ui::BoxCollider>(true)) {
                if (area->size().x >= FULL_SCREEN) continue;
                for (float x : {area->centre().x - area->size().x * 0.5f, area->centre().x + area->size().x * 0.5f}) {
                    const Vec3 world = area->transform().transformPoint({x, 0, 0});
                    halfWidth = std::max(halfWidth, std::abs(popup->transform().inverseTransformPoint(world).x));
                }
            }
            if (2 * halfWidth <= POPUP_MAX_WIDTH) continue;
            place(popup, {0, 0}, POPUP_MAX_WIDTH / (2 * halfWidth));
        }
    };
    PortraitWindows::arrange(o.popups);
    PortraitWindows::arrange(o.uiRoot->findChild("HistoryClip"));
    PortraitWindows::arrange(o.uiRoot->findChild("Tutorial"));
    fitPopups(o.popups);
    if (GameObject* overlay = o.uiRoot->findChild("AdOverlay")) fitPopups(overlay);

    // The close buttons of the popups (and of the history panel), in the corners
    // of their windows, away from the rest: a fingertip at the popup's scale.
    for (GameObject* root : {o.popups, o.uiRoot->findChild("HistoryClip")}) {
        if (!root) continue;
        for (engine::ui::BoxCollider* collider : root->getComponentsInChildren<engine::ui::BoxCollider>(true)) {
            const std::string& name = collider->gameObject().name();
            if (name.size() < 5 || name.compare(name.size() - 5, 5, "Close") != 0) continue;
            widenTouchArea(*collider, portraitScale(collider->gameObject(), *o.uiRoot));
        }
    }
}
