#include "scenes/LoadingScene.h"

#include "ads/AdManager.h"
#include "store/IAPManager.h"
#include "app/LoadingHandler.h"
#include "engine/toolkit/LocalizedSprite.h"
#include "engine/toolkit/Slider.h"
#include "scenes/SceneBasics.h"
#include "scenes/SceneKit.h"
#include "ui/UISavedLayouts.h"
#include "ui/UISavedLayoutsManager.h"

namespace ui = engine::ui;

namespace {

// Keeps the object's place as its landscape one and puts it at `at`, scaled, in portrait.
void placeInPortrait(engine::GameObject* object, engine::Vec2 at, float scale = 1) {
    SavedTransform landscape;
    landscape.position = object->transform().localPosition();
    landscape.scale = object->transform().localScale();
    SavedTransform portrait = landscape;
    portrait.position = {at.x, at.y, landscape.position.z};
    portrait.scale = {scale * landscape.scale.x, scale * landscape.scale.y, landscape.scale.z};
    addSavedLayout<UISavedLayoutTransform>(*object, landscape, portrait);
}

}  // namespace

void LoadingScene::build(engine::Scene& scene) {
    // The loading screen takes the screen's shape, as the table does after it.
    SceneBasics::makeLayoutsManager(scene);
    SceneBasics basics = SceneBasics::build(scene, "LoadingCamera");
    basics.followOrientation();
    // The ad manager lives from the first scene on.
    scene.createObject("AdManager")->addComponent<AdManager>();
    // So is the purchase listener: a purchase charged before a stop is granted at the next start.
    scene.createObject("IAPManager")->addComponent<IAPManager>();

    engine::GameObject* screen = scenekit::object(basics.uiRoot, "LoadingScreen");
    auto& felt = scenekit::sprite(screen, "Felt", "table", "felt", {0, 0}, {1280, 720}, 0);
    felt.setColor({0.55f, 0.55f, 0.55f, 1});
    felt.gameObject().addComponent<ui::LocalizedSprite>();
    // Upright, the felt's middle fills the screen, up to a phone's tall shape.
    placeInPortrait(&felt.gameObject(), {0, 0}, 2.2f);

    scenekit::TextStyle title;
    title.fontSize = 96;
    title.color = {1.0f, 0.84f, 0.36f, 1};
    title.effect = ui::LabelEffect::Outline;
    title.effectColor = {0.25f, 0.12f, 0.0f, 1};
    auto& titleLabel = scenekit::label(screen, "Title", "BACCARAT", {0, 90}, {900, 120}, 2, title);
    placeInPortrait(&titleLabel.gameObject(), {0, 190}, 0.75f);
    scenekit::TextStyle subtitle;
    subtitle.fontSize = 26;
    subtitle.color = {0.95f, 0.93f, 0.85f, 1};
    auto& subtitleLabel = scenekit::label(screen, "Subtitle", "PLAYER  \xC2\xB7  BANKER  \xC2\xB7  TIE", {0, 10},
                                          {700, 40}, 2, subtitle);
    placeInPortrait(&subtitleLabel.gameObject(), {0, 110});

    // The bar: a frame, a fill shown by the slider, and the percentage.
    engine::GameObject* progress = scenekit::object(screen, "LoadingProgress");
    engine::GameObject* bar = scenekit::object(progress, "LoadingBar", {0, -150});
    scenekit::spriteOn(bar, "ui", "bar_frame", {620, 34}, 2, ui::SpriteType::Sliced);
    auto& fill = scenekit::sprite(bar, "Fill", "ui", "bar_fill_gold", {0, 0}, {612, 26}, 3, ui::SpriteType::Filled);
    fill.setFillDirection(ui::FillDirection::Horizontal);
    auto& slider = bar->addComponent<ui::ProgressBar>();
    slider.setForeground(&fill);
    slider.setValue(0);
    scenekit::TextStyle percent;
    percent.fontSize = 24;
    auto& text = scenekit::label(progress, "Percentage", "0%", {0, -196}, {200, 36}, 3, percent);
    scenekit::label(progress, "LoadingText", "Shuffling the shoe...", {0, -108}, {500, 34}, 3, percent);

    // In place of the bar while the saved game cannot be read: a box a phone's width can hold,
    // its text wrapped in lines large enough to read there.
    engine::GameObject* message = scenekit::object(screen, "RecordMessage", {0, -175});
    scenekit::sprite(message, "Frame", "ui", "panel", {0, 0}, {680, 320}, 2, ui::SpriteType::Sliced);
    scenekit::TextStyle warning;
    warning.fontSize = 28;
    warning.color = {1.0f, 0.84f, 0.36f, 1};
    auto& recordTitle = scenekit::label(message, "RecordMessageTitle", "YOUR SAVED GAME CAN'T BE READ RIGHT NOW",
                                        {0, 110}, {640, 44}, 3, warning);
    scenekit::TextStyle detail;
    detail.fontSize = 28;
    detail.color = {0.95f, 0.93f, 0.85f, 1};
    auto& recordDetail = scenekit::label(message, "RecordMessageText",
                    "Another program may be using the game's files, or their folder can't be opened.\n"
                    "Nothing has been lost: the table opens as soon as your credits can be read.",
                    {0, -30}, {640, 220}, 3, detail);
    recordDetail.setLineWidth(640);
    placeInPortrait(message, {0, -230});
    message->setActive(false);

    auto& handler = screen->addComponent<LoadingHandler>();
    handler.slider = &slider;
    handler.percentageText = &text;
    handler.recordMessage = message;
    handler.progress = progress;
    handler.recordTitle = &recordTitle;
    handler.recordDetail = &recordDetail;

    basics.buildAdOverlay();
    basics.buildSaveProblemCover();
}
