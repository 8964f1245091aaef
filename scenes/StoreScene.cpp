#include "scenes/StoreScene.h"

#include <string>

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
constexpr float STORE_CAMERA_DEPTH = 10;
constexpr float SHEET_CAMERA_DEPTH = 20;

constexpr Vec2 WINDOW_SIZE = {1120, 620};
constexpr Vec2 CARD_SIZE = {320, 224};

// A camera of its own at `origin` with a UI root under it for the 720-high reference screen.
GameObject* layer(GameObject* parent, engine::Scene* scene, const std::string& name, engine::Vec3 origin, float depth,
                  int layerIndex, engine::Camera** cameraOut) {
    GameObject* cameraObject = parent ? parent->createChild(name + "Camera") : scene->createObject(name + "Camera");
    cameraObject->transform().setPosition(origin);
    auto& camera = cameraObject->addComponent<engine::Camera>();
    camera.setOrthographicSize(TableLayout::CAMERA_HALF_HEIGHT);
    camera.setDepth(depth);
    camera.setClearsScreen(false);
    camera.setCullingMask(1u << layerIndex);
    cameraObject->addComponent<TableFit>().halfHeight = TableLayout::CAMERA_HALF_HEIGHT;
    if (cameraOut) *cameraOut = &camera;

    GameObject* root = parent ? parent->createChild(name + "UI") : scene->createObject(name + "UI");
    root->transform().setPosition(origin);
    auto& uiRoot = root->addComponent<ui::UIRoot>();
    uiRoot.setReferenceHeight(TableLayout::REFERENCE_HEIGHT);
    uiRoot.setWorldHeight(TableLayout::CAMERA_HALF_HEIGHT * 2);
    return root;
}

// A store popup: a window in front of the store, inactive until its turn.
scenekit::PopupParts storePopup(GameObject* parent, const std::string& name, Vec2 size, const std::string& title) {
    scenekit::PopupParts p = scenekit::popup(parent, name, size, title, ScreenOrder::STORE_POPUP_OFFSET);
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
    const Vec2 size = {620, 360};
    scenekit::PopupParts p = storePopup(parent, name, size, title);
    scenekit::label(p.root, "Message", text, {0, 16}, {size.x - 70, 150}, 3, style(26));
    scenekit::closeButton(p, closeName, closeCaption, {0, -size.y * 0.5f + 56}, {220, 62});
    return p;
}

StoreItemButton& itemCard(GameObject* page, int index, Vec2 at) {
    GameObject* card = scenekit::object(page, "StoreItem" + std::to_string(index), at);
    auto& face = scenekit::spriteOn(card, "ui", "panel_light", CARD_SIZE, 20, ui::SpriteType::Sliced);
    scenekit::collider(card, CARD_SIZE);
    auto& button = card->addComponent<ui::Button>();
    button.setTarget(&face);

    GameObject* display = scenekit::object(card, "ItemDisplay", {0, 0});
    auto& item = display->addComponent<ItemDisplay>();
    auto& picture = scenekit::object(display, "Picture", {0, 36})->addComponent<ui::Texture>();
    picture.setSize(80, 80);
    picture.setDepth(21);
    item.textures.emplace_back(&picture);
    TextStyle amount = plain(34, INK);
    item.itemValue = &scenekit::label(display, "Amount", "0", {0, -16}, {280, 36}, 22, amount);
    constexpr engine::Color CAPTION = {0.45f, 0.36f, 0.2f, 1};
    GameObject* caption =
        &scenekit::label(card, "Caption", "CREDITS", {0, -54}, {280, 28}, 22, plain(15, CAPTION)).gameObject();
    // With a VIP level the package gives more than it is labelled: the extra's
    // share on a badge, and in the caption's place the credits it grants.
    GameObject* vipBadge = scenekit::object(card, "VipBadge", {-80, 88});
    scenekit::spriteOn(vipBadge, "ui", "badge_red", {150, 36}, 23, ui::SpriteType::Sliced);
    auto& vipShare = scenekit::label(vipBadge, "VipShare", "", {0, 1}, {140, 30}, 24, style(20));
    auto& vipTotal = scenekit::label(card, "VipTotal", "", {0, -54}, {280, 28}, 22, plain(15, CAPTION));
    vipBadge->setActive(false);
    vipTotal.gameObject().setActive(false);

    GameObject* price = scenekit::object(card, "Price", {0, -90});
    scenekit::spriteOn(price, "ui", "button_green", {210, 40}, 22, ui::SpriteType::Sliced);
    scenekit::paint(price, GameColorThemeSettings::Button, true, true);
    auto& regular = scenekit::label(price, "RegularPrice", "", {0, 1}, {196, 34}, 23, style(24));
    scenekit::paint(&regular.gameObject(), GameColorThemeSettings::Button);
    GameObject* sale = scenekit::object(card, "Sale", {80, 88});
    scenekit::spriteOn(sale, "ui", "badge_red", {150, 32}, 23, ui::SpriteType::Sliced);
    auto& salePrice = scenekit::label(sale, "SalePrice", "", {0, 1}, {140, 28}, 24, style(20));
    sale->setActive(false);
    GameObject* free = &scenekit::label(card, "Free", "FREE", {0, -90}, {200, 40}, 23, style(30, GOLD)).gameObject();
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
    engine::WeakRef<StoreItemButton> self(&itemButton);
    button.onClick.push_back([self] {
        if (StoreItemButton* b = self.get()) b->ClickedItem();
    });
    return itemButton;
}

GameObject* buildTabContents(GameObject* parent) {
    GameObject* page = parent ? parent->createChild("TabContents") : engine::Engine::current().createObject("TabContents");
    auto& contents = page->addComponent<StoreTabContents>();
    for (int i = 0; i < StoreScene::ITEMS_PER_TAB; ++i) {
        const int column = i % 3;
        const int row = i / 3;
        const Vec2 at = {(column - 1) * (CARD_SIZE.x + 24), 92 - row * (CARD_SIZE.y + 12)};
        contents.buttons.emplace_back(&itemCard(page, i + 1, at));
    }
    return page;
}

GameObject* buildTabButton(GameObject* parent) {
    GameObject* tab =
        parent ? parent->createChild("TabButton") : engine::Engine::current().createObject("TabButton");
    auto& face = scenekit::spriteOn(tab, "ui", "button_gold", {200, 52}, 12, ui::SpriteType::Sliced);
    scenekit::paint(tab, GameColorThemeSettings::ButtonBold, true, true);
    scenekit::collider(tab, {200, 52});
    auto& button = tab->addComponent<ui::Button>();
    button.setTarget(&face);
    auto& icon = scenekit::sprite(tab, "Icon", "ui", "credits", {-62, 0}, {40, 40}, 13);
    scenekit::label(tab, "Label", "CREDITS", {18, 1}, {130, 36}, 13, style(24, {0.3f, 0.15f, 0, 1}));
    auto& checkbox = tab->addComponent<ui::Checkbox>();
    checkbox.setGroup(StoreTabButton::RADIO_GROUP);
    auto& tabButton = tab->addComponent<StoreTabButton>();
    tabButton.sprite = &icon;
    tabButton.checkbox = &checkbox;
    return tab;
}

GameObject* buildStoreRoot(GameObject* parent) {
    engine::Engine& engine = engine::Engine::current();
    GameObject* root = parent ? parent->createChild("StoreRoot") : engine.createObject("StoreRoot");
    root->addComponent<StoreRoot>();
    root->addComponent<StoreController>();
    root->addComponent<StoreClosedContextHandler>();

    engine::Camera* camera = nullptr;
    GameObject* uiRoot = layer(root, nullptr, "Store", STORE_ORIGIN, STORE_CAMERA_DEPTH, StoreScene::STORE_LAYER, &camera);
    GameObject* windows = scenekit::object(uiRoot, "StoreWindows");
    auto& view = windows->addComponent<StoreViewUI>();
    view.holdReceiptsWhile = [] {
        const AdManager* ads = AdManager::Instance();
        const engine::LocalAdService* service = ads ? ads->localService() : nullptr;
        return service && service->showing().has_value();
    };
    view.StoreCamera = camera;

    auto& background = scenekit::sprite(windows, "StoreBackground", "ui", "white", {0, 0}, {4000, 4000}, 0,
                                        ui::SpriteType::Sliced);
    background.setColor({0.01f, 0.03f, 0.02f, 1});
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
    scenekit::label(window, "Title", "STORE", {0, WINDOW_SIZE.y * 0.5f - 40}, {400, 56}, 12, title);
    scenekit::ButtonParts close = scenekit::iconButton(window, "StoreClose", "icon_close",
                                                       {WINDOW_SIZE.x * 0.5f - 40, WINDOW_SIZE.y * 0.5f - 40}, 56, 12);
    engine::WeakRef<StoreViewUI> viewRef(&view);
    close.button->onClick.push_back([viewRef] {
        if (StoreViewUI* v = viewRef.get()) v->CloseStore();
    });
    GameObject* tabsObject = scenekit::object(window, "Tabs");
    GameObject* tabButtons = scenekit::object(tabsObject, "TabButtons", {0, WINDOW_SIZE.y * 0.5f - 96});
    auto& grid = tabButtons->addComponent<ui::Grid>();
    grid.cellWidth = 210;
    grid.cellHeight = 56;
    GameObject* pages = scenekit::object(tabsObject, "TabPages", {0, -40});
    auto& tabs = tabsObject->addComponent<StoreTabs>();
    tabs.tabButtonTemplate = StoreScene::TAB_BUTTON_TEMPLATE;
    tabs.tabContentsTemplate = StoreScene::TAB_CONTENTS_TEMPLATE;
    tabs.tabButtonsGrid = &grid;
    tabs.tabContentsRoot = pages;
    EconomyScene::buildVipBar(window);
    window->setActive(false);
    view.storeWindow = window;
    view.storeTabs = &tabs;

    // The receipt: the goods, their amount, a title, and COLLECT.
    GameObject* receipts = scenekit::object(windows, "StoreReceipts");
    receipts->addComponent<StoreWindow>();
    auto& queue = receipts->addComponent<StoreReceiptQueue>();
    scenekit::PopupParts receipt = scenekit::popup(receipts, "StoreReceipt", {560, 420}, "", ScreenOrder::STORE_POPUP_OFFSET);
    if (GameObject* shade = receipt.root->findChild("Shade")) shade->setActive(false);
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
                                                     {0, -160}, {240, 64}, 4);
    auto& display = receipt.root->addComponent<StoreReceiptDisplay>();
    display.itemDisplay = &receiptItem;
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
    if (GameObject* ok = outOfCredits.root->findChild("StoreOutOfCreditsClose"))
        if (auto* okButton = ok->getComponent<ui::Button>())
            okButton->onClick.push_back([] {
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
    camera->gameObject().setActive(false);
    setLayerRecursively(root, StoreScene::STORE_LAYER);
    return root;
}

}  // namespace

void StoreScene::registerTemplates() {
    engine::Templates& templates = engine::Engine::current().templates();
    templates.registerTemplate(StoreRoot::TEMPLATE_PATH, &buildStoreRoot);
    templates.registerTemplate(TAB_BUTTON_TEMPLATE, &buildTabButton);
    templates.registerTemplate(TAB_CONTENTS_TEMPLATE, &buildTabContents);
}

void StoreScene::buildPurchaseSheet(engine::Scene& scene) {
    GameObject* root = layer(nullptr, &scene, "PurchaseSheet", SHEET_ORIGIN, SHEET_CAMERA_DEPTH, StoreScene::SHEET_LAYER, nullptr);
    root->addComponent<ui::Panel>();
    GameObject* panel = scenekit::object(root, "PurchaseSheetPanel");
    // The shade is a child of its own: a widget's alpha carries to the widgets below it.
    auto& shade = scenekit::sprite(panel, "Shade", "ui", "white", {0, 0}, {4000, 4000}, 0, ui::SpriteType::Sliced);
    shade.setColor({0, 0, 0, 0.6f});
    scenekit::collider(&shade.gameObject(), {4000, 4000});
    // The platform's sheet, not the game's: plain light card, dark type.
    scenekit::sprite(panel, "Sheet", "ui", "bg_collect01", {0, -150}, {640, 380}, 1, ui::SpriteType::Sliced);
    scenekit::label(panel, "Heading", "Confirm your in-app purchase", {0, -10}, {580, 34}, 2,
                    plain(24, {0.35f, 0.35f, 0.38f, 1}));
    auto& product = scenekit::label(panel, "Product", "", {0, -64}, {580, 50}, 2, plain(40, INK));
    auto& price = scenekit::label(panel, "Price", "", {0, -116}, {400, 40}, 2, plain(32, {0.1f, 0.35f, 0.75f, 1}));
    scenekit::label(panel, "SmallPrint", "Test store on this device: no real money is charged.", {0, -160},
                    {580, 26}, 2, plain(17, {0.45f, 0.45f, 0.48f, 1}));
    scenekit::ButtonParts cancel = scenekit::button(panel, PurchaseSheet::CANCEL_BUTTON_NAME, "button_grey", "CANCEL",
                                                    {-140, -254}, {220, 64}, 2);
    scenekit::ButtonParts buy =
        scenekit::button(panel, PurchaseSheet::BUY_BUTTON_NAME, "button_blue", "BUY", {140, -254}, {220, 64}, 2);
    panel->setActive(false);
    auto& sheet = root->addComponent<PurchaseSheet>();
    sheet.panel = panel;
    sheet.productLabel = &product;
    sheet.priceLabel = &price;
    sheet.setButtons(buy.button, cancel.button);
    setLayerRecursively(root, StoreScene::SHEET_LAYER);
}

void StoreScene::buildEntrances(const GameSceneObjects& o) {
    GameObject* hud = o.table ? o.table->findChild("Hud") : nullptr;
    if (!hud) return;
    const TableLayout& l = TableLayout::landscape();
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
    scenekit::ButtonParts plus = scenekit::iconButton(display, "StoreButton", "icon_plus",
                                                      {l.credits.size.x * 0.5f + 26, 0}, 44, 310);
    plus.button->onClick.push_back(openStore);
    plus.object->setActive(false);
    auto& view = display->addComponent<CurrencyStatView>();
    view.moreButton = plus.object;
    view.moreIsPlus = true;
    view.height = 44;
}
