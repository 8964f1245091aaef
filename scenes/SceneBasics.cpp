/*
 * Assembles the objects a scene starts from: the application host, the texts and sound setting,
 * the camera and the UI root, with two full-screen covers to add on top. build() comes first,
 * because the other non-static methods work on the camera and UI root it stores in the struct.
 * Both covers hang under the UI root as an active parent with a hidden panel, and the component on
 * the parent has the panel to work with.
 */
#include "scenes/SceneBasics.h"

#include "ads/AdOverlay.h"
#include "app/BaccaratApp.h"
#include "app/SaveProblemCover.h"
#include "app/SetLanguageFromOS.h"
#include "app/SoundSetting.h"
#include "engine/core/Camera.h"
#include "engine/toolkit/Localization.h"
#include "engine/toolkit/Panel.h"
#include "engine/toolkit/UIInput.h"
#include "engine/toolkit/UIRoot.h"
#include "progression/HappyHourLogic.h"
#include "scenes/GameAssets.h"
#include "scenes/SceneKit.h"
#include "scenes/StoreScene.h"
#include "scenes/TableFit.h"
#include "scenes/PortraitTable.h"
#include "scenes/TableLayout.h"
#include "ui/UISavedLayouts.h"
#include "ui/UISavedLayoutsManager.h"

namespace ui = engine::ui;

// The result comes back by value with `adOverlay` still null; buildAdOverlay() fills it in.
SceneBasics SceneBasics::build(engine::Scene& scene, const char* cameraName) {
    SceneBasics basics;
    basics.host = scene.createObject("App");
    BaccaratApp& host = basics.host->addComponent<BaccaratApp>(&GameAssets::player(), &GameAssets::config());
    // The happy hours first, so that every scene's boosts hold from its first frame;
    // the events window fills its day blocks on the notification.
    host.beforeDataReady = [] { HappyHourLogic::DataReady({}, nullptr); };
    // The texts before anything that shows one, and the language choice beside them.
    engine::GameObject* texts = scene.createObject("Localization");
    texts->addComponent<ui::Localization>().loadResource();
    texts->addComponent<SetLanguageFromOS>();
    scene.createObject("SoundSetting")->addComponent<SoundSetting>();

    engine::GameObject* cameraObject = scene.createObject(cameraName);
    basics.camera = &cameraObject->addComponent<engine::Camera>();
    basics.camera->setOrthographicSize(TableLayout::CAMERA_HALF_HEIGHT);
    basics.camera->setBackgroundColor({0.03f, 0.09f, 0.06f, 1});
    // The store and the purchase sheet have cameras of their own.
    basics.camera->setCullingMask(~StoreScene::OWN_LAYERS);
    auto& fit = cameraObject->addComponent<TableFit>();
    fit.halfHeight = TableLayout::CAMERA_HALF_HEIGHT;
    // Half of the width, turned from UI units into the world units the camera measures in, like
    // halfHeight above.
    fit.sidewaysHalfWidth = TableLayout::SIDEWAYS_WIDTH * 0.5f / TableLayout::UI_UNITS_PER_WORLD;

    basics.uiRoot = scene.createObject("UIRoot");
    auto& root = basics.uiRoot->addComponent<ui::UIRoot>();
    root.setReferenceHeight(TableLayout::REFERENCE_HEIGHT);
    // The camera's size is half its height, so twice that makes the reference height span the
    // camera's full view.
    root.setWorldHeight(TableLayout::CAMERA_HALF_HEIGHT * 2);
    basics.uiRoot->addComponent<ui::UIInput>();
    return basics;
}

void SceneBasics::makeLayoutsManager(engine::Scene& scene) {
    scene.createObject("UISavedLayoutsManager")->addComponent<UISavedLayoutsManager>();
}

// Call it once on a struct that build() returned, and with the layouts manager already made: each
// call adds another layout component to the UI root.
void SceneBasics::followOrientation() {
    if (auto* fit = camera->gameObject().getComponent<TableFit>()) fit->setFollowsOrientation(true);
    auto& reference = uiRoot->addComponent<UISavedLayoutUIRoot>();
    reference.baseAspectRatio = {TableLayout::FELT_WIDTH, TableLayout::FELT_HEIGHT};
    reference.landscapeBaseHeight = TableLayout::REFERENCE_HEIGHT;
    reference.portraitBaseHeight = static_cast<int>(PortraitTable::LOGICAL_HEIGHT);
    // The inverse of the units per world unit, as this field counts the other way round.
    reference.worldUnitsPerUnit = 1.0f / TableLayout::UI_UNITS_PER_WORLD;
    // Applied at once for the present orientation, after the fields it works from are set, so the
    // root doesn't wait for the next change to get its height.
    reference.Reposition(UISavedLayoutsManager::currentLayoutType());
}

void SceneBasics::buildAdOverlay() {
    adOverlay = scenekit::object(uiRoot, "AdOverlay");
    // Half the save cover's offset of 20000, which keeps that cover above a showing ad.
    adOverlay->addComponent<ui::Panel>().setDepthOffset(10000);
    engine::GameObject* panel = scenekit::object(adOverlay, AdOverlay::PANEL_NAME);
    // Far larger than the 1280 by 720 or 720 by 1280 units of the screen, so the shade reaches
    // past the edges on other shapes too; the collider below has the same size.
    auto& shade = scenekit::spriteOn(panel, "ui", "white", {4000, 4000}, 0, ui::SpriteType::Sliced);
    shade.setColor({0.02f, 0.02f, 0.05f, 0.94f});
    scenekit::collider(panel, {4000, 4000});
    // Centred, the frame reaches 340 to the right and 200 up. The close button, 180 by 60 around
    // (220, 140), ends at 310 and 170, so it stays 30 units inside both edges.
    auto& frame = scenekit::sprite(panel, "Frame", "ui", "panel", {0, 0}, {680, 400}, 1, ui::SpriteType::Sliced);
    scenekit::paint(&frame.gameObject(), GameColorThemeSettings::Window, true);
    scenekit::TextStyle heading;
    heading.fontSize = 22;
    heading.color = {0.75f, 0.75f, 0.8f, 1};
    scenekit::label(panel, "AdSponsor", "SPONSORED", {-120, 140}, {300, 30}, 2, heading);
    scenekit::TextStyle big;
    big.fontSize = 48;
    scenekit::label(panel, AdOverlay::LABEL_NAME, "", {0, 30}, {620, 80}, 2, big);
    // In the frame's top right corner, where a player looks for an ad's close, and clear
    // of the store's receipt (drawn above the table) that may wait at the screen's middle.
    scenekit::button(panel, AdOverlay::CLOSE_BUTTON_NAME, "button_grey", "CLOSE", {220, 140}, {180, 60}, 2);
    panel->setActive(false);
    // It sits on the parent, which stays active while the panel is hidden.
    adOverlay->addComponent<AdOverlay>();
}

// Needs only the UI root, so it can be built before or after the ad overlay: the depth offsets set
// their order.
void SceneBasics::buildSaveProblemCover() {
    engine::GameObject* cover = scenekit::object(uiRoot, "SaveProblemCover");
    cover->addComponent<ui::Panel>().setDepthOffset(20000);
    engine::GameObject* panel = scenekit::object(cover, SaveProblemCover::PANEL_NAME);
    auto& shade = scenekit::spriteOn(panel, "ui", "white", {4000, 4000}, 0, ui::SpriteType::Sliced);
    shade.setColor({0.02f, 0.02f, 0.05f, 0.85f});
    scenekit::collider(panel, {4000, 4000});
    scenekit::sprite(panel, "Frame", "ui", "panel", {0, 0}, {660, 300}, 1, ui::SpriteType::Sliced);
    scenekit::TextStyle heading = scenekit::style(30, {1.0f, 0.84f, 0.36f, 1});
    auto& title = scenekit::label(panel, "SaveProblemTitle", "YOUR GAME CAN'T BE SAVED RIGHT NOW", {0, 80},
                                  {620, 44}, 2, heading);
    scenekit::TextStyle body = scenekit::style(24);
    // The box is 150 high around -30, so its top is at 45, while the title, 44 high around 80,
    // ends at 58. That leaves 13 units between them, and a taller text box would use them up.
    auto& detail = scenekit::label(panel, "SaveProblemText",
                                   "The disk may be full, or another program may be holding the game's files.\n"
                                   "The table waits and tries again every second; keep the game open.",
                                   {0, -30}, {600, 150}, 2, body);
    // The same width as the label's box above; change the two together.
    detail.setLineWidth(600);
    panel->setActive(false);
    auto& component = cover->addComponent<SaveProblemCover>();
    // This component is handed its panel and labels directly, so they must exist before this
    // point.
    component.panel = panel;
    component.title = &title;
    component.detail = &detail;
}
