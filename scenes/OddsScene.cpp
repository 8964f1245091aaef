/*
 * Builds the odds popup and the button that queues it, and reports the odds of each bet spot as
 * JSON. The window gets one row per spot from the SPOTS table; fixed texts are written at once,
 * while the labels for the figures start empty and are handed to the OddsWindow component. The
 * report does not go through that window: it asks ShoeOdds about the current shoe directly, so it
 * works whether or not the window was built or opened. Both sides index by spot number, which
 * makes the order of SPOTS the link between them.
 */
#include "scenes/OddsScene.h"

#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/toolkit/Button.h"
#include "scenes/GameScene.h"
#include "scenes/SceneKit.h"
#include "table/Baccarat.h"
#include "table/OddsWindow.h"
#include "table/PayoutKnobs.h"
#include "table/ShoeOdds.h"
#include "ui/AbstractWindowsManager.h"
#include "ui/ScreenOrder.h"
#include "ui/LocalizedFill.h"
#include "engine/toolkit/Localization.h"

namespace ui = engine::ui;
using engine::GameObject;
using engine::Vec2;
using nlohmann::json;

using scenekit::style;
using scenekit::palette::GOLD;
using scenekit::palette::CREAM;
using scenekit::palette::MUTED;

namespace {

constexpr int BUTTON_DEPTH = 320;
// Wide and tall enough for the small print in the readable size, under the table of figures.
constexpr Vec2 WINDOW_SIZE = {1200, 700};

// The spots in their number order, as the simulator names them and as the felt says they pay.
struct SpotText {
    const char* key;
    const char* name;
    const char* pays;
    engine::Color colour;
};
// The position is the spot's number: it picks the row in OddsWindow, the figures from ShoeOdds and
// the special case for BET_CHOICE_SIDEBET. The natural entry must stand at that number, or its {0}
// would be shown unfilled. The keys are spelled as in the table's `stakes` report, so the two can
// be matched by spot.
constexpr std::array<SpotText, BET_CHOICES_NUMBER> SPOTS = {{
    {"player", "PLAYER", "1 to 1", {0.45f, 0.68f, 1.0f, 1}},
    {"banker", "BANKER", "0.95 to 1", {1.0f, 0.42f, 0.38f, 1}},
    {"tie", "TIE", "8 to 1", {0.55f, 0.92f, 0.55f, 1}},
    {"player_pair", "P PAIR", "10 to 1", {0.45f, 0.68f, 1.0f, 1}},
    {"banker_pair", "B PAIR", "10 to 1", {1.0f, 0.42f, 0.38f, 1}},
    {"natural", "NATURAL", "{0} to 1", GOLD},  // the tuned ratio
}};

GameObject* buildWindow(GameObject* popups) {
    scenekit::PopupParts p = scenekit::popup(popups, "Odds", WINDOW_SIZE, "THE ODDS", 0);
    scenekit::ButtonParts close = scenekit::iconButton(p.root, "OddsClose", "icon_close", {564, 318}, 52, 6);
    close.object->addComponent<scenekit::ClosePopup>().popup = p.root;
    // The component only points at labels, and those labels belong to the same popup as the
    // component itself.
    auto& window = p.root->addComponent<OddsWindow>();

    // The figures' captions a line of text apart at the readable size.
    window.cardsLeft = &scenekit::label(p.root, "CardsLeft", "", {0, 240}, {600, 26}, 3, style(20, MUTED));
    // Column centres, shared by the headers and the cells. Each group caption stands midway over
    // its two columns: (-40 + 90) / 2 = 25 for the cards left, (240 + 370) / 2 = 305 for the full
    // shoe.
    constexpr float X_NAME = -350, X_PAYS = -200, X_WINS_LEFT = -40, X_RETURN_LEFT = 90, X_WINS_FULL = 240,
                    X_RETURN_FULL = 370;
    scenekit::label(p.root, "LeftCaption", "CARDS LEFT", {(X_WINS_LEFT + X_RETURN_LEFT) / 2, 188}, {260, 22}, 3,
                    style(17, GOLD));
    scenekit::label(p.root, "FullCaption", "FULL SHOE", {(X_WINS_FULL + X_RETURN_FULL) / 2, 188}, {260, 22}, 3,
                    style(17, GOLD));
    const std::array<std::pair<const char*, float>, 6> headers = {{{"SPOT", X_NAME},
                                                                   {"PAYS", X_PAYS},
                                                                   {"WINS", X_WINS_LEFT},
                                                                   {"RETURNS", X_RETURN_LEFT},
                                                                   {"WINS", X_WINS_FULL},
                                                                   {"RETURNS", X_RETURN_FULL}}};
    for (std::size_t i = 0; i < headers.size(); ++i) {
        scenekit::label(p.root, "Header" + std::to_string(i), headers[i].first, {headers[i].second, 148}, {150, 22}, 3,
                        style(16, MUTED));
    }
    for (std::size_t spot = 0; spot < SPOTS.size(); ++spot) {
        // Rows go down in steps of 42 from 100, so the sixth stands at -110, clear of the house
        // edge line at -160. A band is 40 high, just under one step.
        const float y = 100.0f - 42.0f * static_cast<float>(spot);
        const std::string row = "Row" + std::to_string(spot);
        if (spot % 2 == 0) {
            scenekit::sprite(p.root, row + "Band", "ui", "white", {0, y}, {860, 40}, 2, ui::SpriteType::Sliced)
                .setColor({1, 1, 1, 0.07f});
            // The full shoe's block on a phone held upright has its own bands.
            scenekit::sprite(p.root, row + "FullBand", "ui", "white", {0, y}, {860, 40}, 2, ui::SpriteType::Sliced)
                .setColor({1, 1, 1, 0.07f});
        }
        scenekit::label(p.root, row + "Name", SPOTS[spot].name, {X_NAME, y}, {160, 30}, 3, style(22, SPOTS[spot].colour));
        // The spot's name again beside the full shoe's figures, where those stand in a block of their own.
        scenekit::label(p.root, row + "FullName", SPOTS[spot].name, {X_NAME, y}, {160, 30}, 3,
                        style(22, SPOTS[spot].colour));
        if (spot == BET_CHOICE_SIDEBET) {
            auto& pays = scenekit::label(p.root, row + "Pays", "", {X_PAYS, y}, {150, 30}, 3, style(20));
            // The ratio in the language's own number form, written again when the language changes.
            const char* key = SPOTS[spot].pays;
            // The ratio is read inside the callback, so each refill takes the knob's value at that
            // moment. `key` is captured by value and points to a string literal, so it stays valid
            // after this function returns.
            LocalizedFill::on(pays.gameObject(), [key] {
                return engine::ui::Localization::format(
                    key, {engine::ui::Localization::numbers().pattern(PayoutKnobs::current().naturalToOne, "0.##")});
            });
        } else {
            scenekit::label(p.root, row + "Pays", SPOTS[spot].pays, {X_PAYS, y}, {150, 30}, 3, style(20));
        }
        OddsWindow::Row& cells = window.rows[spot];
        cells.winsLeft = &scenekit::label(p.root, row + "WinsLeft", "", {X_WINS_LEFT, y}, {130, 30}, 3, style(21));
        cells.returnLeft = &scenekit::label(p.root, row + "ReturnLeft", "", {X_RETURN_LEFT, y}, {130, 30}, 3, style(21));
        cells.winsFull = &scenekit::label(p.root, row + "WinsFull", "", {X_WINS_FULL, y}, {130, 30}, 3, style(21, MUTED));
        cells.returnFull =
            &scenekit::label(p.root, row + "ReturnFull", "", {X_RETURN_FULL, y}, {130, 30}, 3, style(21, MUTED));
    }
    window.houseEdge = &scenekit::label(p.root, "HouseEdge", "", {0, -160}, {1140, 26}, 3, style(20, GOLD));
    scenekit::label(p.root, "TieRule", "On a Tie, Player and Banker stakes come back: they neither win nor lose.",
                    {0, -198}, {1140, 24}, 3, style(17));
    scenekit::label(p.root, "BankerRule", "Banker pays 0.95 to 1: five percent of every Banker win is kept.",
                    {0, -236}, {1140, 24}, 3, style(17));
    // With the stake included, a bet paying 0.95 to 1 that won half the time and lost the other
    // half would show 0.5 * 1.95 = 0.975, a loss of 0.025 per credit.
    scenekit::label(p.root, "ExactRule",
                    "RETURNS is what a credit staked brings back on average, the stake included. Every figure is exact.",
                    {0, -292}, {1140, 74}, 3, style(15, MUTED))
        .setLineWidth(1140);
    return p.root;
}

}  // namespace

// Must run after the history button exists, whose parent and place it borrows, and before
// PortraitTable::arrange, which looks for "Controls/OddsButton" under the table. Without a history
// button the ODDS button goes under the UI root, 90 left of its origin.
void OddsScene::build(const GameSceneObjects& o) {
    GameObject* window = buildWindow(o.popups);
    GameObject* history = o.uiRoot->findChild("Table/Controls/HistoryButton");
    GameObject* controls = history ? history->parent() : o.uiRoot;
    const engine::Vec3 at = history ? history->transform().localPosition() : engine::Vec3{};
    // Beside the history button, clear of the card shoe on its left; wide enough
    // for the caption's longer words ("CHANCES") at the readable size.
    constexpr engine::Vec2 SIZE = {104, 44};
    scenekit::ButtonParts odds = scenekit::button(controls, "OddsButton", "button_blue", "ODDS", {at.x - 90, at.y},
                                                  SIZE, BUTTON_DEPTH, [window] {
        // The manager is looked up at each press, not captured at build time; a press while there
        // is none does nothing. The window is captured as a plain pointer, so it must live as long
        // as the button.
        if (AbstractWindowsManager* windows = AbstractWindowsManager::Instance())
            windows->AddToQueue(window, ScreenOrder::OPENED_WINDOW_PRIORITY);
    }, 20);
    if (odds.text) odds.text->setSize(SIZE.x - 8, odds.text->height());
}

json OddsScene::report() {
    const Shoe& shoe = Baccarat::deck();
    // The optional is empty when ShoeOdds has no figures for this shoe. Each spot then keeps its
    // key with a null value, and `cards_left` is still reported.
    const std::optional<ShoeOdds::Spots>& left = ShoeOdds::ofShoe(shoe);
    json odds = {{"cards_left", shoe.deck().count()}};
    json probability = json::object();
    json returned = json::object();
    for (std::size_t spot = 0; spot < SPOTS.size(); ++spot) {
        probability[SPOTS[spot].key] = left ? json((*left)[spot].probability) : json(nullptr);
        returned[SPOTS[spot].key] = left ? json((*left)[spot].returned) : json(nullptr);
    }
    odds["probability"] = probability;
    odds["return"] = returned;
    return odds;
}
