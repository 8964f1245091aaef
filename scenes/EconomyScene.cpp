/*
 * Builds the economy side of the game scene in code: the bonus button and its panel, the free
 * credits popup, the out-of-credits messages, the video alert box, and the store's VIP bar and
 * window. Each builder creates objects, adds the components that run them, then assigns the
 * labels, buttons and panels those components work with. BonusCollectEffect ties the bonus parts
 * together: the table's button creates it, the panel fills in the rest of its fields, and the free
 * credits popup reaches it through Instance(). Click handlers hold weak references or look up an
 * instance at click time, so a click whose target is gone does nothing.
 */
#include "scenes/EconomyScene.h"

#include <string>

#include "ads/VideoAdsAlertBox.h"
#include "ads/WatchVideoContent.h"
#include "engine/core/Engine.h"
#include "engine/toolkit/Grid.h"
#include "engine/toolkit/Localization.h"
#include "engine/toolkit/LocalizedLabel.h"
#include "engine/toolkit/Panel.h"
#include "engine/toolkit/Slider.h"
#include "engine/toolkit/Texture.h"
#include "engine/tween/TweenAlpha.h"
#include "engine/tween/TweenScale.h"
#include "progression/BonusCollectCountdown.h"
#include "progression/BonusCollectEffect.h"
#include "progression/BonusImpulseWindow.h"
#include "progression/CollectBonusWindow.h"
#include "progression/ConsolationAward.h"
#include "progression/OOCFlow.h"
#include "progression/OutOfCreditsMessage.h"
#include "table/TablePresenter.h"
#include "progression/VIPBarDisplay.h"
#include "scenes/GameScene.h"
#include "scenes/SceneKit.h"
#include "scenes/StoreScene.h"
#include "scenes/TableLayout.h"
#include "store/ButtonOpenStore.h"
#include "progression/EarnMoreBuyMoreManager.h"
#include "store/EarnMoreWindow.h"
#include "store/ItemDisplay.h"
#include "store/ScaledUpsell.h"
#include "store/StoreItemButton.h"
#include "store/StoreLayers.h"
#include "store/StoreWindowManager.h"
#include "store/Upsell.h"
#include "table/Baccarat.h"
#include "ui/ConnectionlessPopupManager.h"
#include "ui/ScreenOrder.h"
#include "ui/SimpleParticles.h"
#include "ui/SmoothUISlider.h"

namespace ui = engine::ui;
using engine::GameObject;
using engine::Vec2;
using scenekit::TextStyle;
using scenekit::style;
using scenekit::plain;
using scenekit::palette::GOLD;
using scenekit::palette::CREAM;
using scenekit::palette::INK;

namespace {

// Only root objects are searched and the first match wins. Null means no such root, and the
// callers answer that differently: build() creates its own managers object, while buildAlertBox()
// gives up.
GameObject* rootNamed(engine::Scene& scene, const std::string& name) {
    for (GameObject* object : scene.rootObjects())
        if (object->name() == name) return object;
    return nullptr;
}

// Text colour for the gold and yellow plates; labels elsewhere use GOLD, INK or the style's own
// colour.
constexpr engine::Color BROWN = {0.3f, 0.15f, 0, 1};

// The felt's pixels (origin top left, y down) as UI units.
Vec2 felt(float x, float y) { return {x - 640.0f, 360.0f - y}; }

// Appends to the handlers already on the button instead of replacing them. An object without a
// ui::Button is silently ignored, so add the Button before calling this or the action is lost.
void onClick(GameObject* object, std::function<void()> action) {
    if (auto* button = object->getComponent<ui::Button>()) button->onClick.push_back(std::move(action));
}

// A row of five pips, dim behind and lit in front; the lit ones are returned.
std::vector<engine::WeakRef<GameObject>> pipRow(GameObject* parent, Vec2 at, float size, float gap, int depth) {
    // Weak references, because the row object holds the pips and may be destroyed before whoever
    // keeps this list.
    std::vector<engine::WeakRef<GameObject>> lit;
    GameObject* row = scenekit::object(parent, "Pips", at);
    for (int i = 0; i < 5; ++i) {
        // Centres the row on its middle pip: with a gap of 18 the five sit at x = -36, -18, 0, 18
        // and 36. The result keeps this left-to-right order, so entry 0 is the leftmost pip.
        const Vec2 spot = {(i - 2) * gap, 0};
        auto& dim = scenekit::sprite(row, "PipBack" + std::to_string(i), "ui", "yellow_dot", spot, {size, size}, depth);
        dim.setColor({0.05f, 0.05f, 0.05f, 0.6f});
        auto& pip = scenekit::sprite(row, "Pip" + std::to_string(i), "ui", "yellow_dot", spot, {size, size}, depth + 1);
        // Only the lit copy is hidden. The dim one behind it stays on, so switching a returned pip
        // off leaves a dark dot in its place and not a hole.
        pip.gameObject().setActive(false);
        lit.emplace_back(&pip.gameObject());
    }
    return lit;
}

// ---- Bonus button and panel ----

BonusCollectEffect& buildBonusButton(GameObject* table) {
    // A table without a Hud still gets its bonus button, placed directly under the table;
    // buildEarnMoreButtons() skips its buttons in that case.
    GameObject* hud = table->findChild("Hud");
    // Between the two hands' frames at the top of the felt: free of cards and
    // of the hands' scores in every round.
    constexpr Vec2 SIZE = {112, 148};
    // felt(640, 106) comes to (0, 254): centred across the screen and 254 units above its middle.
    GameObject* button = scenekit::object(hud ? hud : table, "BonusButton", felt(640, 106));
    // Eight units smaller than the frame each way, 104 by 140 against 112 by 148, so the plate
    // ends 4 units inside the frame on every side and does not show past its edge.
    auto& backing = scenekit::spriteOn(button, "ui", "white", {SIZE.x - 8, SIZE.y - 8}, ScreenOrder::HUD_DEPTH, ui::SpriteType::Sliced);
    scenekit::paintPlate(backing, {0.03f, 0.09f, 0.06f, 0.92f});
    auto& frame = scenekit::sprite(button, "Frame", "ui", "panel", {0, 0}, SIZE, ScreenOrder::HUD_DEPTH + 1, ui::SpriteType::Sliced);
    scenekit::paint(&frame.gameObject(), GameColorThemeSettings::Window, true);
    // The collider covers the whole plate, so a tap on the amount or the pips counts as much as
    // one on the green face, which gets no collider of its own here.
    auto& collider = scenekit::collider(button, SIZE);
    button->addComponent<ui::Button>().setTarget(&backing);
    // Read top to bottom: "500 / BONUS / COLLECT", or "COLLECTED / COLLECT IN / 3:59:59".
    auto& amount = scenekit::label(button, "Amount", "", {0, 51}, {100, 30}, ScreenOrder::HUD_DEPTH + 2, style(28));
    auto& bonusLabel = scenekit::label(button, "BonusLabel", "BONUS", {0, 24}, {100, 20}, ScreenOrder::HUD_DEPTH + 2, style(16, GOLD));
    GameObject* collect = scenekit::object(button, "CollectFace", {0, 1});
    scenekit::spriteOn(collect, "ui", "button_green", {100, 32}, ScreenOrder::HUD_DEPTH + 2, ui::SpriteType::Sliced);
    scenekit::paint(collect, GameColorThemeSettings::Button, true, true);
    auto& top = scenekit::label(collect, "CollectLabel", "", {0, 1}, {92, 26}, ScreenOrder::HUD_DEPTH + 3, style(18));
    scenekit::paint(&top.gameObject(), GameColorThemeSettings::Button);
    // The fields are assigned after the component exists, so nothing that runs inside addComponent
    // can count on them. The rest follow in buildBonusPanel(): the panel, its collect label and
    // its closing tween.
    auto& effect = button->addComponent<BonusCollectEffect>();
    effect.pips = pipRow(button, {0, -25}, 13, 18, ScreenOrder::HUD_DEPTH + 2);
    // "5 more until the Mega Bonus" in two lines across the frame's inside.
    auto& mega = scenekit::label(button, "MegaBonusUntil", "", {0, -52}, {108, 30}, ScreenOrder::HUD_DEPTH + 2, style(11));
    mega.setLineWidth(108);
    mega.setMaxLineCount(2);
    GameObject* sparks = scenekit::object(button, "Particles");
    effect.particles = &sparks->addComponent<SimpleParticles>();
    effect.buttonCollider = &collider;
    effect.amountLabel = &amount;
    effect.bonusLabel = &bonusLabel;
    effect.collectButtonLabelTop = &top;
    effect.megaBonusUntil = &mega;
    engine::WeakRef<BonusCollectEffect> ref(&effect);
    // A tap on the table goes to activateCollider(); the collecting itself, collectBonus(), is
    // wired to the panel's own button.
    onClick(button, [ref] {
        if (BonusCollectEffect* e = ref.get()) e->activateCollider();
    });
    return effect;
}

// One package of the bonus panel: its credits, price and a tap that buys it.
CollectBonusWindow::BuyMoreGroup packageGroup(GameObject* parent, int index, Vec2 at, CollectBonusWindow& window) {
    constexpr Vec2 SIZE = {170, 150};
    // Names count from 1 but the index stays zero-based: the group named BonusPackage1 calls
    // buyGroup(0) and belongs in buyMoreGroups[0].
    GameObject* group = scenekit::object(parent, "BonusPackage" + std::to_string(index + 1), at);
    auto& face = scenekit::spriteOn(group, "ui", "panel_light", SIZE, 4, ui::SpriteType::Sliced);
    scenekit::collider(group, SIZE);
    group->addComponent<ui::Button>().setTarget(&face);
    scenekit::sprite(group, "Coin", "chips", "icon_coin", {0, 36}, {44, 44}, 5);
    CollectBonusWindow::BuyMoreGroup g;
    g.root = group;
    // Amount and price start as empty text; the returned group carries both labels, so the window
    // can write them without searching the tree by name.
    g.amountLabel = &scenekit::label(group, "Amount", "", {0, -6}, {160, 32}, 5, plain(28, INK));
    GameObject* price = scenekit::object(group, "Price", {0, -48});
    scenekit::spriteOn(price, "ui", "button_blue", {150, 38}, 5, ui::SpriteType::Sliced);
    g.priceLabel = &scenekit::label(price, "PriceLabel", "", {0, 1}, {140, 30}, 6, style(22));
    engine::WeakRef<CollectBonusWindow> ref(&window);
    // The index is captured by value, because the loop variable it came from is gone by the time
    // anyone taps.
    onClick(group, [ref, index] {
        if (CollectBonusWindow* w = ref.get()) w->buyGroup(index);
    });
    return g;
}

void buildBonusPanel(GameObject* popups, BonusCollectEffect& effect) {
    // Wide enough for the free bonus on the left and three packages on the right inside the frame.
    constexpr Vec2 SIZE = {900, 500};
    // Two components share this popup. CollectBonusWindow gets the labels, pips and packages,
    // while the effect made with the table's button gets the collect label, the panel and the
    // closing tween. That is why the button has to be built first.
    scenekit::PopupParts p = scenekit::popup(popups, "BonusPanel", SIZE, "FREE BONUS", 0);
    auto& window = p.root->addComponent<CollectBonusWindow>();
    // The free bonus on the left, packages to buy on the right.
    GameObject* free = scenekit::object(p.root, "Free", {-270, 10});
    scenekit::sprite(free, "Gift", "ui", "gift2", {0, 96}, {84, 84}, 3);
    auto& amount = scenekit::label(free, "Amount", "", {0, 22}, {260, 56}, 3, style(50, GOLD));
    window.bonusAmountLabel = &amount;
    // A second, larger row, separate from the one on the table's button. Each component holds its
    // own list, so lighting a pip in one row leaves the other as it was.
    window.pips = pipRow(free, {0, -26}, 20, 30, 3);
    auto& mega = scenekit::label(free, "MegaBonusUntil", "", {0, -62}, {320, 70}, 3, style(18));
    // Wrapping at 300 units around x = -270 keeps the text between -420 and -120, just short of
    // the divider at -112.
    mega.setLineWidth(300);
    window.megaLabel = &mega;
    scenekit::ButtonParts collect = scenekit::button(free, "BonusCollect", "button_green", "COLLECT", {0, -144},
                                                     {220, 64}, 4, {}, 26);
    effect.collectButtonLabelBottom = collect.text;
    engine::WeakRef<BonusCollectEffect> ref(&effect);
    // Goes through the effect and not the window, so the bonus has one owner whether it is reached
    // from the table or from the panel.
    collect.button->onClick.push_back([ref] {
        if (BonusCollectEffect* e = ref.get()) e->collectBonus();
    });

    GameObject* buy = scenekit::object(p.root, "BuyMore", {170, 10});
    auto& divider = scenekit::sprite(p.root, "Divider", "ui", "white", {-112, -10}, {2, 330}, 3, ui::SpriteType::Sliced);
    divider.setColor({1.0f, 0.84f, 0.36f, 0.35f});
    scenekit::label(buy, "Caption", "OR BUY CREDITS", {0, 120}, {560, 30}, 3, style(22, GOLD));
    // With the parent at x = 170, the packages centre on -10, 170 and 350. Each is 170 wide, so
    // there are 10 units between them, the first starts at -95, right of the divider, and the last
    // ends at 435, inside the half width of 450. A fourth would not fit.
    for (int i = 0; i < 3; ++i)
        window.buyMoreGroups[static_cast<std::size_t>(i)] = packageGroup(buy, i, {(i - 1) * 180.0f, 16}, window);

    // Every other opening also offers the videos.
    auto& upsell = buy->addComponent<Upsell>();
    // A factory, not an object: nothing is created until the Upsell calls it with a parent. The
    // group sits at y = -110, so its button tops out at -84, below the packages, which end at -59.
    upsell.EarnMoreVideosTemplate = [](GameObject* parent) {
        GameObject* group = scenekit::object(parent, "EarnMoreVideos", {0, -110});
        scenekit::ButtonParts videos = scenekit::button(group, "UpsellVideosButton", "button_gold",
                                                        "WATCH A VIDEO: +100 FREE", {0, 0}, {480, 52}, 4, {}, 20);
        videos.text->setColor(BROWN);
        // The popup directory is looked up on each click and not captured, so the panel can be
        // built before the directory exists.
        videos.button->onClick.push_back([] {
            if (ConnectionlessPopupManager* directory = ConnectionlessPopupManager::Instance())
                directory->EnableWindow<WatchVideosPopupStandalone>(WindowAttributes::DefaultPriorityIndex, false);
        });
        return group;
    };

    // The centre lands at (414, 214). With a size of 52 the icon ends 10 units inside the panel's
    // top and right edges.
    scenekit::ButtonParts close = scenekit::iconButton(p.root, "BonusPanelClose", "icon_close",
                                                       {SIZE.x * 0.5f - 36, SIZE.y * 0.5f - 36}, 52, 4);
    close.object->addComponent<scenekit::ClosePopup>().popup = p.root;
    // Added disabled so that the panel does not shrink as soon as it is built; the effect receives
    // it below as closeWindowTween. Its duration comes from the effect's own constant, so change
    // the closing time there, or the two can drift apart.
    auto& shrink = p.window->gameObject().addComponent<engine::TweenScale>();
    shrink.from = {1, 1, 1};
    shrink.to = {0.2f, 0.2f, 1};
    shrink.duration = BonusCollectEffect::PANEL_CLOSE_TWEEN_SECONDS;
    shrink.setEnabled(false);
    effect.collectBonusPanel = p.root;
    effect.closeWindowTween = &shrink;
}

// ---- Free credits popup, earn-more and buy-more ----

void buildFreeCreditsPopup(GameObject* popups) {
    constexpr Vec2 SIZE = {640, 500};
    scenekit::PopupParts p = scenekit::popup(popups, "WatchVideosPopup", SIZE, "FREE CREDITS", 0);
    p.root->addComponent<WatchVideosPopupStandalone>();
    scenekit::label(p.root, "Message", "Watch a short video\nand get 100 free credits.", {0, 128}, {560, 80}, 3,
                    style(26));
    // Holds three looks of one button at the same spot: the live button, the loading text and the
    // grey "come back soon" plate. None is hidden here; they are handed to EarnMoreWindow below as
    // its enabled, loading and disabled looks.
    GameObject* video = scenekit::object(p.root, "Video", {0, 56});
    scenekit::ButtonParts watch = scenekit::button(video, "WatchVideoButton", "button_green", "WATCH VIDEO +100",
                                                   {0, 0}, {400, 66}, 4, {}, 26);
    GameObject* loading = &scenekit::label(video, "VideoLoading", "LOADING VIDEO...", {0, 0}, {400, 60}, 4,
                                           style(24, GOLD)).gameObject();
    GameObject* disabled = scenekit::object(video, "VideoWatched");
    scenekit::spriteOn(disabled, "ui", "button_grey", {400, 66}, 4, ui::SpriteType::Sliced);
    scenekit::label(disabled, "Caption", "COME BACK SOON", {0, 1}, {380, 40}, 5, style(24));
    auto& content = watch.object->addComponent<WatchVideoContent>();
    content.watchVideoButton = watch.button;

    // The next bonus: its count-down, or a way to it once it is ready.
    auto& countdown = p.root->addComponent<BonusCollectCountdown>();
    countdown.timerLabel = &scenekit::label(p.root, "BonusCountdown", "", {0, -28}, {560, 34}, 3, style(24, GOLD));
    countdown.OutOfTimeText = "Your free bonus is ready!";
    scenekit::ButtonParts bonus = scenekit::button(p.root, "BonusOfferButton", "button_gold", "GET MY BONUS",
                                                   {0, -100}, {260, 52}, 4, {}, 22);
    bonus.text->setColor(BROWN);
    engine::WeakRef<GameObject> popupRef(p.root);
    // Hides this popup first, then enters the bonus through the same call as a tap on the table's
    // button, so both ways in behave alike.
    bonus.button->onClick.push_back([popupRef] {
        if (GameObject* popup = popupRef.get()) popup->setActive(false);
        if (BonusCollectEffect* effect = BonusCollectEffect::Instance()) effect->activateCollider();
    });
    // Offered only while the bonus is ready, so the button never leads to the store.
    countdown.readyOffer = bonus.object;

    scenekit::ButtonParts close = scenekit::closeButton(p, "WatchVideosClose", "CLOSE", {0, -SIZE.y * 0.5f + 44},
                                                        {200, 56}, "button_grey");
    auto& looks = p.root->addComponent<EarnMoreWindow>();
    looks.videoButton_enabled = watch.object;
    looks.videoButton_loading = loading;
    looks.videoButton_disabled = disabled;
    looks.closeButton = close.object;
    engine::WeakRef<EarnMoreWindow> looksRef(&looks);
    // This is added to the button's handler list, next to whatever is already there. It tells
    // EarnMoreWindow about the click before the notice is asked for.
    watch.button->onClick.push_back([looksRef] {
        if (EarnMoreWindow* l = looksRef.get()) l->videoClicked();
        // The notice goes above the popup it is asked from.
        if (ConnectionlessPopupManager* directory = ConnectionlessPopupManager::Instance())
            directory->EnableWindow<DisplayAdWindow>(WindowAttributes::DefaultPriorityIndex, false);
    });

    // The brief notice while the video starts.
    GameObject* displayAd = scenekit::object(popups, "DisplayAdWindow");
    displayAd->addComponent<ui::Panel>().setDepthOffset(50);
    scenekit::label(displayAd, "Text", "Starting your video...", {0, 0}, {500, 40}, 3, style(26, GOLD));
    displayAd->addComponent<DisplayAdWindow>();
    // Built hidden; the watch button's handler asks for it by type through
    // EnableWindow<DisplayAdWindow>.
    displayAd->setActive(false);
}

void buildEarnMoreButtons(GameObject* table, GameObject* managers) {
    GameObject* hud = table->findChild("Hud");
    // Without a Hud neither button exists, so the manager, which needs both, is not added either.
    if (!hud) return;
    const TableLayout& l = TableLayout::landscape();
    // In the felt's gap under the Player pair box, along the credit counter's column: the
    // row under the total bet holds the profile and ranking buttons.
    const float y = -14;
    // Half the 152 width is 76, so the button's left edge lines up with the credit counter's. The
    // next one is centred 162 further on, which leaves a gap of 10. Change a width and both
    // offsets must follow.
    scenekit::ButtonParts buy = scenekit::button(hud, "BuyMoreButton", "button_blue", "BUY CREDITS",
                                                 {l.credits.left() + 76, y}, {152, 38}, ScreenOrder::HUD_DEPTH, {}, 16);
    buy.object->addComponent<ButtonOpenStore>().category = Consumable::credits;
    scenekit::ButtonParts earn = scenekit::button(hud, "EarnMoreButton", "button_green", "FREE CREDITS",
                                                  {l.credits.left() + 238, y}, {152, 38}, ScreenOrder::HUD_DEPTH, {}, 16);
    earn.button->onClick.push_back([] {
        if (ConnectionlessPopupManager* directory = ConnectionlessPopupManager::Instance())
            directory->EnableWindow<WatchVideosPopupStandalone>(WindowAttributes::DefaultPriorityIndex, false);
    });
    auto& manager = managers->addComponent<EarnMoreBuyMoreManager>();
    manager.BuyMoreButton = buy.object;
    manager.EarnMoreButton = earn.object;
}

// ---- Out of credits and consolation ----

void buildOutOfCredits(GameObject* popups, GameObject* managers, const GameSceneObjects& o) {
    GameObject* message = o.outOfCredits;
    // Everything below hangs on this message: without it the flow, the consolation popup and the
    // VIP reward window are not built either.
    if (!message) return;
    // The message's own timing decides when it goes, not a plain auto-hide.
    if (auto* hide = message->getComponent<scenekit::AutoHide>()) hide->setEnabled(false);
    // Added to the message that already stands on the table instead of building a new popup; its
    // title, text and OK button are found by name, and any that is missing is skipped.
    auto& ooc = message->addComponent<OutOfCreditsMessage>();
    if (GameObject* title = message->findChild("Title")) ooc.header = title->getComponent<ui::Label>();
    if (GameObject* text = message->findChild("Message"))
        ui::LocalizedLabel::on(*text).setKey("Your credits have run out.\nThe store opens in a moment.");
    if (GameObject* ok = message->findChild("OutOfCreditsClose")) {
        engine::WeakRef<OutOfCreditsMessage> ref(&ooc);
        // OK goes to the store at once instead of waiting for it.
        onClick(ok, [ref] {
            if (OutOfCreditsMessage* m = ref.get()) m->openStoreNow();
        });
    }

    auto& flow = managers->addComponent<OOCFlow>();
    flow.tableMessage = message;
    // A table without a Baccarat component still gets the flow and its message object, but the
    // three callbacks below stay unset.
    Baccarat* table = o.table ? o.table->getComponent<Baccarat>() : nullptr;
    if (table) {
        engine::WeakRef<OutOfCreditsMessage> messageRef(&ooc);
        // The wiring runs both ways. The table's view asks the message component to appear, the
        // table reports running out of credits to OOCFlow, and the flow calls back into the table
        // through showTableMessage. Message and table are held weakly, so neither callback keeps
        // its target alive.
        table->view().requestOutOfCreditsMessage = [messageRef] {
            if (OutOfCreditsMessage* m = messageRef.get()) m->request();
        };
        table->outOfCreditsHook = [] { OOCFlow::Show(); };
        engine::WeakRef<Baccarat> tableRef(table);
        flow.showTableMessage = [tableRef] {
            if (Baccarat* t = tableRef.get()) t->showOutOfCredits();
        };
    }

    constexpr Vec2 SIZE = {660, 400};
    scenekit::PopupParts p = scenekit::popup(popups, "ConsolationPopup", SIZE, "A GIFT FOR YOU", 0);
    scenekit::label(p.root, "Message", "Thank you for playing with us.\nHere is something to keep you going.",
                    {0, 76}, {620, 76}, 3, style(22));
    scenekit::sprite(p.root, "Coin", "chips", "icon_coin", {-120, -12}, {48, 48}, 3);
    auto& amount = scenekit::label(p.root, "Amount", "", {24, -12}, {260, 56}, 3, style(46, GOLD));
    auto& popup = p.root->addComponent<ConsolationAwardPopup>();
    popup.creditsGrantedLabel = &amount;
    scenekit::ButtonParts collect = scenekit::button(p.root, "ConsolationCollect", "button_green", "COLLECT",
                                                     {0, -124}, {220, 62}, 4);
    engine::WeakRef<ConsolationAwardPopup> popupRef(&popup);
    collect.button->onClick.push_back([popupRef] {
        if (ConsolationAwardPopup* c = popupRef.get()) c->collect();
    });
    // The award itself sits on the managers object, apart from the popup it shows, so hiding the
    // popup does not switch the award off.
    managers->addComponent<ConsolationAward>().popup = &popup;

    scenekit::PopupParts whale = scenekit::popup(popups, "WhaleRewardWindow", {520, 320}, "VIP REWARD", 0);
    auto& whaleAmount = scenekit::label(whale.root, "Amount", "", {0, 10}, {400, 56}, 3, style(46, GOLD));
    whale.root->addComponent<OOCWhaleRewardWindow>().creditsLabel = &whaleAmount;
    // COLLECT is an ordinary close button here, unlike the consolation popup's, which calls
    // collect().
    scenekit::closeButton(whale, "WhaleRewardCollect", "COLLECT", {0, -104}, {200, 60});
}

// ---- Video alert box ----

void buildAlertBox(engine::Scene& scene) {
    // The box goes under the purchase sheet's root and not with the other popups. If the scene has
    // no such root, no alert box is built.
    GameObject* layer = rootNamed(scene, "PurchaseSheetUI");
    if (!layer) return;
    GameObject* root = scenekit::object(layer, "VideoAlertBox");
    root->addComponent<ui::Panel>().setDepthOffset(ScreenOrder::ALERT_OFFSET);
    // Only this inner panel is shown and hidden. The root stays active because it carries the
    // VideoAdsAlertBox component, which gets the panel as PanelParent.
    GameObject* panel = scenekit::object(root, "VideoAlertPanel");
    auto& shade = scenekit::sprite(panel, "Shade", "ui", "white", {0, 0}, {4000, 4000}, 0, ui::SpriteType::Sliced);
    shade.setColor({0, 0, 0, 0.55f});
    // The shade has a collider as large as itself, so taps beside the box land on it and not on
    // what lies behind.
    scenekit::collider(&shade.gameObject(), {4000, 4000});
    scenekit::sprite(panel, "Backing", "ui", "white", {0, 0}, {540, 300}, 1, ui::SpriteType::Sliced)
        .setColor({0.03f, 0.09f, 0.06f, 1});
    scenekit::sprite(panel, "Frame", "ui", "panel", {0, 0}, {560, 320}, 2, ui::SpriteType::Sliced);
    auto& title = scenekit::label(panel, "Title", "", {0, 104}, {500, 48}, 3, style(36, GOLD));
    auto& text = scenekit::label(panel, "Message", "", {0, 14}, {480, 110}, 3, style(24));
    scenekit::ButtonParts ok = scenekit::button(panel, "VideoAlertOk", "button_green", "OK", {0, -100}, {200, 60}, 4);
    panel->setActive(false);
    auto& box = root->addComponent<VideoAdsAlertBox>();
    box.PanelParent = panel;
    box.OkButton = ok.button;
    box.titleLabelText = &title;
    box.MainLabelText = &text;
    // Has to come after the last child is created: the call passes over the objects that exist at
    // that moment, and one added later would keep its own layer.
    setLayerRecursively(root, StoreScene::SHEET_LAYER);
}

}  // namespace

void EconomyScene::build(engine::Scene& scene, const GameSceneObjects& o) {
    // Both parents are required, and the check comes before anything is created, so a scene
    // lacking either gets no economy objects at all instead of half of them.
    if (!o.table || !o.popups) return;
    GameObject* managers = rootNamed(scene, "Managers");
    if (!managers) managers = scene.createObject("EconomyManagers");
    // Must run before buildBonusPanel(), which fills in the rest of this effect's fields.
    BonusCollectEffect& effect = buildBonusButton(o.table);
    buildBonusPanel(o.popups, effect);
    buildFreeCreditsPopup(o.popups);
    buildEarnMoreButtons(o.table, managers);
    buildOutOfCredits(o.popups, managers, o);
    buildAlertBox(scene);
}

// ---- Store: VIP bar and VIP window ----

void EconomyScene::buildVipBar(GameObject* storeWindow) {
    // The store window's top-left corner, across from its close button.
    GameObject* bar = scenekit::object(storeWindow, "VipBar", {-330, 300});
    // The parts run left to right with gaps of 10: the badge spans -258 to -134, the frame -124 to
    // 124 and the help button 134 to 218. The fill is 4 units smaller than the frame on each side.
    scenekit::sprite(bar, "Badge", "ui", "badge_yellow", {-196, 0}, {124, 52}, 12, ui::SpriteType::Sliced);
    scenekit::label(bar, "Caption", "VIP", {-222, 1}, {60, 40}, 13, plain(28, BROWN));
    auto& level = scenekit::label(bar, "Level", "0", {-168, 1}, {44, 40}, 13, plain(28, BROWN));
    scenekit::sprite(bar, "Frame", "ui", "bar_frame", {0, 0}, {248, 44}, 12, ui::SpriteType::Sliced);
    auto& fill = scenekit::sprite(bar, "Fill", "ui", "bar_fill_gold", {0, 0}, {240, 36}, 13, ui::SpriteType::Filled);
    GameObject* sliderObject = &fill.gameObject();
    auto& slider = sliderObject->addComponent<ui::ProgressBar>();
    slider.setForeground(&fill);
    auto& smooth = sliderObject->addComponent<SmoothUISlider>();
    // Wraps the plain progress bar. The display below is given only this wrapper, so its progress
    // changes pass through the smoothing and do not jump.
    smooth._slider = &slider;
    smooth.sliderTime = 1.2;
    smooth.minimumTime = 0.6;
    auto& progress = scenekit::label(bar, "Progress", "", {0, 0}, {240, 40}, 14, style(28));
    auto& glow = scenekit::sprite(bar, "Glow", "ui", "glow", {-196, 0}, {150, 84}, 11);
    // Depth 11 puts the glow behind the badge at 12. It starts inactive, and once switched on as
    // levelUpGlow its AutoHide takes it away after 0.4 seconds.
    glow.gameObject().addComponent<scenekit::AutoHide>().seconds = 0.4;
    glow.gameObject().setActive(false);
    scenekit::ButtonParts help = scenekit::button(bar, "VipHelpButton", "button_blue", "?", {176, 0}, {84, 84}, 13, {}, 40);
    auto& display = bar->addComponent<VIPBarDisplay>();
    display.vipLevel = &level;
    display.vipProgressLabel = &progress;
    display.progressSlider = &smooth;
    display.helpButton = help.button;
    display.levelUpGlow = &glow.gameObject();
}

namespace {

StoreItemButton* vipCard(GameObject* parent, int index) {
    constexpr Vec2 SIZE = {236, 220};
    // No position is given, because the grid that holds the cards places them.
    GameObject* card = scenekit::object(parent, "VipUpsellItem" + std::to_string(index + 1));
    auto& face = scenekit::spriteOn(card, "ui", "panel_light", SIZE, 20, ui::SpriteType::Sliced);
    scenekit::collider(card, SIZE);
    auto& button = card->addComponent<ui::Button>();
    button.setTarget(&face);
    GameObject* display = scenekit::object(card, "ItemDisplay", {0, 22});
    auto& item = display->addComponent<ItemDisplay>();
    auto& picture = scenekit::object(display, "Picture", {0, 30})->addComponent<ui::Texture>();
    picture.setSize(64, 64);
    picture.setDepth(21);
    item.textures.emplace_back(&picture);
    item.itemValue = &scenekit::label(display, "Amount", "0", {0, -32}, {220, 40}, 22, plain(30, INK));
    GameObject* price = scenekit::object(card, "Price", {0, -76});
    scenekit::spriteOn(price, "ui", "button_green", {190, 48}, 22, ui::SpriteType::Sliced);
    auto& regular = scenekit::label(price, "RegularPrice", "", {0, 1}, {180, 40}, 23, style(28));
    GameObject* sale = scenekit::object(card, "Sale", {0, 78});
    // The sale root is an empty object kept off, there to give StoreItemButton something to
    // switch.
    sale->setActive(false);
    auto& item_ = card->addComponent<StoreItemButton>();
    item_.itemDisplay = &item;
    item_.regPriceLabel = &regular;
    item_.saleDisplayRoot = sale;
    // Both price fields point to the same label, so the card has one price line, and it shows
    // whichever text was written last.
    item_.salePriceLabel = &regular;
    item_.priceAndSale = price;
    engine::WeakRef<StoreItemButton> self(&item_);
    button.onClick.push_back([self] {
        if (StoreItemButton* b = self.get()) b->ClickedItem();
    });
    // Made when the window first shows: it joins the store's layer, or the store's camera never draws it.
    setLayerRecursively(card, parent->layer());
    return &item_;
}

}  // namespace

GameObject* EconomyScene::buildVipWindow(GameObject* storeWindows) {
    constexpr Vec2 SIZE = {900, 600};
    scenekit::PopupParts p = scenekit::popup(storeWindows, "StoreVipOffer", SIZE, "VIP", 200);
    p.root->addComponent<StoreWindow>();
    if (GameObject* shade = p.root->findChild("Shade")) shade->setActive(false);
    scenekit::label(p.root, "Explain", "Every purchase raises your VIP level,\nand each level adds bonus credits to every package.",
                    {0, 190}, {840, 80}, 3, style(28));
    // What the next level takes, on two lines when it is long.
    auto& money = scenekit::label(p.root, "MoneyToSpend", "", {0, 104}, {840, 76}, 3, style(28, GOLD));
    money.setLineWidth(840);
    money.setMaxLineCount(2);
    // The grid lays its cells out from its origin: the middle of three sits at the centre.
    GameObject* row = scenekit::object(p.root, "Packages", {-252, -60});
    // With the row at x = -252 and cells 252 wide, three cards centre on -252, 0 and 252. They are
    // 236 wide, which leaves 16 between them and puts the outer edges at 370, well inside the half
    // width of 450.
    auto& grid = row->addComponent<ui::Grid>();
    grid.cellWidth = 252;
    grid.cellHeight = 230;
    auto& upsell = row->addComponent<ScaledUpsell>();
    upsell.displayNode = &grid;
    upsell.upsellTargetPreference = PackagePreference::NEXT_VIP_LEVEL;
    // The upsell makes its cards through this factory, so this window sets their look while
    // ScaledUpsell decides when they are made. The index only goes into the card's name.
    upsell.buttonTemplate = [](GameObject* parent, int index) { return vipCard(parent, index); };
    // Added last because it needs both the money label and the upsell, which it receives in the
    // next two lines.
    auto& window = p.root->addComponent<BonusImpulseWindow>();
    window.moneyToSpendLabel = &money;
    window.scaledUpsell = &upsell;
    // The centre is at y = -246 and the button is 84 high, so it ends at -288, 12 units above the
    // window's bottom edge.
    scenekit::closeButton(p, "VipWindowClose", "CLOSE", {0, -SIZE.y * 0.5f + 54}, {240, 84}, "button_grey");
    return p.root;
}
