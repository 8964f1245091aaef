/*
 * Builds the store, the purchase sheet and the table's ways into the store. registerTemplates puts
 * the builders for the store root, a tab button and a tab page under keys; buildStoreRoot then
 * assembles the windows and hands their parts to StoreViewUI and the other store components, while
 * StoreTabs receives only the keys of the two tab templates. The store and the sheet each get a
 * camera and a UI root from layer(), and each tree is moved to its own layer at the end, because
 * its camera draws no other. The entrances reach the store through its singletons at the moment of
 * the tap.
 */
#include "scenes/StoreScene.h"

#include <functional>
#include <string>
#include <utility>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/toolkit/Checkbox.h"
#include "engine/toolkit/Grid.h"
#include "engine/toolkit/Panel.h"
#include "engine/toolkit/Texture.h"
#include "engine/toolkit/UIRoot.h"
#include "scenes/EconomyScene.h"
#include "scenes/GameScene.h"
#include "scenes/SceneKit.h"
#include "scenes/TableFit.h"
#include "scenes/TableLayout.h"
#include "store/ExternalStoreWindowControl.h"
#include "store/StoreLayers.h"
#include "store/ItemDisplay.h"
#include "store/PurchaseSheet.h"
#include "store/StoreClosedContextHandler.h"
#include "store/StoreController.h"
#include "store/StoreItemButton.h"
#include "store/StoreReceiptQueue.h"
#include "ads/AdManager.h"
#include "engine/services/LocalAdService.h"
#include "store/StoreRoot.h"
#include "store/StoreTabs.h"
#include "store/StoreViewUI.h"
#include "store/StoreWindowManager.h"
#include "ui/CurrencyStatView.h"
#include "ui/ScreenOrder.h"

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

// The store and the sheet sit far from the table in the world, each seen only
// by its own camera, so the table camera never draws them and their touches
// never reach the table.
constexpr engine::Vec3 STORE_ORIGIN = {40, 0, 0};
constexpr engine::Vec3 SHEET_ORIGIN = {0, 40, 0};
// The sheet's camera has the higher depth, so it is drawn in front of an open store.
constexpr float STORE_CAMERA_DEPTH = 10;
constexpr float SHEET_CAMERA_DEPTH = 20;

// The store is one landscape picture, every control a fingertip wide and every
// label readable on a phone (drawn turned there when the phone is upright).
constexpr Vec2 WINDOW_SIZE = {1200, 700};
constexpr Vec2 CARD_SIZE = {320, 236};

// A camera of its own at `origin` with a UI root under it for the 720-high reference screen.
GameObject* layer(GameObject* parent, engine::Scene* scene, const std::string& name, engine::Vec3 origin, float depth,
                  int layerIndex, engine::Camera** cameraOut, std::function<bool()> turnWhen) {
    // One of parent and scene must be given: with a parent the camera and the UI root become its
    // children, and scene may then be null; without one the scene creates them.
    GameObject* cameraObject = parent ? parent->createChild(name + "Camera") : scene->createObject(name + "Camera");
    cameraObject->transform().setPosition(origin);
    auto& camera = cameraObject->addComponent<engine::Camera>();
    camera.setOrthographicSize(TableLayout::CAMERA_HALF_HEIGHT);
    camera.setDepth(depth);
    // Without clearing, what the cameras behind have drawn stays visible wherever this layer draws
    // nothing.
    camera.setClearsScreen(false);
    // The mask has the single bit of this layer: index 5 would give 32. An object left on another
    // layer is not drawn by this camera, so both callers finish with setLayerRecursively.
    camera.setCullingMask(1u << layerIndex);
    auto& fit = cameraObject->addComponent<TableFit>();
    fit.halfHeight = TableLayout::CAMERA_HALF_HEIGHT;
    fit.turnWhen = std::move(turnWhen);
    // The sheet passes null, as it has no use for the camera afterwards.
    if (cameraOut) *cameraOut = &camera;

    GameObject* root = parent ? parent->createChild(name + "UI") : scene->createObject(name + "UI");
    // The same origin as the camera, so that (0, 0) in the UI is the middle of the view.
    root->transform().setPosition(origin);
    auto& uiRoot = root->addComponent<ui::UIRoot>();
    uiRoot.setReferenceHeight(TableLayout::REFERENCE_HEIGHT);
    // Twice the half height is the full height the camera sees, so the reference height in UI
    // units fills the view from top to bottom.
    uiRoot.setWorldHeight(TableLayout::CAMERA_HALF_HEIGHT * 2);
    return root;
}

// A store popup: a window in front of the store, inactive until its turn.
scenekit::PopupParts storePopup(GameObject* parent, const std::string& name, Vec2 size, const std::string& title) {
    scenekit::PopupParts p = scenekit::popup(parent, name, size, title, ScreenOrder::STORE_POPUP_OFFSET);
    // Marks the popup as a store window, so the StoreWindowManager can find it when it is added at
    // the end of buildStoreRoot.
    p.root->addComponent<StoreWindow>();
    // The store's background already dims and catches taps behind its windows.
    if (GameObject* shade = p.root->findChild("Shade")) shade->setActive(false);
    return p;
}

constexpr const char* STORE_CLOSED_TEXT =
    "Your purchases can't be read right now.\nThe store opens again once they can;\nnothing you bought is lost.";

scenekit::PopupParts messageWindow(GameObject* parent, const std::string& name, const std::string& title,
                                   const std::string& text, const std::string& closeName,
                                   const std::string& closeCaption) {
    const Vec2 size = {700, 380};
    scenekit::PopupParts p = storePopup(parent, name, size, title);
    scenekit::label(p.root, "Message", text, {0, 20}, {size.x - 60, 150}, 3, style(28));
    // In a window 380 high the centre comes to -190 + 60 = -130. The button, 84 high, then spans
    // -88 to -172, clear of the text box that ends at -55 and of the bottom edge at -190.
    scenekit::closeButton(p, closeName, closeCaption, {0, -size.y * 0.5f + 60}, {240, 84});
    return p;
}

// Builds one card with all the looks it can have: regular price, sale, free and VIP. The parts for
// sale, free and VIP start inactive, and StoreItemButton gets a pointer to each so it can switch
// them. The card's plate is at depth 20 and its parts at 21 to 24, so a new part needs a depth
// above what it lies on.
StoreItemButton& itemCard(GameObject* page, int index, Vec2 at) {
    GameObject* card = scenekit::object(page, "StoreItem" + std::to_string(index), at);
    auto& face = scenekit::spriteOn(card, "ui", "panel_light", CARD_SIZE, 20, ui::SpriteType::Sliced);
    scenekit::collider(card, CARD_SIZE);
    auto& button = card->addComponent<ui::Button>();
    button.setTarget(&face);

    GameObject* display = scenekit::object(card, "ItemDisplay", {0, 0});
    auto& item = display->addComponent<ItemDisplay>();
    // The goods' picture comes at its art's size; held smaller, above the amount.
    GameObject* pictureHolder = scenekit::object(display, "PictureHolder", {0, 60});
    // The scale shrinks whatever size the picture takes: 80 units come out as 57.6. It sits on the
    // holder so that resizing the texture does not undo it.
    pictureHolder->transform().setLocalScale({0.72f, 0.72f, 1});
    auto& picture = scenekit::object(pictureHolder, "Picture", {0, 0})->addComponent<ui::Texture>();
    picture.setSize(80, 80);
    picture.setDepth(21);
    item.textures.emplace_back(&picture);
    TextStyle amount = plain(34, INK);
    item.itemValue = &scenekit::label(display, "Amount", "0", {0, 2}, {290, 44}, 22, amount);
    constexpr engine::Color CAPTION = {0.45f, 0.36f, 0.2f, 1};
    GameObject* caption =
        &scenekit::label(card, "Caption", "CREDITS", {0, -42}, {290, 36}, 22, plain(28, CAPTION)).gameObject();
    // With a VIP level the package gives more than it is labelled: the extra's
    // share on a badge, and in the caption's place the credits it grants.
    GameObject* vipBadge = scenekit::object(card, "VipBadge", {-66, 94});
    scenekit::spriteOn(vipBadge, "ui", "badge_red", {180, 44}, 23, ui::SpriteType::Sliced);
    auto& vipShare = scenekit::label(vipBadge, "VipShare", "", {0, 1}, {172, 38}, 24, style(28));
    auto& vipTotal = scenekit::label(card, "VipTotal", "", {0, -42}, {290, 36}, 22, plain(28, CAPTION));
    vipBadge->setActive(false);
    vipTotal.gameObject().setActive(false);

    // The price plate spans -66 to -110, between the caption, which ends at -60, and the card's
    // bottom edge at -118.
    GameObject* price = scenekit::object(card, "Price", {0, -88});
    scenekit::spriteOn(price, "ui", "button_green", {220, 44}, 22, ui::SpriteType::Sliced);
    scenekit::paint(price, GameColorThemeSettings::Button, true, true);
    auto& regular = scenekit::label(price, "RegularPrice", "", {0, 1}, {206, 40}, 23, style(28));
    scenekit::paint(&regular.gameObject(), GameColorThemeSettings::Button);
    GameObject* sale = scenekit::object(card, "Sale", {90, 94});
    scenekit::spriteOn(sale, "ui", "badge_red", {136, 44}, 23, ui::SpriteType::Sliced);
    auto& salePrice = scenekit::label(sale, "SalePrice", "", {0, 1}, {128, 38}, 24, style(28));
    sale->setActive(false);
    // Takes the same place as the price plate and is one depth above it, so the price has to be
    // hidden when FREE is shown.
    GameObject* free = &scenekit::label(card, "Free", "FREE", {0, -88}, {200, 44}, 23, style(30, GOLD)).gameObject();
    free->setActive(false);

    auto& itemButton = card->addComponent<StoreItemButton>();
    itemButton.itemDisplay = &item;
    itemButton.regPriceLabel = &regular;
    itemButton.saleDisplayRoot = sale;
    itemButton.salePriceLabel = &salePrice;
    itemButton.priceAndSale = price;
    itemButton.freeDisplay = free;
    itemButton.creditsCaption = caption;
    itemButton.vipBadge = vipBadge;
    itemButton.vipShareLabel = &vipShare;
    itemButton.vipTotalLabel = &vipTotal;
    // The handler holds the component weakly and checks it at the tap, so a tap after the
    // component is gone does nothing.
    engine::WeakRef<StoreItemButton> self(&itemButton);
    button.onClick.push_back([self] {
        if (StoreItemButton* b = self.get()) b->ClickedItem();
    });
    return itemButton;
}

GameObject* buildTabContents(GameObject* parent) {
    GameObject* page = parent ? parent->createChild("TabContents") : engine::Engine::current().createObject("TabContents");
    auto& contents = page->addComponent<StoreTabContents>();
    // The names count from 1 while contents.buttons counts from 0: StoreItem1 is buttons[0].
    for (int i = 0; i < StoreScene::ITEMS_PER_TAB; ++i) {
        const int column = i % 3;
        const int row = i / 3;
        // Three cards a row, filled from the left: index 0 lands at (-344, 92), and index 4 has
        // column 1 and row 1, so it lands at (0, 92 - 248 = -156). A row is 3 * 320 + 2 * 24 =
        // 1008 wide, inside the 1200-wide window. Larger cards need this sum checked again.
        const Vec2 at = {(column - 1) * (CARD_SIZE.x + 24), 92 - row * (CARD_SIZE.y + 12)};
        contents.buttons.emplace_back(&itemCard(page, i + 1, at));
    }
    return page;
}

GameObject* buildTabButton(GameObject* parent) {
    GameObject* tab =
        parent ? parent->createChild("TabButton") : engine::Engine::current().createObject("TabButton");
    auto& face = scenekit::spriteOn(tab, "ui", "button_gold", {220, 64}, 12, ui::SpriteType::Sliced);
    scenekit::paint(tab, GameColorThemeSettings::ButtonBold, true, true);
    // The touch height comes from the phone minimum and not from the 64-high face, so the two can
    // be changed separately.
    scenekit::collider(tab, {220, scenekit::phone::MIN_TOUCH});
    auto& button = tab->addComponent<ui::Button>();
    button.setTarget(&face);
    auto& icon = scenekit::sprite(tab, "Icon", "ui", "credits", {-76, 0}, {44, 44}, 13);
    // The icon and the caption are starting values; the component gets the icon's sprite and the
    // checkbox below.
    scenekit::label(tab, "Label", "CREDITS", {20, 1}, {150, 40}, 13, style(28, {0.3f, 0.15f, 0, 1}));
    auto& checkbox = tab->addComponent<ui::Checkbox>();
    // All tab buttons join the same group, so that checking one releases the others.
    checkbox.setGroup(StoreTabButton::RADIO_GROUP);
    auto& tabButton = tab->addComponent<StoreTabButton>();
    tabButton.sprite = &icon;
    tabButton.checkbox = &checkbox;
    return tab;
}

// Builds the whole store, hidden. The order matters in a few places: the view exists before the
// windows that are assigned to its fields, the window manager is added after the store windows,
// and the layer is set once the tree is complete.
GameObject* buildStoreRoot(GameObject* parent) {
    engine::Engine& engine = engine::Engine::current();
    GameObject* root = parent ? parent->createChild("StoreRoot") : engine.createObject("StoreRoot");
    root->addComponent<StoreRoot>();
    root->addComponent<StoreController>();
    root->addComponent<StoreClosedContextHandler>();

    engine::Camera* camera = nullptr;
    // The store is a landscape picture: on a touch screen held upright it is
    // drawn turned a quarter at full size, and the player turns the device.
    GameObject* uiRoot = layer(root, nullptr, "Store", STORE_ORIGIN, STORE_CAMERA_DEPTH, StoreScene::STORE_LAYER, &camera,
                               [e = &engine] { return TableFit::uprightTouchScreen(*e); });
    GameObject* windows = scenekit::object(uiRoot, "StoreWindows");
    auto& view = windows->addComponent<StoreViewUI>();
    // Asked while receipts are waiting: true only while the local ad service is showing something.
    // Without an ad manager or a local service the answer is false, so receipts are not held back.
    view.holdReceiptsWhile = [] {
        const AdManager* ads = AdManager::Instance();
        const engine::LocalAdService* service = ads ? ads->localService() : nullptr;
        return service && service->showing().has_value();
    };
    view.StoreCamera = camera;

    // Far larger than the 720-high reference screen, so it covers the view at any shape. Its
    // collider catches the taps that miss a window, and at depth 0 it lies behind them all.
    auto& background = scenekit::sprite(windows, "StoreBackground", "ui", "white", {0, 0}, {4000, 4000}, 0,
                                        ui::SpriteType::Sliced);
    background.setColor({0.01f, 0.03f, 0.02f, 1});
    // Has to follow setColor, whose colour carries an alpha of 1. The backdrop thus starts
    // transparent as well as inactive, and the window manager receives it at the end.
    background.setAlpha(0);
    scenekit::collider(&background.gameObject(), {4000, 4000});
    background.gameObject().setActive(false);

    // The main window: its title, the close button, the tabs and their pages.
    GameObject* window = scenekit::object(windows, "StoreWindow");
    window->addComponent<StoreWindow>();
    // An opaque plate inside the frame's rounded corners, so the table never shows through.
    auto& backing = scenekit::sprite(window, "Backing", "ui", "white", {0, 0}, {WINDOW_SIZE.x - 20, WINDOW_SIZE.y - 20},
                                     9, ui::SpriteType::Sliced);
    scenekit::paintPlate(backing, {0.03f, 0.09f, 0.06f, 1});
    auto& frame = scenekit::sprite(window, "Frame", "ui", "panel", {0, 0}, WINDOW_SIZE, 10, ui::SpriteType::Sliced);
    scenekit::paint(&frame.gameObject(), GameColorThemeSettings::Window, true);
    TextStyle title = style(44, GOLD);
    title.effect = ui::LabelEffect::Outline;
    title.effectColor = {0.3f, 0.15f, 0, 1};
    scenekit::label(window, "Title", "STORE", {0, WINDOW_SIZE.y * 0.5f - 50}, {300, 60}, 12, title);
    scenekit::ButtonParts close = scenekit::iconButton(window, "StoreClose", "icon_close",
                                                       {WINDOW_SIZE.x * 0.5f - 56, WINDOW_SIZE.y * 0.5f - 50}, 84, 12);
    engine::WeakRef<StoreViewUI> viewRef(&view);
    close.button->onClick.push_back([viewRef] {
        if (StoreViewUI* v = viewRef.get()) v->CloseStore();
    });
    GameObject* tabsObject = scenekit::object(window, "Tabs");
    // The tab row is centred at 350 - 140 = 210 and its 84-high cells reach down to 168. The pages
    // hang at -50, so the first row of cards, centred at 42, tops out at 160 and stays 8 units
    // clear of the tabs.
    GameObject* tabButtons = scenekit::object(tabsObject, "TabButtons", {0, WINDOW_SIZE.y * 0.5f - 140});
    auto& grid = tabButtons->addComponent<ui::Grid>();
    // Wider than the 220-wide tab face, which leaves 12 units between neighbours.
    grid.cellWidth = 232;
    grid.cellHeight = 84;
    GameObject* pages = scenekit::object(tabsObject, "TabPages", {0, -50});
    auto& tabs = tabsObject->addComponent<StoreTabs>();
    // Only keys are stored, so both templates must be registered before StoreTabs makes its
    // buttons and pages.
    tabs.tabButtonTemplate = StoreScene::TAB_BUTTON_TEMPLATE;
    tabs.tabContentsTemplate = StoreScene::TAB_CONTENTS_TEMPLATE;
    tabs.tabButtonsGrid = &grid;
    tabs.tabContentsRoot = pages;
    EconomyScene::buildVipBar(window);
    // Hidden once its contents are in place; the view keeps the pointer through which it can be
    // shown.
    window->setActive(false);
    view.storeWindow = window;
    view.storeTabs = &tabs;

    // The receipt: the goods, their amount, a title, and COLLECT.
    GameObject* receipts = scenekit::object(windows, "StoreReceipts");
    // Here the store window is the holder with the queue, not the popup inside it. That is why the
    // popup below is made with scenekit::popup: storePopup would mark it as a second store window.
    receipts->addComponent<StoreWindow>();
    auto& queue = receipts->addComponent<StoreReceiptQueue>();
    scenekit::PopupParts receipt = scenekit::popup(receipts, "StoreReceipt", {560, 420}, "", ScreenOrder::STORE_POPUP_OFFSET);
    if (GameObject* shade = receipt.root->findChild("Shade")) shade->setActive(false);
    // The popup itself is given an empty title. This label takes its place, and
    // StoreReceiptDisplay gets a pointer to it so the title can change with the receipt.
    auto& receiptTitle = scenekit::label(receipt.root, "Title", StoreReceiptDisplay::PURCHASE_TITLE, {0, 150},
                                         {500, 90}, 3, title);
    GameObject* shown = scenekit::object(receipt.root, "ItemDisplay", {0, 10});
    auto& receiptItem = shown->addComponent<ItemDisplay>();
    auto& receiptPicture = scenekit::object(shown, "Picture", {0, 22})->addComponent<ui::Texture>();
    receiptPicture.setSize(120, 120);
    receiptPicture.setDepth(3);
    receiptItem.textures.emplace_back(&receiptPicture);
    TextStyle amount = style(48, GOLD);
    amount.effect = ui::LabelEffect::Outline;
    amount.effectColor = {0.3f, 0.15f, 0, 1};
    receiptItem.itemValue = &scenekit::label(shown, "Amount", "0", {0, -70}, {460, 60}, 3, amount);
    scenekit::ButtonParts collect = scenekit::button(receipt.root, "ReceiptCollect", "button_green", "COLLECT",
                                                     {0, -160}, {260, 84}, 4, {}, 30);
    auto& display = receipt.root->addComponent<StoreReceiptDisplay>();
    display.itemDisplay = &receiptItem;
    // No handler is attached here; the button is handed over for the display to use.
    display.collectButton = collect.button;
    display.receiptTitle = &receiptTitle;
    queue.storeReceiptDisplay = &display;
    receipts->setActive(false);
    view.storeReceiptQueue = &queue;

    view.purchaseFailedMessage =
        messageWindow(windows, "StorePurchaseFailed", "PURCHASE FAILED",
                      "The purchase could not be completed.\nYou have not been charged.", "PurchaseFailedClose", "OK")
            .root;
    view.storeClosedMessage =
        messageWindow(windows, "StoreClosed", "STORE CLOSED", STORE_CLOSED_TEXT, "StoreClosedClose", "OK").root;
    view.purchaseRefusedMessage =
        messageWindow(windows, "StorePurchaseRefused", "CREDITS FULL",
                      "This package would take your credits\npast the most you can hold.\nYou have not been charged.",
                      "PurchaseRefusedClose", "OK")
            .root;
    scenekit::PopupParts outOfCredits =
        messageWindow(windows, "StoreOutOfCredits", "OUT OF CREDITS",
                      "You are out of credits.\nPick a package to keep playing.", "StoreOutOfCreditsClose", "OK");
    // Finds the button by the name passed to messageWindow just above. The two strings must stay
    // equal: if they differ, the lookup yields nothing, no handler is added, and closing the
    // message no longer calls ResumeAfterOutOfCredits().
    if (GameObject* ok = outOfCredits.root->findChild("StoreOutOfCreditsClose"))
        if (auto* okButton = ok->getComponent<ui::Button>())
            okButton->onClick.push_back([] {
                // The controller is looked up at the tap, so nothing here depends on its lifetime.
                if (StoreController* controller = StoreController::Instance()) controller->ResumeAfterOutOfCredits();
            });
    view.OutOfCreditsMessageWindow = outOfCredits.root;
    view.WatchVideosWindow = messageWindow(windows, "StoreWatchVideos", "FREE CREDITS",
                                           "Watch a video at the table\nto earn 100 free credits.",
                                           "StoreWatchVideosClose", "OK")
                                 .root;
    view.vipUpsell = EconomyScene::buildVipWindow(windows);

    GameObject* external = scenekit::object(windows, "ExternalWindows");
    auto& control = windows->addComponent<ExternalStoreWindowControl>();
    control.externalWindowsParent = external;
    view.externalWindowControl = &control;

    // The queue collects its store windows when it is added, so it comes last.
    auto& manager = windows->addComponent<StoreWindowManager>();
    manager.background = &background;
    // With its camera off the store costs no drawing, and nothing of it is seen until the camera
    // is switched on.
    camera->gameObject().setActive(false);
    // Reaches only what is in the tree at this moment, so it has to stay after the last window is
    // added.
    setLayerRecursively(root, StoreScene::STORE_LAYER);
    return root;
}

}  // namespace

// Has to run before the store root is first created, since the root and its tabs are asked for by
// these keys. Each builder accepts a null parent and then creates a free-standing object.
void StoreScene::registerTemplates() {
    engine::Templates& templates = engine::Engine::current().templates();
    templates.registerTemplate(StoreRoot::TEMPLATE_PATH, &buildStoreRoot);
    templates.registerTemplate(TAB_BUTTON_TEMPLATE, &buildTabButton);
    templates.registerTemplate(TAB_CONTENTS_TEMPLATE, &buildTabContents);
}

void StoreScene::buildPurchaseSheet(engine::Scene& scene) {
    // Over the store the sheet turns with it; over the table it stays upright.
    GameObject* root = layer(nullptr, &scene, "PurchaseSheet", SHEET_ORIGIN, SHEET_CAMERA_DEPTH, StoreScene::SHEET_LAYER,
                             nullptr, [] {
                                 // The sheet is built apart from the store, so it looks the store
                                 // up each time it is asked. It turns only if the view and its
                                 // camera exist, the camera is active and that camera is turned;
                                 // in every other case it stays upright.
                                 const StoreViewUI* view = StoreViewUI::Instance();
                                 const engine::Camera* store = view ? view->StoreCamera.get() : nullptr;
                                 return store && store->isActiveAndEnabled() && store->quarterTurned();
                             });
    root->addComponent<ui::Panel>();
    GameObject* panel = scenekit::object(root, "PurchaseSheetPanel");
    // The shade is a child of its own: a widget's alpha carries to the widgets below it.
    auto& shade = scenekit::sprite(panel, "Shade", "ui", "white", {0, 0}, {4000, 4000}, 0, ui::SpriteType::Sliced);
    shade.setColor({0, 0, 0, 0.6f});
    // The collider covers the whole view, so taps beside the sheet do not reach what lies behind
    // it.
    scenekit::collider(&shade.gameObject(), {4000, 4000});
    // The platform's sheet, not the game's: plain light card, dark type.
    scenekit::sprite(panel, "Sheet", "ui", "bg_collect01", {0, -150}, {820, 400}, 1, ui::SpriteType::Sliced);
    scenekit::label(panel, "Heading", "Confirm your in-app purchase", {0, 0}, {760, 40}, 2,
                    plain(28, {0.35f, 0.35f, 0.38f, 1}));
    auto& product = scenekit::label(panel, "Product", "", {0, -56}, {700, 54}, 2, plain(40, INK));
    auto& price = scenekit::label(panel, "Price", "", {0, -110}, {400, 44}, 2, plain(32, {0.1f, 0.35f, 0.75f, 1}));
    auto& smallPrint = scenekit::label(panel, "SmallPrint", "Test store on this device: no real money is charged.",
                                       {0, -174}, {760, 76}, 2, plain(28, {0.45f, 0.45f, 0.48f, 1}));
    // Two lines are the most the 76-high box is meant to hold, so a longer text needs a taller box
    // and lower buttons.
    smallPrint.setLineWidth(700);
    smallPrint.setMaxLineCount(2);
    scenekit::ButtonParts cancel = scenekit::button(panel, PurchaseSheet::CANCEL_BUTTON_NAME, "button_grey", "CANCEL",
                                                    {-150, -260}, {240, 84}, 2, {}, 30);
    scenekit::ButtonParts buy = scenekit::button(panel, PurchaseSheet::BUY_BUTTON_NAME, "button_blue", "BUY",
                                                 {150, -260}, {240, 84}, 2, {}, 30);
    // Only the panel is hidden. PurchaseSheet sits on the root, which stays active, so the
    // component is reachable while nothing is shown.
    panel->setActive(false);
    auto& sheet = root->addComponent<PurchaseSheet>();
    sheet.panel = panel;
    sheet.productLabel = &product;
    sheet.priceLabel = &price;
    // BUY comes first and CANCEL second. Both are the same type, so the compiler would not notice
    // them swapped.
    sheet.setButtons(buy.button, cancel.button);
    setLayerRecursively(root, StoreScene::SHEET_LAYER);
}

// Without a table or its Hud no entrance is made. The places come from the landscape layout.
void StoreScene::buildEntrances(const GameSceneObjects& o) {
    GameObject* hud = o.table ? o.table->findChild("Hud") : nullptr;
    if (!hud) return;
    const TableLayout& l = TableLayout::landscape();
    // Shared by both entrances. The store root is checked before the view, so a tap while there is
    // no store does nothing; otherwise the store opens on the credits.
    const auto openStore = [] {
        if (!StoreRoot::Instance()) return;
        if (StoreViewUI* view = StoreViewUI::Instance()) view->OpenStore(Consumable::credits);
    };
    // The whole credit counter opens the store.
    GameObject* counter = scenekit::object(hud, "CreditsButton", l.credits.centre);
    scenekit::collider(counter, l.credits.size);
    counter->addComponent<ui::Button>().onClick.push_back(openStore);

    // The currency display's store button, beside the counter; shown once there is a store.
    GameObject* display = scenekit::object(hud, "CreditsDisplay", l.credits.centre);
    // Centred 26 units past the counter's right side; at 44 wide its left side stays 4 units clear
    // of the counter's touch area.
    scenekit::ButtonParts plus = scenekit::iconButton(display, "StoreButton", "icon_plus",
                                                      {l.credits.size.x * 0.5f + 26, 0}, 44, 310);
    plus.button->onClick.push_back(openStore);
    plus.object->setActive(false);
    auto& view = display->addComponent<CurrencyStatView>();
    view.moreButton = plus.object;
    view.moreIsPlus = true;
    view.height = 44;
}
