#include "scenes/ThemeScene.h"

#include "engine/core/Engine.h"
#include "scenes/GameScene.h"
#include "scenes/SceneKit.h"
#include "scenes/TableLayout.h"
#include "ui/GameBackgroundSwitcher.h"
#include "ui/ScreenOrder.h"

using engine::GameObject;

namespace {

// Far enough past the felt to reach the screen's edge in any window shape the table fits.
constexpr float REACH = 3000;

// Bands of the sky picture along each edge of the felt, each with its glow towards the felt:
// above and below the felt they run wide enough to cover the corners.
GameObject* skyAroundFelt(GameObject* parent, const std::string& name, const std::string& picture) {
    GameObject* root = parent ? parent->createChild(name) : engine::Engine::current().createObject(name);
    const float w = TableLayout::FELT_WIDTH;
    const float h = TableLayout::FELT_HEIGHT;
    struct Band {
        const char* side;
        engine::Vec2 at;
        engine::Vec2 size;
    };
    const Band bands[] = {
        {"above", {0, h * 0.5f + REACH * 0.5f}, {w + 2 * REACH, REACH}},
        {"below", {0, -h * 0.5f - REACH * 0.5f}, {w + 2 * REACH, REACH}},
        {"left", {-w * 0.5f - REACH * 0.5f, 0}, {REACH, h}},
        {"right", {w * 0.5f + REACH * 0.5f, 0}, {REACH, h}},
    };
    for (const Band& band : bands)
        scenekit::sprite(root, band.side, "ui", picture + "_" + band.side, band.at, band.size,
                         ScreenOrder::BACKGROUND_DEPTH);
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
    // On the table, so it follows the felt wherever an arrangement puts the table.
    GameObject* background = scenekit::object(o.table, "Background");
    background->setSiblingIndex(0);
    background->addComponent<GameBackgroundSwitcher>();
}
