#include "scenes/ThemeScene.h"

#include "art/TableFeltLayout.h"
#include "engine/core/Engine.h"
#include "engine/toolkit/Panel.h"

#include <string>
#include "scenes/ClothFit.h"
#include "scenes/GameScene.h"
#include "scenes/SceneKit.h"
#include "scenes/TableLayout.h"
#include "ui/GameBackgroundSwitcher.h"
#include "ui/ScreenOrder.h"
#include "ui/UISavedLayouts.h"
#include "ui/UISavedLayoutsManager.h"

using engine::GameObject;

namespace {

// Far enough past the felt to reach the screen's edge in any window shape the table fits.
constexpr float REACH = 3000;
// The night over the dealer's side of a wide screen: down to the hands' frames, half seen.
constexpr float DEALER_SKY_HEIGHT = 230;
constexpr float DEALER_SKY_ALPHA = 0.6f;
constexpr int DEALER_SKY_BANDS = 4;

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

// The felt's cloth carried on past its edges, so that a screen of another shape than the
// felt's (a phone on its side, a tablet) shows cloth to its edges, not bars of the room.
// Beside the felt in either arrangement: the upright table has the room above and below its
// felt, where the dealer's side and the controls are; above and below it only on the wide table.
// The wide table shows either more width or more height than the felt, never both, so no
// corner is ever seen; nothing lies under the felt, and a screen of the table's own shape
// shows none of it (ClothFit).
GameObject* clothAroundFelt(GameObject* parent) {
    using F = TableFeltLayout;
    GameObject* cloth = parent->createChild("Cloth");
    GameObject* beside = cloth->createChild("Beside");
    GameObject* aboveAndBelow = cloth->createChild("AboveAndBelow");
    auto centre = [](const engine::PixelRect& r) {
        return engine::Vec2{r.x + r.w * 0.5f - F::WIDTH * 0.5f, F::HEIGHT * 0.5f - (r.y + r.h * 0.5f)};
    };
    // The cloth's edge colour lies under each band and on past it, from a little under the
    // felt's edge: so no row of pixels between two pieces is left to the room when their
    // edges fall between pixels, and nothing is drawn twice under the felt.
    constexpr float OVERLAP = 2;
    for (const F::ClothBand& band : F::CLOTH_BANDS) {
        const bool isBeside = band.box.h == F::HEIGHT;
        GameObject* holder = isBeside ? beside : aboveAndBelow;
        scenekit::sprite(holder, band.sprite, "table", band.sprite, centre(band.box), {band.box.w, band.box.h},
                         ScreenOrder::BACKGROUND_DEPTH);
        engine::PixelRect under = band.box;
        if (isBeside) {
            under.w = band.box.w + REACH + OVERLAP;
            under.x = band.box.x < 0 ? band.box.x - REACH : band.box.x - OVERLAP;
        } else {
            under.h = band.box.h + REACH + OVERLAP;
            under.y = band.box.y < 0 ? band.box.y - REACH : band.box.y - OVERLAP;
        }
        scenekit::sprite(holder, std::string(band.sprite) + "_edge", "table", "cloth_edge", centre(under),
                         {under.w, under.h}, ScreenOrder::BACKGROUND_DEPTH - 1);
    }
    auto& fit = cloth->addComponent<ClothFit>();
    fit.beside = beside;
    fit.aboveAndBelow = aboveAndBelow;
    fit.fit();
    return cloth;
}

}  // namespace

void ThemeScene::registerTemplates() {
    engine::Templates& templates = engine::Engine::current().templates();
    // The green room of the table is the camera's own background, round the felt's cloth.
    templates.registerTemplate(GameBackgroundSwitcher::templatePath("Baccarat"), [](GameObject* parent) {
        GameObject* background = parent ? parent->createChild("Background_Baccarat")
                                        : engine::Engine::current().createObject("Background_Baccarat");
        clothAroundFelt(background);
        return background;
    });
    templates.registerTemplate(GameBackgroundSwitcher::templatePath("Midnight"), [](GameObject* parent) {
        GameObject* sky = skyAroundFelt(parent, "Background_Midnight", "backdrop_midnight");
        // A wide screen is all felt: there the night shows through over the dealer's side,
        // above the cloth and below the cards. A tall screen has its sky round the felt.
        // Bands of decreasing depth laid over each other, so the night fades into the cloth.
        GameObject* dealerSky = scenekit::object(sky, "DealerSky");
        dealerSky->addComponent<engine::ui::Panel>();
        for (int band = 0; band < DEALER_SKY_BANDS; ++band) {
            const float height = DEALER_SKY_HEIGHT * static_cast<float>(DEALER_SKY_BANDS - band) / DEALER_SKY_BANDS;
            scenekit::sprite(dealerSky, "Band" + std::to_string(band), "ui", "backdrop_midnight_above",
                             {0, TableLayout::FELT_HEIGHT * 0.5f - height * 0.5f}, {TableLayout::FELT_WIDTH, height},
                             ScreenOrder::DEALER_SKY_DEPTH)
                .setAlpha(DEALER_SKY_ALPHA / DEALER_SKY_BANDS);
        }
        auto& shown = dealerSky->addComponent<UISavedLayoutSetAlpha>();
        shown.alpha = {0.0f, 1.0f};
        shown.Reposition(UISavedLayoutsManager::currentLayoutType());
        return sky;
    });
}

void ThemeScene::build(GameSceneObjects& o) {
    // On the table, so it follows the felt wherever an arrangement puts the table.
    GameObject* background = scenekit::object(o.table, "Background");
    background->setSiblingIndex(0);
    background->addComponent<GameBackgroundSwitcher>();
}
