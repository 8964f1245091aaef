#include "scenes/FeatureScene.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/toolkit/Checkbox.h"
#include "engine/toolkit/Grid.h"
#include "engine/toolkit/Panel.h"
#include "engine/tween/TweenAlpha.h"
#include "progression/AwardController.h"
#include "progression/FeatureCreeper.h"
#include "progression/FeatureLocker.h"
#include "progression/FeaturePopUp.h"
#include "progression/FeatureTimeLine.h"
#include "progression/UISavedLayoutTimeLine.h"
#include "progression/HappyHourCalendar.h"
#include "progression/ItemsGrantedWindow.h"
#include "progression/NewAwardWindow.h"
#include "progression/PushNotificationSliders.h"
#include "progression/UICalendarBlock.h"
#include "progression/VipRecognitionFriday.h"
#include "scenes/GameScene.h"
#include "scenes/SceneKit.h"
#include "scenes/SettingsWindow.h"
#include "table/Baccarat.h"
#include "table/BetAllInfo.h"
#include "ui/AbstractWindowsManager.h"
#include "ui/ScreenOrder.h"
#include "ui/UISavedLayouts.h"
#include "ui/UISavedLayoutsManager.h"

namespace ui = engine::ui;
using engine::GameObject;
using engine::Vec2;
using scenekit::TextStyle;
using scenekit::style;
using scenekit::palette::GOLD;
using scenekit::palette::CREAM;
using scenekit::palette::MUTED;

namespace {

constexpr engine::Color CYAN = {0.0f, 0.96f, 1.0f, 1};

// Three flags stand side by side and are easy to swap: purchase required, shows a popup, has
// launch options. HIGH ROLLER passes true, true, false: it needs level 15 and a purchase, is
// announced, and its popup has no way to launch it.
LockedFeature feature(std::string name, std::string sprite, int level, bool purchase, bool popup, bool launch,
                      InfoKey info, bool onTimeLine) {
    LockedFeature f;
    f.featureName = std::move(name);
    f.spriteName = std::move(sprite);
    f.unlockLevel = level;
    f.purchaseRequired = purchase;
    f.displaysPopUp = popup;
    f.launchOptions = launch;
    f.localizeInfoKey = info;
    f.onTimeLine = onTimeLine;
    return f;
}

// Queues a window of the scene through the window manager.
void queue(GameObject* window) {
    // Without a window manager the request is dropped and the window stays hidden; it is never
    // activated directly from here.
    if (AbstractWindowsManager* windows = AbstractWindowsManager::Instance()) windows->AddToQueue(window);
}

void buildLocker(GameObject* parent, GameObject* popups) {
    GameObject* object = scenekit::object(parent, "FeatureLocker");
    auto& locker = object->addComponent<FeatureLocker>();
    // The locker gets its own copy of the list. entries() builds a new one at each call, so
    // changing another copy does not reach the locker.
    locker.featureList = FeatureScene::entries();
    locker.continuousTimeLine = true;
    locker.rootNode = popups;
}

// The bet-all button's lock is the feature's creeper: shown while it is locked.
void lockBetAll(const GameSceneObjects& o) {
    GameObject* button = o.betAllButton;
    // Each step may be missing, and a missing one ends the function with the button untouched.
    BetAllInfo* info = button ? button->getComponent<BetAllInfo>() : nullptr;
    GameObject* lock = info ? info->levelLock.get() : nullptr;
    if (!lock) return;
    // Takes the lock away from BetAllInfo, so that only the creeper added below switches it. With
    // the reference left in place, both would set the same object and could disagree. The pointer
    // was saved above, as it cannot be read after this.
    info->levelLock.reset();
    // Takes the level from the feature list, so the button's info and the locker agree. It must be
    // set before Refresh(), which updates the button from it.
    for (const LockedFeature& entry : FeatureScene::entries())
        if (entry.featureName == Baccarat::BET_ALL_FEATURE) info->level = entry.unlockLevel;
    info->Refresh();
    auto& creeper = lock->addComponent<FeatureCreeper>();
    creeper.featureName = Baccarat::BET_ALL_FEATURE;
    // Turns the creeper's usual effect round: the object it sits on is the lock, which has to go
    // away when the feature opens, not appear.
    creeper.hidesInstead = true;
}

// A widget's size and place in each arrangement (and a label's wrapping width),
// for parts made after the windows were laid out: the events of a day, the feature
// strip's items.
void eachArrangement(ui::Widget& widget, Vec2 landscapeSize, Vec2 landscapeAt, Vec2 portraitSize, Vec2 portraitAt,
                     int landscapeLineWidth = -1, int portraitLineWidth = -1) {
    GameObject* object = &widget.gameObject();
    const engine::Vec3 z = object->transform().localPosition();
    auto& moves = object->addComponent<UISavedLayoutTransform>();
    moves.values.landscape = {{landscapeAt.x, landscapeAt.y, z.z}, {0, 0, 0}, object->transform().localScale()};
    moves.values.portrait = {{portraitAt.x, portraitAt.y, z.z}, {0, 0, 0}, object->transform().localScale()};
    auto& shape = object->addComponent<UISavedLayoutWidgetSize>();
    shape.size.landscape = landscapeSize;
    shape.size.portrait = portraitSize;
    shape.lineWidth = {portraitLineWidth, landscapeLineWidth};
    const UISavedLayoutType layout = UISavedLayoutsManager::currentLayoutType();
    moves.Reposition(layout);
    shape.Reposition(layout);
}

// The same widget's size and place on a phone on its side (after eachArrangement),
// and a label's wrapping width there.
void onItsSide(ui::Widget& widget, Vec2 size, Vec2 at, int lineWidth = -1) {
    GameObject* object = &widget.gameObject();
    auto* moves = object->getComponent<UISavedLayoutTransform>();
    auto* shape = object->getComponent<UISavedLayoutWidgetSize>();
    if (!moves || !shape) return;
    SavedTransform sideways = moves->values.landscape;
    sideways.position = {at.x, at.y, sideways.position.z};
    moves->values.sideways = sideways;
    shape->size.sideways = size;
    shape->lineWidth.sideways = lineWidth;
    const UISavedLayoutType layout = UISavedLayoutsManager::currentLayoutType();
    moves->Reposition(layout);
    shape->Reposition(layout);
}

// The items the feature strip shows upright and on a phone on its side.
constexpr int UPRIGHT_ITEMS = 1;
constexpr int SIDEWAYS_ITEMS = 1;

void buildTimeline(GameObject* hud) {
    // Along the bottom, between the chip value and the bet buttons, clear of the row of
    // buttons under the total bet.
    GameObject* strip = scenekit::object(hud, "FeatureTimeLine", {290, -326});
    strip->transform().setLocalScale({0.9f, 0.9f, 1});
    auto& back = scenekit::spriteOn(strip, "ui", "counter_frame", {300, 62}, ScreenOrder::HUD_DEPTH, ui::SpriteType::Sliced);
    back.setAlpha(0.8f);
    GameObject* table = scenekit::object(strip, "Table", {0, 0});
    auto& grid = table->addComponent<ui::Grid>();
    grid.arrangement = ui::Arrangement::Horizontal;
    grid.cellWidth = 73;
    grid.cellHeight = 58;
    grid.pivot = ui::Pivot::Center;
    auto& complete = scenekit::label(strip, "Complete", "", {0, 0}, {280, 24}, ScreenOrder::HUD_DEPTH + 1, style(16, GOLD));
    auto& timeline = strip->addComponent<FeatureTimeLine>();
    timeline.table = &grid;
    timeline.itemTemplate = FeatureScene::ITEM_TEMPLATE;
    timeline.completeLabel = &complete;
    // Upright the strip is half the top bar's width: it shows what opens next, its name
    // beside its icon at the size a phone can read (see the item template), and the
    // complete line in two lines.
    // On a phone on its side it shows what opens next too, between the chip value and the
    // bet buttons, its name under its icon (see the item template).
    addSavedLayout<UISavedLayoutTimeLine>(*strip, 0, UPRIGHT_ITEMS);
    addSidewaysLayout<UISavedLayoutTimeLine>(*strip, 0, SIDEWAYS_ITEMS);
    eachArrangement(complete, Vec2{complete.width(), complete.height()}, {0, 0}, {340, 66}, {0, 0}, complete.lineWidth(), 340);
    onItsSide(complete, {270, 74}, {0, 0}, 270);
    complete.setMaxLineCount(2);
}

// One day of the events window.
UICalendarBlock& dayBlock(GameObject* parent, int index, Vec2 at) {
    GameObject* object = scenekit::object(parent, "DayBlock" + std::to_string(index), at);
    auto& plate = scenekit::spriteOn(object, "ui", "box_trough", {170, 380}, 2, ui::SpriteType::Sliced);
    (void)plate;
    auto& day = scenekit::label(object, "Day", "", {0, 164}, {190, 30}, 3, style(22, index == 0 ? GOLD : CREAM));
    // The first event under the day's name (the grid centres its first cell here).
    GameObject* list = scenekit::object(object, "Events", {0, 64});
    auto& grid = list->addComponent<ui::Grid>();
    grid.arrangement = ui::Arrangement::Vertical;
    grid.cellWidth = 160;
    grid.cellHeight = 160;
    grid.pivot = ui::Pivot::Top;
    // An event's plate is taller in a column than in a row.
    auto& spacing = list->addComponent<UISavedLayoutUIGrid>();
    spacing.values.landscape = {grid.arrangement, grid.maxPerLine, 160, 160};
    spacing.values.portrait = {grid.arrangement, grid.maxPerLine, 160, 100};
    spacing.repositionOnLayoutChange = true;
    spacing.Reposition(UISavedLayoutsManager::currentLayoutType());
    // Where the first event would be.
    auto& none = scenekit::label(object, "NoEvents", "None", {0, 64}, {160, 30}, 3, style(22, MUTED));
    auto& block = object->addComponent<UICalendarBlock>();
    block.noEvents = &none.gameObject();
    block.day = &day;
    block.grid = &grid;
    block.eventTemplate = FeatureScene::EVENT_TEMPLATE;
    return block;
}

void buildEvents(const GameSceneObjects& o, GameObject* hud) {
    // The window: today and the six days after it, side by side, so that
    // every day of the week's hours shows whichever day it is.
    scenekit::PopupParts window = scenekit::popup(o.popups, "EventsWindow", {1240, 640}, "HAPPY HOURS", 0);
    scenekit::label(window.root, "Info", "Play during a happy hour for its boost. Times are your local time.",
                    {0, 212}, {1100, 72}, 3, style(19))
        .setLineWidth(620);
    auto& calendar = hud->addComponent<HappyHourCalendar>();
    for (int i = 0; i < FeatureScene::DAY_BLOCKS; ++i)
        calendar.cals.emplace_back(&dayBlock(window.root, i, {-534.0f + i * 178.0f, -10}));
    scenekit::closeButton(window, "EventsClose", "CLOSE", {0, -260}, {200, 56});

    // The top bar's badge, naming the happy hour on now.
    // Above the Banker hand's frame, clear of the bonus box: the caption ends where
    // the name of the hour begins, a space between them.
    GameObject* badge = scenekit::object(hud, "HappyHourBadge", {232, 341});
    scenekit::spriteOn(badge, "ui", "counter_frame", {340, 32}, ScreenOrder::HUD_DEPTH, ui::SpriteType::Sliced);
    scenekit::sprite(badge, "Icon", "ui", "icon_clock", {-150, 0}, {24, 24}, ScreenOrder::HUD_DEPTH + 1);
    scenekit::label(badge, "Caption", "HAPPY HOUR:", {-72, 0}, {128, 24}, ScreenOrder::HUD_DEPTH + 1,
                    style(16, CYAN, ui::TextAlignment::Right));
    auto& current = scenekit::label(badge, "HappyHourLabel", "None", {82, 0}, {148, 24}, ScreenOrder::HUD_DEPTH + 1,
                                    style(17, GOLD, ui::TextAlignment::Left));
    calendar.curr = &current;
    calendar.badge = badge;
    badge->setActive(false);

    // The button: a feature of its own, opening with its level.
    scenekit::ButtonParts open = scenekit::iconButton(hud, "EventsButton", "icon_calendar", {522, 170}, 52, ScreenOrder::HUD_DEPTH);
    engine::WeakRef<HappyHourCalendar> weakCalendar = &calendar;
    engine::WeakRef<GameObject> weakWindow = window.root;
    open.button->onClick.push_back([weakCalendar, weakWindow] {
        if (HappyHourCalendar* c = weakCalendar.get()) c->Reload();
        if (GameObject* w = weakWindow.get()) queue(w);
    });
    open.object->addComponent<FeatureCreeper>().featureName = "HAPPY HOUR";
}

void buildSettings(const GameSceneObjects& o, GameObject* hud) {
    GameObject* window = SettingsWindow::build(o.popups);
    scenekit::ButtonParts open = scenekit::iconButton(hud, "SettingsButton", "icon_gear", {592, 170}, 52, ScreenOrder::HUD_DEPTH);
    engine::WeakRef<GameObject> weakWindow = window;
    open.button->onClick.push_back([weakWindow] {
        if (GameObject* w = weakWindow.get()) queue(w);
    });
}

// One group of a granted-items window: its icon and its "+amount".
ui::Label& grantGroup(GameObject* parent, const std::string& name, const std::string& icon) {
    // Answers the amount label; the caller stores only that. "Credits" gives the objects
    // "CreditsGroup" and "CreditsAmount". All groups start at the parent's centre, on top of each
    // other, until the window spreads them.
    GameObject* group = scenekit::object(parent, name + "Group");
    scenekit::sprite(group, "Icon", "ui", icon, {0, 24}, {64, 64}, 3);
    return scenekit::label(group, name + "Amount", "", {0, -30}, {150, 34}, 3, style(28, GOLD));
}

// The clubs label is handed back through the last argument, as the shared base has no place for it
// here. The argument is written only when `clubs` is true, so a caller without clubs may pass
// nullptr.
void fillGroups(ItemsGrantedBase& window, GameObject* root, bool clubs, ui::Label** clubsLabel) {
    window.CreditsLabel = &grantGroup(root, "Credits", "credits");
    window.KeysLabel = &grantGroup(root, "Keys", "icon_lock");
    window.EggsLabel = &grantGroup(root, "Eggs", "gift2");
    window.PowerupsLabel = &grantGroup(root, "Powerups", "icon_star");
    if (clubs) *clubsLabel = &grantGroup(root, "Clubs", "icon_club");
    // The slots of a row of groups, centred as more are shown: the first
    // shown group takes slot 0 (the centre), then right, left, and further out.
    window.GroupPositions = {{0, 0}, {150, 0}, {-150, 0}, {300, 0}, {-300, 0}};
    auto& vip = scenekit::label(root, "VipNotification", "VIP BONUS INCLUDED", {0, -86}, {400, 24}, 3, style(18, CYAN));
    // The windows get the objects, not the labels, because these notices are only shown or hidden
    // and their text never changes. Both start hidden.
    window.VipNotification = &vip.gameObject();
    auto& egg = scenekit::label(root, "FreeEggNotification", "FREE EGG!", {0, -112}, {400, 24}, 3, style(18, CYAN));
    window.FreeEggNotification = &egg.gameObject();
    vip.gameObject().setActive(false);
    egg.gameObject().setActive(false);
}

void buildGrantedWindows(const GameSceneObjects& o) {
    // With a description: the Friday gift.
    scenekit::PopupParts granted = scenekit::popup(o.popups, "GrantedItems", {680, 460}, "", 0);
    auto& described = granted.root->addComponent<ItemsGrantedWithDescription>();
    TextStyle title = style(44, GOLD);
    title.effect = ui::LabelEffect::Outline;
    title.effectColor = {0.3f, 0.15f, 0, 1};
    described.TitleLabel = &scenekit::label(granted.root, "Title", "", {0, 172}, {620, 56}, 3, title);
    described.DetailsLabel = &scenekit::label(granted.root, "Details", "", {0, 118}, {620, 34}, 3, style(24));
    GameObject* row = scenekit::object(granted.root, "Groups", {0, 10});
    ui::Label* clubs = nullptr;
    fillGroups(described, row, true, &clubs);
    described.ClubsLabel = clubs;
    scenekit::ButtonParts collect = scenekit::button(granted.root, "GrantedCollect", "button_green", "COLLECT",
                                                     {0, -174}, {240, 66}, 4);
    engine::WeakRef<ItemsGrantedWithDescription> weakDescribed = &described;
    collect.button->onClick.push_back([weakDescribed] {
        if (ItemsGrantedWithDescription* w = weakDescribed.get()) w->CollectButtonPressed();
    });

    // Without one: credits it as it shows them.
    scenekit::PopupParts plain = scenekit::popup(o.popups, "GrantedItemsPlain", {680, 420}, "", 0);
    auto& window = plain.root->addComponent<ItemsGrantedWindow>();
    window.MessageLabel = &scenekit::label(plain.root, "Message", "", {0, 150}, {620, 56}, 3, title);
    window.Window = plain.root;
    GameObject* plainRow = scenekit::object(plain.root, "Groups", {0, 10});
    fillGroups(window, plainRow, false, nullptr);
    scenekit::ButtonParts plainCollect = scenekit::button(plain.root, "GrantedWindowCollect", "button_green",
                                                          "COLLECT", {0, -156}, {240, 66}, 4);
    engine::WeakRef<ItemsGrantedWindow> weakWindow = &window;
    plainCollect.button->onClick.push_back([weakWindow] {
        if (ItemsGrantedWindow* w = weakWindow.get()) w->CollectButtonPressed();
    });

    // A new award.
    scenekit::PopupParts award = scenekit::popup(o.popups, "NewAward", {660, 360}, "NEW AWARD!", 0);
    scenekit::label(award.root, "Message", "An award has been added to your credits.", {0, 20}, {620, 90}, 3,
                    style(24))
        .setLineWidth(560);
    auto& awardWindow = award.root->addComponent<NewAwardWindow>();
    scenekit::ButtonParts redeem = scenekit::button(award.root, "NewAwardRedeem", "button_green", "REDEEM",
                                                    {0, -110}, {220, 62}, 4);
    engine::WeakRef<NewAwardWindow> weakAward = &awardWindow;
    redeem.button->onClick.push_back([weakAward] {
        if (NewAwardWindow* w = weakAward.get()) w->Redeem();
    });
}

void buildAwards(GameObject* parent, const GameSceneObjects& o) {
    GameObject* awards = scenekit::object(parent, "Awards");
    awards->addComponent<AwardController>();
    // Depends on buildGrantedWindows() having run: before that the lookup finds nothing, and the
    // checker is left without a window to open.
    awards->addComponent<AwardPopupChecker>().Window = o.popups ? o.popups->findChild("NewAward") : nullptr;
    awards->addComponent<VipRecognitionFriday>();
}

// The announcement of a feature.
GameObject* featurePopUp(GameObject* parent) {
    scenekit::PopupParts p = scenekit::popup(parent, "FeaturePopUp", {640, 460}, "", 0);
    auto& popup = p.root->addComponent<FeaturePopUp>();
    // The main and the warning message share one place and are alternatives. The warning is
    // switched off at the end, so a new popup starts as an unlock announcement.
    GameObject* main = scenekit::object(p.root, "MainMessage", {0, 182});
    scenekit::label(main, "Text", "NEW FEATURE UNLOCKED!", {0, 0}, {560, 30}, 3, style(22, CYAN));
    popup.mainMessage = main;
    GameObject* warning = scenekit::object(p.root, "WarningMessage", {0, 182});
    scenekit::label(warning, "Text", "Keep playing to open this feature.", {0, 0}, {560, 30}, 3, style(22, CYAN));
    popup.warningMessage = warning;
    TextStyle title = style(44, GOLD);
    title.effect = ui::LabelEffect::Outline;
    title.effectColor = {0.3f, 0.15f, 0, 1};
    popup.titleLabel = &scenekit::label(p.root, "Title", "", {0, 136}, {580, 56}, 3, title);
    popup.featureIcon = &scenekit::sprite(p.root, "Icon", "ui", "gift2", {0, 50}, {64, 64}, 3);
    auto& info = scenekit::label(p.root, "Info", "", {0, -40}, {560, 90}, 3, style(23));
    // Wraps at 540, 10 units short of the label's box on each side.
    info.setLineWidth(540);
    popup.infoLabel = &info;

    // Without a way to the feature the popup only closes; with one, its button
    // comes half a second later beside the close.
    scenekit::ButtonParts close = scenekit::button(p.root, "FeaturePopupCloseWaiting", "button_blue", "OK",
                                                   {0, -170}, {200, 62}, 4);
    engine::WeakRef<FeaturePopUp> weakPopup = &popup;
    close.button->onClick.push_back([weakPopup] {
        if (FeaturePopUp* f = weakPopup.get()) f->Close();
    });
    popup.closeButton = close.object;
    // Holds the launch button, so the whole choice can be shown at once. It starts hidden, which
    // leaves a popup that can only be closed.
    GameObject* options = scenekit::object(p.root, "Options", {0, 0});
    scenekit::ButtonParts go = scenekit::button(options, "FeaturePopupGoWaiting", "button_green", "GO", {150, -170},
                                                {280, 62}, 4);
    go.button->onClick.push_back([weakPopup] {
        if (FeaturePopUp* f = weakPopup.get()) f->LaunchFeature();
    });
    popup.goButton = go.object;
    popup.buttonLabel = go.text;
    popup.optionGroup = options;
    // Fades the inner window from 0.4 to full in 0.3 seconds. Disabled here, so it runs only once
    // the popup's component starts it.
    auto& fade = p.window->gameObject().addComponent<engine::TweenAlpha>();
    fade.from = 0.4f;
    fade.to = 1;
    fade.duration = 0.3;
    fade.setEnabled(false);
    popup.alphaTween = &fade;
    options->setActive(false);
    warning->setActive(false);
    return p.root;
}

}  // namespace

// The one list of features; the locker and the bet-all lock both read it. A name is also the key
// that creepers use, so renaming an entry means changing them too: "HAPPY HOUR" is written out
// again in buildEvents().
std::vector<LockedFeature> FeatureScene::entries() {
    LockedFeature videos = feature("WATCH VIDEOS", "icon_video", 3, false, true, false, InfoKey::NONE, true);
    // Carries its text itself because its info key is NONE. The code in brackets colours the
    // heading and [-] ends the colour; 00f6ff is the same cyan as CYAN above, with f6 being 246 of
    // 255, or about 0.96.
    videos.info = "[00f6ff]Watch Videos:[-] Watch a short video to earn free credits.";
    return {
        videos,
        feature("HAPPY HOUR", "icon_clock", 4, false, true, true, InfoKey::HAPPYHOUR, true),
        feature(Baccarat::BET_ALL_FEATURE, "credits", Baccarat::BET_ALL_LEVEL, false, false, false, InfoKey::NONE,
                true),
        feature("LEADERBOARDS", "icon_trophy", 8, false, true, true, InfoKey::LEADERBOARDS, true),
        feature("CLUBS", "icon_club", 12, false, true, true, InfoKey::CLUBS, true),
        feature("HIGH ROLLER", "icon_crown", 15, true, true, false, InfoKey::HIGHROLLER, true),
    };
}

void FeatureScene::registerTemplates() {
    engine::Templates& templates = engine::Engine::current().templates();
    templates.registerTemplate(FeatureLocker::POPUP_TEMPLATE, [](GameObject* parent) {
        GameObject* root = parent ? parent : engine::Engine::current().createObject("FeaturePopUps");
        return featurePopUp(root);
    });
    templates.registerTemplate(ITEM_TEMPLATE, [](GameObject* parent) {
        GameObject* item = parent ? parent->createChild("TimelineItem") : engine::Engine::current().createObject("TimelineItem");
        GameObject* content = scenekit::object(item, "Content");
        auto& timelineItem = item->addComponent<TimelineItem>();
        // The icon with the level on a badge at its corner, the name below; upright, where
        // the strip shows one item, the name beside them and all of it larger.
        auto& icon = scenekit::sprite(content, "Icon", "ui", "gift2", {-6, 9}, {30, 30}, ScreenOrder::HUD_DEPTH + 2);
        timelineItem.icon = &icon;
        auto& badge = scenekit::sprite(content, "LevelBadge", "ui", "badge_blue", {19, 2}, {30, 20},
                                       ScreenOrder::HUD_DEPTH + 3, ui::SpriteType::Sliced);
        auto& level = scenekit::label(content, "Level", "", {19, 2}, {28, 18}, ScreenOrder::HUD_DEPTH + 4, style(14, CREAM));
        timelineItem.levelLabel = &level;
        auto& name = scenekit::label(content, "Name", "", {0, -18}, {72, 16}, ScreenOrder::HUD_DEPTH + 2, style(12, GOLD));
        timelineItem.nameLabel = &name;
        eachArrangement(icon, Vec2{icon.width(), icon.height()}, {-6, 9}, {44, 44}, {-150, 4});
        eachArrangement(badge, Vec2{badge.width(), badge.height()}, {19, 2}, {46, 32}, {-118, -12});
        eachArrangement(level, Vec2{level.width(), level.height()}, {19, 2}, {46, 37}, {-118, -12});
        eachArrangement(name, Vec2{name.width(), name.height()}, {0, -18}, {266, 37}, {42, 0});
        // On a phone on its side the strip has less room across: the name under the icon
        // and its level badge, each at the upright size.
        onItsSide(icon, {44, 44}, {0, 22});
        onItsSide(badge, {46, 32}, {34, 8});
        onItsSide(level, {46, 37}, {34, 8});
        onItsSide(name, {266, 37}, {0, -24});
        return item;
    });
    templates.registerTemplate(EVENT_TEMPLATE, [](GameObject* parent) {
        GameObject* event = parent ? parent->createChild("CalendarEvent") : engine::Engine::current().createObject("CalendarEvent");
        // In landscape a day is a narrow column: the name and the time range each take
        // up to two lines (the range breaks after its dash). In portrait a day is a
        // wide row: each takes one line of the wider plate.
        auto& badge = scenekit::spriteOn(event, "ui", "badge_green", {164, 152}, 4, ui::SpriteType::Sliced);
        auto& calendarEvent = event->addComponent<UICalendarEvent>();
        auto& details = scenekit::label(event, "Details", "", {0, 37}, {156, 74}, 5, style(21));
        details.setLineWidth(156);
        details.setMaxLineCount(2);
        auto& time = scenekit::label(event, "Time", "", {0, -37}, {156, 74}, 5, style(15));
        time.setLineWidth(156);
        time.setMaxLineCount(2);
        eachArrangement(badge, {164, 152}, {0, 0}, {370, 96}, {0, 0});
        eachArrangement(details, {156, 74}, {0, 37}, {356, 40}, {0, 20}, 156, 0);
        eachArrangement(time, {156, 74}, {0, -37}, {356, 40}, {0, -20}, 156, 0);
        calendarEvent.details = &details;
        calendarEvent.time_ = &time;
        return event;
    });
    SettingsWindow::registerTemplates();
    templates.registerTemplate(PUSH_ROW_TEMPLATE, [](GameObject* parent) {
        GameObject* row = parent ? parent->createChild("PushRow") : engine::Engine::current().createObject("PushRow");
        TextStyle left = style(24);
        left.alignment = ui::TextAlignment::Left;
        scenekit::label(row, "Name", "", {-80, 0}, {300, 32}, 3, left);
        // Wide enough for the longer words of OFF ("DESACTIVADO"); its touch area stays
        // where it was, clear of the language buttons above the first row.
        GameObject* box = scenekit::object(row, "Switch", {170, 0});
        scenekit::spriteOn(box, "ui", "button_grey", {150, 48}, 3, ui::SpriteType::Sliced);
        GameObject* off = &scenekit::label(box, "Off", "OFF", {0, 1}, {140, 30}, 4, style(20)).gameObject();
        auto& on = scenekit::sprite(box, "On", "ui", "button_green", {0, 0}, {150, 48}, 5, ui::SpriteType::Sliced);
        scenekit::label(&on.gameObject(), "Caption", "ON", {0, 1}, {140, 30}, 6, style(20));
        scenekit::collider(box, scenekit::fingertip({110, 48}));
        auto& toggle = box->addComponent<ui::Checkbox>();
        toggle.setCheckMark(&on);
        // One caption at a time: OFF goes while the switch shows ON over it.
        engine::WeakRef<GameObject> offRef(off);
        toggle.onChange.push_back([offRef](bool value) {
            if (GameObject* o = offRef.get()) o->setActive(!value);
        });
        return row;
    });
}

void FeatureScene::build(const GameSceneObjects& o) {
    GameObject* hud = o.table ? o.table->findChild("Hud") : nullptr;
    // Needs both the table's HUD and the popups. If either is missing nothing is built, not even
    // the locker.
    if (!hud || !o.popups) return;
    // The locker first: the creepers and the strip below find it, and it hears
    // a level-up before the strip does.
    buildLocker(o.uiRoot, o.popups);
    lockBetAll(o);
    buildTimeline(hud);
    buildEvents(o, hud);
    buildSettings(o, hud);
    buildGrantedWindows(o);
    // Comes after the gift windows, because the award checker looks up the "NewAward" popup as it
    // is created.
    buildAwards(o.uiRoot, o);
}
