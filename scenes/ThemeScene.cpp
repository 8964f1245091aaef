#include "scenes/ThemeScene.h"

#include "engine/core/Engine.h"
#include "scenes/GameScene.h"
#include "scenes/SceneKit.h"
#include "scenes/TableLayout.h"
#include "ui/GameBackgroundSwitcher.h"

namespace ui = engine::ui;
using engine::GameObject;

namespace {

// Far enough past the felt to reach the screen's edge in any window shape the table fits.
constexpr float REACH = 3000;

// The picture's bottom edge (its colour nearest the felt) laid along each edge of the felt: above
// and below it the bands run wide enough to cover the corners.
GameObject* skyAroundFelt(GameObject* parent, const std::string& name, const std::string& picture) {
    GameObject* root = parent ? parent->createChild(name) : engine::Engine::current().createObject(name);
    const float w = TableLayout::FELT_WIDTH;
    const float h = TableLayout::FELT_HEIGHT;
    struct Band {
        const char* name;
        engine::Vec2 at;
        engine::Vec2 size;
        float degrees;
    };
    const Band bands[] = {
        {"Above", {0, h * 0.5f + REACH * 0.5f}, {w + 2 * REACH, REACH}, 0},
        {"Below", {0, -h * 0.5f - REACH * 0.5f}, {w + 2 * REACH, REACH}, 180},
        {"Left", {-w * 0.5f - REACH * 0.5f, 0}, {h, REACH}, 90},
        {"Right", {w * 0.5f + REACH * 0.5f, 0}, {h, REACH}, -90},
    };
    for (const Band& band : bands) {
        auto& sky = scenekit::sprite(root, band.name, "ui", picture, band.at, band.size, ThemeScene::BACKGROUND_DEPTH);
        sky.transform().setLocalRotation(band.degrees);
    }
    return root;
}

}  // namespace

void ThemeScene::registerTemplates() {
    engine::Templates& templates = engine::Engine::current().templates();
    // The green room of the table is the camera's own background: nothing to add.
    templates.registerTemplate(GameBackgroundSwitcher::templatePath("Baccarat"), [](GameObject* parent) {
        return parent ? parent->createChild("Background_Baccarat")
                      : engine::Engine::current().createObject("Background_Baccarat");
    });
    templates.registerTemplate(GameBackgroundSwitcher::templatePath("Midnight"), [](GameObject* parent) {
        return skyAroundFelt(parent, "Background_Midnight", "backdrop_midnight");
    });
}

void ThemeScene::build(GameSceneObjects& o) {
    GameObject* background = scenekit::object(o.uiRoot, "Background");
    background->setSiblingIndex(0);
    background->addComponent<GameBackgroundSwitcher>();
}
