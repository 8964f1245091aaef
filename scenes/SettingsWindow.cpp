/*
 * Builds the hidden settings window section by section on one popup root, at fixed places in two
 * columns with a row of buttons at the bottom. The sections place captions, grids and switches,
 * then attach components that are given the grid and template to use or the value to show. The
 * sound and squeeze switches instead read and write their settings directly. Rows and language
 * buttons are made from templates by name, so registerTemplates() here and the registration of
 * FeatureScene's row template must come before anything instantiates them. The fullscreen button
 * is built before the close button, whose place depends on it.
 */
#include "scenes/SettingsWindow.h"

#include "app/FullscreenButton.h"
#include "app/LanguageRadioButtons.h"
#include "app/SoundSetting.h"
#include "app/StorageKeptLine.h"
#include "engine/core/Engine.h"
#include "engine/toolkit/Checkbox.h"
#include "engine/toolkit/Grid.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/LocalizedLabel.h"
#include "progression/PushNotificationSliders.h"
#include "table/SqueezeSetting.h"
#include "scenes/FeatureScene.h"
#include "scenes/SceneKit.h"
#include "ui/DefaultDataBind.h"
#include "ui/LocalizeDataBind.h"

namespace ui = engine::ui;
using engine::GameObject;
using scenekit::TextStyle;
using scenekit::style;
using scenekit::palette::GOLD;
using scenekit::palette::CREAM;

namespace {

// Set apart from scenekit::palette::MUTED, which has other values and is not among the names
// brought in above.
constexpr engine::Color MUTED = {0.78f, 0.76f, 0.70f, 1};
// Two columns on the wide screen, every switch a fingertip high with room between:
// the languages, sound and squeeze at the left, the notifications at the right.
constexpr float LEFT_X = -240;
constexpr float RIGHT_X = 300;
// A fingertip of 82 plus 10 between rows, so neighbouring touch areas do not overlap.
constexpr float ROW_STEP = 92;

// Cells of 200 hold buttons 190 wide, which leaves 10 between them. Two cells centred on x -240
// reach from -440 to -40, and the caption's box, centred at -350 and 180 wide, starts at the same
// -440.
void buildLanguages(GameObject* window) {
    scenekit::label(window, "LanguageCaption", "LANGUAGE", {LEFT_X - 110, 262}, {180, 32}, 3,
                    style(24, CREAM, ui::TextAlignment::Left));
    GameObject* list = scenekit::object(window, "Languages", {LEFT_X, 160});
    auto& grid = list->addComponent<ui::Grid>();
    grid.arrangement = ui::Arrangement::Horizontal;
    grid.maxPerLine = 2;
    grid.cellWidth = 200;
    grid.cellHeight = ROW_STEP;
    grid.pivot = ui::Pivot::Center;
    auto& picker = list->addComponent<LanguageRadioButtons>();
    // The picker works on this grid and finds its button by template name, so the name must be the
    // one registerTemplates() registers.
    picker.grid = &grid;
    picker.buttonTemplate = SettingsWindow::LANGUAGE_BUTTON_TEMPLATE;
    picker.windowRoot = window;
}

// Borrows the notification row and changes its name, key and switch for sound. Should the template
// give no row, the section is left out; should the row have no switch, it stays as a caption
// alone.
void buildSound(GameObject* window) {
    GameObject* row =
        engine::Engine::current().templates().instantiate(FeatureScene::PUSH_ROW_TEMPLATE, window);
    if (!row) return;
    row->setName("SoundRow");
    row->transform().setLocalPosition({LEFT_X, 10, 0});
    if (GameObject* name = row->findChild("Name")) {
        // Its name starts where the squeeze row's below it does.
        if (auto* label = name->getComponent<engine::ui::Label>()) {
            // Centred at -100 in a row at x -240, a name 420 wide reaches from -550 to -130 in the
            // window, inside its left edge at -580.
            label->setSize(420, label->height());
            name->transform().setLocalPosition({-100, 0, 0});
        }
        ui::LocalizedLabel::on(*name).setKey("SOUND");
    }
    GameObject* box = row->findChild("Switch");
    auto* toggle = box ? box->getComponent<ui::Checkbox>() : nullptr;
    if (!toggle) return;
    box->setName("SoundToggle");
    // The stored state is shown before the handler is added, so building the window cannot write
    // the setting back.
    toggle->setValue(SoundSetting::IsOn());
    toggle->onChange.push_back([](bool on) { SoundSetting::Set(on); });
}

// Built like the sound row and one ROW_STEP below it, at y 10 - 92 = -82. Both rows give their
// names the same width and offset; change them together or the names no longer line up.
void buildSqueeze(GameObject* window) {
    GameObject* row =
        engine::Engine::current().templates().instantiate(FeatureScene::PUSH_ROW_TEMPLATE, window);
    if (!row) return;
    row->setName("SqueezeRow");
    row->transform().setLocalPosition({LEFT_X, 10 - ROW_STEP, 0});
    if (GameObject* name = row->findChild("Name")) {
        // Its name runs longer than the other rows' in every language: it takes the room left of its switch.
        if (auto* label = name->getComponent<engine::ui::Label>()) {
            label->setSize(420, label->height());
            name->transform().setLocalPosition({-100, 0, 0});
        }
        ui::LocalizedLabel::on(*name).setKey("SQUEEZE THE CARDS");
    }
    GameObject* box = row->findChild("Switch");
    auto* toggle = box ? box->getComponent<ui::Checkbox>() : nullptr;
    if (!toggle) return;
    box->setName("SqueezeToggle");
    // As with sound, the state is set first so that only later changes reach SqueezeSetting.
    toggle->setValue(SqueezeSetting::IsOn());
    toggle->onChange.push_back([](bool on) { SqueezeSetting::Set(on); });
}

void buildNotifications(GameObject* window) {
    scenekit::label(window, "NotificationsCaption", "NOTIFICATIONS", {RIGHT_X, 262}, {500, 30}, 3, style(24, GOLD));
    GameObject* list = scenekit::object(window, "Notifications", {RIGHT_X, 206});
    auto& grid = list->addComponent<ui::Grid>();
    grid.arrangement = ui::Arrangement::Vertical;
    grid.cellWidth = 480;
    grid.cellHeight = ROW_STEP;
    grid.pivot = ui::Pivot::Top;
    // The component sits on the window while its rows belong to the list's grid. It uses the same
    // row template as sound and squeeze, so a change to that template shows in all three sections.
    auto& sliders = window->addComponent<PushNotificationSliders>();
    using Type = PushNotificationSliders::UI_PUSH_TYPE;
    // The kinds this game has: its bonus and its happy hours.
    sliders.pushList = {Type::ALL, Type::BONUS_CREDITS, Type::HAPPY_HOUR};
    sliders.grid = &grid;
    sliders.sliderTemplate = FeatureScene::PUSH_ROW_TEMPLATE;
}

void buildAbout(GameObject* window) {
    // The caption has letters in it, so label() makes the whole of "Version {0}" a localisation
    // key, and the version is bound separately. The size of 19 is raised to 28 and the box from 26
    // to 36.4 high, here and in the other small lines.
    auto& version =
        scenekit::label(window, "Version", "Version {0}", {LEFT_X, -200}, {300, 26}, 3, style(19, MUTED));
    version.gameObject().addComponent<LocalizeDataBind>().keys = {DefaultDataType::VERSION};
    scenekit::label(window, "SupportCaption", "SUPPORT ID", {RIGHT_X - 90, -200}, {220, 26}, 3,
                    style(19, MUTED, ui::TextAlignment::Right));
    // An empty text gets no localisation key, so the id bound below is not treated as one. The
    // caption's box ends at x 320 and this one starts at 330; aligned right and left, the two read
    // as one line.
    auto& support = scenekit::label(window, "SupportId", "", {RIGHT_X + 120, -200}, {180, 26}, 3,
                                    style(19, CREAM, ui::TextAlignment::Left));
    support.gameObject().addComponent<DefaultDataBind>().Type = DefaultDataType::SUPPORT_ID;
}

// Whether the saved game stays when space runs short, in the browser's answer or the computer's
// terms: one line under the switches, two where the window is upright.
void buildStorageLine(GameObject* window) {
    // Starts empty and without a key, as StorageKeptLine supplies the wording.
    auto& line = scenekit::label(window, SettingsWindow::STORAGE_LINE, "", {0, -242}, {600, 36}, 3, style(19, MUTED));
    line.gameObject().addComponent<StorageKeptLine>();
}

// Beside the close button where the host can take the game to the whole screen and back.
bool buildFullscreen(GameObject* window) {
    // The result tells build() whether the close button has to share its row.
    if (!engine::Engine::current().screen().canSwitchFullscreen()) return false;
    scenekit::ButtonParts parts = scenekit::button(window, SettingsWindow::FULLSCREEN_BUTTON, "button_blue",
                                                   FullscreenButton::ENTER, {-135, -300}, {330, 56}, 4);
    auto& fullscreen = parts.object->addComponent<FullscreenButton>();
    // The action needs the FullscreenButton component, which can only be added once the button's
    // object exists, so it is attached here and not passed to button(). It holds the component
    // weakly and does nothing once that is gone.
    scenekit::onTap(parts.object, scenekit::action(fullscreen, &FullscreenButton::toggle));
    return true;
}

}  // namespace

// Stores a function that makes one button each time the template is instantiated, under the given
// parent or as an object of its own when there is none.
void SettingsWindow::registerTemplates() {
    engine::Engine::current().templates().registerTemplate(LANGUAGE_BUTTON_TEMPLATE, [](GameObject* parent) {
        GameObject* button = parent ? parent->createChild("LanguageButton")
                                    : engine::Engine::current().createObject("LanguageButton");
        scenekit::spriteOn(button, "ui", "button_grey", {190, 50}, 4, ui::SpriteType::Sliced);
        // The green face is the check mark: it lies at depth 5 over the grey face at 4 and under
        // the label at 6, so a chosen language turns green with its name still readable.
        auto& on = scenekit::sprite(button, "On", "ui", "button_green", {0, 0}, {190, 50}, 5,
                                    ui::SpriteType::Sliced);
        // The language's own name, the same in every language: no key.
        auto& label = scenekit::label(button, "Label", "", {0, 1}, {180, 32}, 6, style(21));
        (void)label;
        // The faces stay 50 high while the touch area is 190 by 82, which still fits the picker's
        // 200 by 92 cells.
        scenekit::collider(button, scenekit::fingertip({190, 50}));
        button->addComponent<ui::Checkbox>().setCheckMark(&on);
        return button;
    });
}

GameObject* SettingsWindow::build(GameObject* popups) {
    scenekit::PopupParts window = scenekit::popup(popups, NAME, {1160, 720}, "SETTINGS", 0);
    buildLanguages(window.root);
    buildSound(window.root);
    buildSqueeze(window.root);
    buildNotifications(window.root);
    buildAbout(window.root);
    buildStorageLine(window.root);
    const bool fullscreen = buildFullscreen(window.root);
    // Alone, the close button is centred. Beside the fullscreen button, which spans -300 to 30, it
    // moves to 165 and spans 65 to 265, leaving 35 between them. A change to either width or place
    // needs the other checked.
    scenekit::closeButton(window, "SettingsClose", "CLOSE", {fullscreen ? 165.0f : 0.0f, -300}, {200, 56});
    return window.root;
}
