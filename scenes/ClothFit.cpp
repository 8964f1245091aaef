#include "scenes/ClothFit.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "scenes/PortraitTable.h"
#include "scenes/TableLayout.h"
#include "ui/UISavedLayoutsManager.h"

namespace {

// A screen within a pixel of the table's shape shows nothing past the felt.
constexpr float SAME_SHAPE = 1.001f;

// Width over height of what the table fits to the screen: the felt, or the upright table.
float tableShape(bool portrait) {
    return portrait ? PortraitTable::LOGICAL_WIDTH / PortraitTable::LOGICAL_HEIGHT
                    : TableLayout::FELT_WIDTH / TableLayout::FELT_HEIGHT;
}

float screenShape(int screenWidth, int screenHeight) {
    return screenHeight > 0 ? static_cast<float>(screenWidth) / static_cast<float>(screenHeight) : 0;
}

}  // namespace

bool ClothFit::showsBeside(int screenWidth, int screenHeight, bool portrait, bool sideways) {
    // The sideways table is wider than the felt: its columns beside it always show.
    return sideways || screenShape(screenWidth, screenHeight) > tableShape(portrait) * SAME_SHAPE;
}

bool ClothFit::showsAboveAndBelow(int screenWidth, int screenHeight, bool portrait, bool sideways) {
    const float fitted = sideways ? TableLayout::SIDEWAYS_WIDTH / TableLayout::FELT_HEIGHT : tableShape(portrait);
    return !portrait && screenShape(screenWidth, screenHeight) * SAME_SHAPE < fitted;
}

void ClothFit::fit() {
    const engine::Screen& screen = engine().screen();
    const UISavedLayoutType layout = UISavedLayoutsManager::currentLayoutType();
    const bool portrait = layout == UISavedLayoutType::Portrait;
    const bool sideways = layout == UISavedLayoutType::Sideways;
    if (engine::GameObject* b = beside.get())
        b->setActive(showsBeside(screen.width(), screen.height(), portrait, sideways));
    if (engine::GameObject* a = aboveAndBelow.get())
        a->setActive(showsAboveAndBelow(screen.width(), screen.height(), portrait, sideways));
}

void ClothFit::onEnable() {
    fit();
    engine::WeakRef<ClothFit> self(this);
    screenChanges_.subscribe(
        engine(), [self] {
            if (ClothFit* cloth = self.get()) cloth->fit();
        },
        true);
}

void ClothFit::onDisable() { screenChanges_.unsubscribe(engine()); }
