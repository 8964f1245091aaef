/*
 * Builds the social screens into an existing scene and wires them together. SocialWindows::build
 * registers the avatar slot template, makes sure the avatar atlas exists and adds the
 * AvatarManager, then calls the builders, which share one SocialWindowObjects: they store their
 * buttons or window roots there, and two of them also hand pictures to the manager. The handlers
 * that open windows are attached once the windows exist, and they go through the windows queue
 * instead of showing a popup themselves. The LeaderboardRunner comes last, because it needs the
 * win popup.
 */
#include "scenes/SocialWindows.h"

#include <string>

#include "art/AvatarArt.h"
#include "engine/core/Engine.h"
#include "engine/core/Templates.h"
#include "engine/toolkit/Grid.h"
#include "engine/toolkit/Slider.h"
#include "engine/toolkit/SpriteAtlas.h"
#include "progression/FeatureCreeper.h"
#include "scenes/ClubWindow.h"
#include "scenes/GameScene.h"
#include "scenes/SceneKit.h"
#include "social/AvatarManager.h"
#include "social/AvatarPopulator.h"
#include "social/AvatarSlot.h"
#include "social/LeaderboardLogic.h"
#include "social/LeaderboardRunner.h"
#include "social/LeaderboardsWindow.h"
#include "social/UIPlayerCard.h"
#include "table/Baccarat.h"
#include "ui/AbstractWindowsManager.h"
#include "ui/LocalizedFill.h"
#include "ui/ScreenOrder.h"

namespace ui = engine::ui;
using engine::GameObject;
using engine::Vec2;
using scenekit::TextStyle;
using scenekit::style;
using scenekit::palette::GOLD;
using scenekit::palette::CREAM;
using scenekit::palette::MUTED;

namespace {

// Windows the player opens come before any queued announcement.

void openWindow(GameObject* window) {
    // Without a windows manager the tap does nothing; the window is not shown by another route.
    if (AbstractWindowsManager* windows = AbstractWindowsManager::Instance())
        windows->AddToQueue(window, ScreenOrder::OPENED_WINDOW_PRIORITY);
}

// A round close button on a window's top-right corner that hides the popup.
void cornerClose(const scenekit::PopupParts& popup, const std::string& name, Vec2 at) {
    // The callers give the button's centre, half its width in from the window's side: at 384 in
    // the 820-wide window, a 52-wide button ends at 410, exactly on the edge.
    scenekit::ButtonParts close = scenekit::iconButton(popup.root, name, "icon_close", at, 52, 6);
    close.object->addComponent<scenekit::ClosePopup>().popup = popup.root;
}

// The buttons beside the credits, in a row under the total bet.
void buildHudButtons(const GameSceneObjects& o, SocialWindowObjects& s) {
    // A scene without Table/Hud still gets the buttons, hung on the UI root at the same offsets.
    GameObject* hud = o.uiRoot->findChild("Table/Hud");
    if (!hud) hud = o.uiRoot;
    constexpr float ROW_Y = 168;
    // The avatar, on a gold ring.
    GameObject* profile = scenekit::object(hud, "ProfileButton", {-596, ROW_Y});
    // Picture 1 is a starting value; the manager receives this sprite as playerIcon below. One
    // step above the HUD depth keeps it in front of what is drawn at that depth.
    auto& avatar = scenekit::sprite(profile, "Avatar", AvatarArt::ATLAS, AvatarArt::spriteName(1), {0, 0}, {58, 58},
                                    ScreenOrder::HUD_DEPTH + 1);
    scenekit::collider(profile, {60, 60});
    auto& profileButton = profile->addComponent<ui::Button>();
    profileButton.setTarget(&avatar);
    s.profileButton = profile;
    // s.avatars must be set by now, which is why build() adds the manager before it calls this
    // function.
    s.avatars->playerIcon = &avatar;

    // The row's places depend on each other: the avatar's touch box ends at -566, RANKS runs from
    // -558 to -446 and CLUBS from -436 to -344. Widening one button means moving its neighbours.
    scenekit::ButtonParts boards = scenekit::button(hud, "LeaderboardsButton", "button_blue", "RANKS", {-502, ROW_Y},
                                                    {112, 44}, ScreenOrder::HUD_DEPTH, {}, 20);
    s.leaderboardsButton = boards.object;
    scenekit::ButtonParts clubs =
        scenekit::button(hud, "ClubsButton", "button_gold", "CLUBS", {-390, ROW_Y}, {92, 44}, ScreenOrder::HUD_DEPTH, {}, 20);
    clubs.text->setColor({0.3f, 0.15f, 0, 1});
    clubs.text->setEffect(ui::LabelEffect::None);
    s.clubsButton = clubs.object;
    // Each shows once its feature opens, and the feature's announcement opens its window.
    boards.object->addComponent<FeatureCreeper>().featureName = "LEADERBOARDS";
    clubs.object->addComponent<FeatureCreeper>().featureName = "CLUBS";
}

void buildLeaderboards(GameObject* popups, SocialWindowObjects& s) {
    constexpr Vec2 SIZE = {820, 650};
    scenekit::PopupParts p = scenekit::popup(popups, "Leaderboards", SIZE, "LEADERBOARDS", 0);
    p.title->gameObject().transform().setLocalPosition({0, 282, 0});
    cornerClose(p, "LeaderboardsClose", {384, 298});
    auto& window = p.root->addComponent<LeaderboardsWindow>();

    // Names and captions must follow the order of BOARD_NAMES, because tab i selects
    // BOARD_NAMES[i]; a caption out of order would open another board than it says.
    const char* tabNames[4] = {"LeaderboardTabHourly", "LeaderboardTabDaily", "LeaderboardTabWeekly",
                               "LeaderboardTabAllTime"};
    const char* tabCaptions[4] = {"HOURLY", "DAILY", "WEEKLY", "ALL-TIME"};
    for (int i = 0; i < 4; ++i) {
        // The centres fall at -279, -93, 93 and 279, which leaves 10 units between tabs 176 wide.
        scenekit::ButtonParts tab = scenekit::button(p.root, tabNames[i], "button_blue", tabCaptions[i],
                                                     {-279.0f + i * 186.0f, 214}, {176, 46}, 4, {}, 22);
        // The handler keeps its own copy of the board's name and a plain pointer to the window
        // component, which sits on the popup that is the tab's parent.
        const std::string board = LeaderboardLogic::BOARD_NAMES[i];
        LeaderboardsWindow* view = &window;
        tab.button->onClick.push_back([view, board] { view->selectBoard(board); });
        // Pushed in tab order, so tabFaces[i] belongs to BOARD_NAMES[i].
        window.tabFaces.emplace_back(tab.face);
    }
    const float header = 178;
    scenekit::label(p.root, "RankCaption", "RANK", {-326, header}, {100, 22}, 3, style(16, MUTED));
    scenekit::label(p.root, "PlayerCaption", "PLAYER", {-100, header}, {300, 22}, 3,
                    style(16, MUTED, ui::TextAlignment::Left));
    scenekit::label(p.root, "ScoreCaption", "WINNINGS", {240, header}, {240, 22}, 3,
                    style(16, MUTED, ui::TextAlignment::Right));

    // The plate is the parent of the row's labels and picture, so their x places count from the
    // row's centre and moving or hiding the plate takes them along. The boxes repeat those of the
    // column captions: PLAYER and the name are both centred on -100 and 300 wide, so both start at
    // -250. Move a caption and its column together.
    auto makeRow = [&](GameObject* parent, const std::string& name, float y) {
        LeaderboardsWindow::Row row;
        auto& plate = scenekit::sprite(parent, name, "ui", "white", {0, y}, {740, 31}, 2, ui::SpriteType::Sliced);
        GameObject* r = &plate.gameObject();
        row.plate = &plate;
        row.rank = &scenekit::label(r, "Rank", "", {-336, 0}, {70, 26}, 3, style(20, GOLD));
        row.avatar = &scenekit::sprite(r, "Avatar", AvatarArt::ATLAS, "", {-284, 0}, {30, 30}, 3);
        row.name = &scenekit::label(r, "Name", "", {-100, 0}, {300, 26}, 3, style(20, CREAM, ui::TextAlignment::Left));
        row.score = &scenekit::label(r, "Score", "", {240, 0}, {240, 26}, 3, style(20, CREAM, ui::TextAlignment::Right));
        return row;
    };
    // Ten rows go down from y 144 to -162. The step of 34 leaves 3 units between plates 31 high,
    // and the last plate ends at -177.5, above the caption at -200.
    for (int i = 0; i < 10; ++i) window.rows.push_back(makeRow(p.root, "Row" + std::to_string(i), 144.0f - i * 34.0f));
    scenekit::label(p.root, "YourRankCaption", "YOUR STANDING", {0, -200}, {300, 22}, 3, style(16, MUTED));
    // Same columns as the list, but kept out of window.rows, so a loop over the rows does not
    // touch the player's own line.
    window.playerRow = makeRow(p.root, "PlayerRow", -228);
    // Lies in the area of the rows, at a depth above their plates, so it would run across them if
    // both were shown with text.
    auto& empty = scenekit::label(p.root, "EmptyBoard", "Every win you make adds to your all-time score.", {0, 60},
                                  {700, 30}, 3, style(22, MUTED));
    window.emptyLabel = &empty;
    // In two lines, set a little smaller where the language's words run long.
    scenekit::label(p.root, "PrizeHint", "FINISH IN THE TOP 20 TO WIN CREDITS", {-150, -282}, {480, 74}, 3,
                    style(17, GOLD, ui::TextAlignment::Left))
        .setLineWidth(480);
    // The prize hint's box reaches from -390 to 90 and this one from 110 to 380; a wider hint
    // would run into the time.
    window.timeLeftLabel =
        &scenekit::label(p.root, "TimeLeft", "", {245, -282}, {270, 26}, 3, style(20, CREAM, ui::TextAlignment::Right));
    s.leaderboards = p.root;
}

void buildLeaderboardWin(GameObject* popups, SocialWindowObjects& s) {
    scenekit::PopupParts p = scenekit::popup(popups, "LeaderboardWin", {620, 400}, "LEADERBOARD WIN!", 0);
    scenekit::sprite(p.root, "Star", AvatarArt::ATLAS, "bigstar", {0, 92}, {84, 84}, 3);
    auto& message = scenekit::label(p.root, "Message", "", {0, 8}, {560, 70}, 3, style(26));
    scenekit::sprite(p.root, "Coin", "chips", "icon_coin", {-120, -62}, {44, 44}, 3);
    TextStyle prizeStyle = style(46, GOLD);
    prizeStyle.effect = ui::LabelEffect::Outline;
    prizeStyle.effectColor = {0.3f, 0.15f, 0, 1};
    auto& prize = scenekit::label(p.root, "Prize", "", {20, -62}, {240, 54}, 3, prizeStyle);
    // The button is made before the popup component exists, so Collect() is appended to its
    // handlers afterwards. Anything closeButton has already attached stays and runs first.
    scenekit::ButtonParts close = scenekit::closeButton(p, "LeaderboardWinClose", "GREAT!", {0, -146}, {200, 60});
    auto& popup = p.root->addComponent<LeaderboardWinPopup>();
    popup.messageLabel = &message;
    popup.prizeLabel = &prize;
    LeaderboardWinPopup* view = &popup;
    close.button->onClick.push_back([view] { view->Collect(); });
    s.leaderboardWin = p.root;
}

void buildProfile(GameObject* popups, SocialWindowObjects& s) {
    // As tall as the screen allows: the card's lines a line of text apart at the readable size.
    constexpr Vec2 SIZE = {900, 700};
    scenekit::PopupParts p = scenekit::popup(popups, "Profile", SIZE, "PROFILE", 0);
    p.title->gameObject().transform().setLocalPosition({0, 300, 0});
    cornerClose(p, "ProfileClose", {424, 316});

    // Who the player is.
    scenekit::sprite(p.root, "AvatarBacking", "ui", "box_trough", {-290, 140}, {250, 230}, 2, ui::SpriteType::Sliced);
    // Starts with no sprite name; the manager gets it as its second picture of the player, beside
    // the small one in the HUD.
    auto& big = scenekit::sprite(p.root, "Avatar", AvatarArt::ATLAS, "", {-290, 162}, {140, 140}, 3);
    s.avatars->playerIcon2 = &big;
    s.avatars->avatarSelection = p.root;
    // A name, not a caption: written after the label is made, so it is not taken for a key;
    // a name the player did not choose follows the language.
    LocalizedFill::on(scenekit::label(p.root, "Name", "", {-290, 64}, {220, 30}, 3, style(24, GOLD)).gameObject(),
                      &LeaderboardsWindow::playerName);

    // The player card.
    GameObject* card = scenekit::object(p.root, "PlayerCard", {130, 140});
    // Tall enough below the amounts for the message in two lines.
    scenekit::sprite(card, "Backing", "ui", "box_trough", {0, -29}, {520, 298}, 2, ui::SpriteType::Sliced);
    scenekit::label(card, "Caption", "PLAYER CARD", {0, 96}, {300, 28}, 3, style(24, GOLD));
    scenekit::sprite(card, "BarFrame", "ui", "bar_frame", {0, 24}, {460, 30}, 3, ui::SpriteType::Sliced);
    // Three units smaller than the frame on each side (454 by 24 in 460 by 30) and one depth
    // higher, so the frame stays visible as a border around the fill.
    auto& fill = scenekit::sprite(card, "BarFill", "ui", "bar_fill", {0, 24}, {454, 24}, 4, ui::SpriteType::Filled);
    auto& bar = fill.gameObject().addComponent<ui::ProgressBar>();
    bar.setForeground(&fill);
    bar.setValue(0);
    auto& playerCard = card->addComponent<UIPlayerCard>();
    playerCard.progressBar = &bar;
    playerCard.barForegroundSprite = &fill;
    playerCard.tierColors = {engine::Color{0.55f, 0.6f, 0.65f, 1}, {0.35f, 0.75f, 0.4f, 1}, {0.25f, 0.6f, 0.95f, 1},
                             {0.65f, 0.4f, 0.95f, 1},          {0.95f, 0.55f, 0.2f, 1}, {1.0f, 0.82f, 0.3f, 1}};
    // Starting texts for the bar's left end, middle and right end; the labels go to the player
    // card in this order, amounts under the bar and percents above it.
    const char* marks[3] = {"$0", "$500", "$1000"};
    const char* percents[3] = {"0%", "75%", "200%"};
    for (int i = 0; i < 3; ++i) {
        // The marks stand at -227, 0 and 227, the ends and middle of the 454-wide fill. For the
        // first mark the 110-wide box is centred on -227 + 55 = -172, so its left-aligned text
        // begins at -227; the last mark mirrors this.
        const float x = -227.0f + i * 227.0f;
        const ui::TextAlignment align =
            i == 0 ? ui::TextAlignment::Left : i == 2 ? ui::TextAlignment::Right : ui::TextAlignment::Center;
        // Wide enough for "$1000" at the readable size, the end marks flush with the bar's ends.
        const float boxX = i == 0 ? x + 55 : i == 2 ? x - 55 : x;
        playerCard.amountLabels.emplace_back(
            &scenekit::label(card, std::string("Amount") + std::to_string(i), marks[i], {boxX, -10}, {110, 20}, 3,
                             style(15, MUTED, align)));
        playerCard.percentLabels.emplace_back(
            &scenekit::label(card, std::string("Percent") + std::to_string(i), percents[i], {boxX, 58}, {110, 20}, 3,
                             style(15, MUTED, align)));
    }
    scenekit::label(card, "SpentCaption", "TOTAL SPENT", {-124, -46}, {244, 20}, 3, style(16, MUTED));
    playerCard.totalSpentLabel = &scenekit::label(card, "Spent", "$0", {-120, -82}, {200, 30}, 3, style(26, GOLD));
    scenekit::label(card, "BonusCaption", "CARD BONUS", {124, -46}, {244, 20}, 3, style(16, MUTED));
    playerCard.currentBonus = &scenekit::label(card, "Bonus", "0%", {120, -82}, {200, 30}, 3, style(26, GOLD));
    // The box spans -101 to -175, just below the amounts, which end at -97, and inside the
    // backing, which ends at -178. A third line would not fit, hence the limit of two.
    playerCard.xAwayLabel =
        &scenekit::label(card, "Message", "", {0, -138}, {500, 74}, 3, style(15, CREAM));
    playerCard.xAwayLabel->setLineWidth(500);
    playerCard.xAwayLabel->setMaxLineCount(2);
    // Called after xAwayLabel is assigned, so the card already has its message label.
    playerCard.SetMessage("Every purchase fills the card and raises your bonus.");

    // The avatars to choose from.
    scenekit::label(p.root, "ChooseCaption", "CHOOSE YOUR AVATAR", {0, -82}, {400, 28}, 3, style(22, GOLD));
    GameObject* gridObject = scenekit::object(p.root, "AvatarGrid", {0, -210});
    auto& grid = gridObject->addComponent<ui::Grid>();
    grid.arrangement = ui::Arrangement::Horizontal;
    grid.cellWidth = 100;
    grid.cellHeight = 100;
    grid.maxPerLine = 8;
    grid.pivot = ui::Pivot::Center;
    auto& populator = gridObject->addComponent<AvatarPopulator>();
    // The populator is given the template's key, not a slot, so the template has to be registered
    // before a slot is made from it.
    populator.slotTemplate = SocialWindows::AVATAR_SLOT_TEMPLATE;
    populator.grid = &grid;
    s.profile = p.root;
}

}  // namespace

void SocialWindows::registerTemplates() {
    // Nothing is built here: the function is stored under the key and makes one complete slot each
    // time the template is used.
    engine::Engine::current().templates().registerTemplate(AVATAR_SLOT_TEMPLATE, [](GameObject* parent) {
        // With no parent the slot becomes an object of its own, made by the engine.
        GameObject* slot = parent ? parent->createChild(AvatarPopulator::SLOT_NAME)
                                  : engine::Engine::current().createObject(AvatarPopulator::SLOT_NAME);
        // The glow, 118 wide, lies one depth behind the 88-wide icon and shows around it as a rim.
        // It starts hidden, and AvatarSlot holds the object that switches it.
        auto& mark = scenekit::sprite(slot, "Selected", "ui", "glow", {0, 0}, {118, 118}, 3);
        mark.setColor({1.0f, 0.86f, 0.4f, 1});
        mark.gameObject().setActive(false);
        auto& icon = scenekit::sprite(slot, "Icon", AvatarArt::ATLAS, AvatarArt::spriteName(0), {0, 0}, {88, 88}, 4);
        // Smaller than the grid's 100-unit cell, so neighbouring slots have 6 units between their
        // touch areas and a tap cannot hit two.
        scenekit::collider(slot, {94, 94});
        auto& button = slot->addComponent<ui::Button>();
        button.setTarget(&icon);
        auto& avatarSlot = slot->addComponent<AvatarSlot>();
        avatarSlot.icon = &icon;
        avatarSlot.selectedMark = &mark.gameObject();
        // A plain pointer is enough here: the button that holds the handler and the AvatarSlot are
        // components of the same object.
        AvatarSlot* self = &avatarSlot;
        button.onClick.push_back([self] { self->OnClick(); });
        return slot;
    });
}

SocialWindowObjects SocialWindows::build(const GameSceneObjects& o, GameObject* managers) {
    registerTemplates();
    // The pictures' names are known before the back end paints them, so the
    // avatar list is there from the first frame, with or without a screen.
    if (!ui::SpriteAtlas::find(AvatarArt::ATLAS)) {
        // Defined only when no atlas of that name is found, so building the scene again does not
        // add the sprites a second time.
        ui::SpriteAtlas& avatars = ui::SpriteAtlas::define(AvatarArt::ATLAS);
        for (int i = 0; i < AvatarArt::COUNT; ++i)
            avatars.add({AvatarArt::spriteName(i), AvatarArt::SIZE, AvatarArt::SIZE});
        // The star belongs to the leaderboard win popup, which takes it from the same atlas.
        avatars.add({"bigstar", 96, 96});
    }
    SocialWindowObjects s;
    s.avatars = &managers->addComponent<AvatarManager>();
    buildHudButtons(o, s);
    buildLeaderboards(o.popups, s);
    buildLeaderboardWin(o.popups, s);
    buildProfile(o.popups, s);
    s.clubs = ClubWindow::build(o.popups);

    // Copied into locals so the handlers capture the pointers by value. A reference to s would
    // dangle, since s is a local that ends when this function returns.
    GameObject* profile = s.profile;
    GameObject* boards = s.leaderboards;
    GameObject* clubs = s.clubs;
    s.profileButton->getComponent<ui::Button>()->onClick.push_back([profile] { openWindow(profile); });
    s.leaderboardsButton->getComponent<ui::Button>()->onClick.push_back([boards] { openWindow(boards); });
    s.clubsButton->getComponent<ui::Button>()->onClick.push_back([clubs] { openWindow(clubs); });

    auto& runner = managers->addComponent<LeaderboardRunner>();
    // The runner asks for the totals through this function and holds the table weakly. Once the
    // table is gone the answer is nullopt, which differs from a table with zero rounds settled.
    // o.table itself must not be null here.
    runner.settledRounds = [table = engine::WeakRef<Baccarat>(o.table->getComponent<Baccarat>())]()
        -> std::optional<LeaderboardRunner::SettledRounds> {
        const Baccarat* t = table.get();
        if (!t) return std::nullopt;
        return LeaderboardRunner::SettledRounds{t->roundsSettled(), t->totalWinnings()};
    };
    // Works only after buildLeaderboardWin, which creates the popup and its component.
    runner.winPopup = s.leaderboardWin->getComponent<LeaderboardWinPopup>();
    return s;
}
