#include "scenes/LoadingScene.h"

#include "ads/AdManager.h"
#include "store/IAPManager.h"
#include "app/LoadingHandler.h"
#include "engine/toolkit/LocalizedSprite.h"
#include "engine/toolkit/Slider.h"
#include "scenes/SceneBasics.h"
#include "scenes/SceneKit.h"

namespace ui = engine::ui;

void LoadingScene::build(engine::Scene& scene) {
    SceneBasics basics = SceneBasics::build(scene, "LoadingCamera");
    // The ad manager lives from the first scene on.
    scene.createObject("AdManager")->addComponent<AdManager>();
    // So is the purchase listener: a purchase charged before a stop is granted at the next start.
    scene.createObject("IAPManager")->addComponent<IAPManager>();

    engine::GameObject* screen = scenekit::object(basics.uiRoot, "LoadingScreen");
    auto& felt = scenekit::sprite(screen, "Felt", "table", "felt", {0, 0}, {1280, 720}, 0);
    felt.setColor({0.55f, 0.55f, 0.55f, 1});
    felt.gameObject().addComponent<ui::LocalizedSprite>();

    scenekit::TextStyle title;
    title.fontSize = 96;
    title.color = {1.0f, 0.84f, 0.36f, 1};
    title.effect = ui::LabelEffect::Outline;
    title.effectColor = {0.25f, 0.12f, 0.0f, 1};
    scenekit::label(screen, "Title", "BACCARAT", {0, 90}, {900, 120}, 2, title);
    scenekit::TextStyle subtitle;
    subtitle.fontSize = 26;
    subtitle.color = {0.95f, 0.93f, 0.85f, 1};
    scenekit::label(screen, "Subtitle", "PLAYER  \xC2\xB7  BANKER  \xC2\xB7  TIE", {0, 10}, {700, 40}, 2, subtitle);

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

    // In place of the bar while the saved game cannot be read.
    engine::GameObject* message = scenekit::object(screen, "RecordMessage", {0, -150});
    scenekit::sprite(message, "Frame", "ui", "panel", {0, 0}, {900, 170}, 2, ui::SpriteType::Sliced);
    scenekit::TextStyle warning;
    warning.fontSize = 28;
    warning.color = {1.0f, 0.84f, 0.36f, 1};
    auto& recordTitle = scenekit::label(message, "RecordMessageTitle", "YOUR SAVED GAME CAN'T BE READ RIGHT NOW",
                                        {0, 45}, {860, 40}, 3, warning);
    scenekit::TextStyle detail;
    detail.fontSize = 21;
    detail.color = {0.95f, 0.93f, 0.85f, 1};
    auto& recordDetail = scenekit::label(message, "RecordMessageText",
                    "Another program may be using the game's files, or their folder can't be opened.\n"
                    "Nothing has been lost: the table opens as soon as your credits can be read.",
                    {0, -25}, {860, 70}, 3, detail);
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
