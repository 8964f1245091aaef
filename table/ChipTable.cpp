/*
 * Shows a sliding window over the chip values: shift moves currLeftMostIndx within its limit, and
 * refreshPictures redraws each position through chipAt. At offset 2 on a rack of three, the
 * positions show values 4, 5 and 6. select only recolours the chips and moves the highlight, so
 * the window stays where it is.
 */
#include "table/ChipTable.h"

#include <algorithm>

#include "engine/toolkit/Sprite.h"

std::int32_t ChipTable::maxLeftMostIndx() const {
    const auto positions = static_cast<std::int32_t>(chipSprites.size());
    if (positions == 0) return 2;
    // A rack with more places than values would give a negative offset, which the clamp turns into
    // 0.
    return std::clamp((static_cast<std::int32_t>(chipSpriteNames.size()) - positions) / 2, 0, 2);
}

void ChipTable::shift(int step) {
    currLeftMostIndx = std::clamp(currLeftMostIndx + step, 0, maxLeftMostIndx());
    refreshPictures();
}

void ChipTable::refreshPictures() {
    for (std::size_t i = 0; i < chipSprites.size(); ++i) {
        const int chip = chipAt(static_cast<int>(i));
        if (engine::ui::Sprite* sprite = chipSprites[i].get(); sprite && chip < static_cast<int>(chipSpriteNumNames.size()))
            sprite->setSpriteName(std::string(chipSpriteNumNames[chip]));
    }
}

void ChipTable::select(int position) {
    // A position outside the rack dims every chip and leaves the highlight where it was.
    for (std::size_t i = 0; i < chipSprites.size(); ++i) {
        engine::ui::Sprite* sprite = chipSprites[i].get();
        if (!sprite) continue;
        const float v = static_cast<int>(i) == position ? 1.f : UNSELECTED_BRIGHTNESS;
        engine::Color c = sprite->color();
        sprite->setColor({v, v, v, c.a});
        if (static_cast<int>(i) == position) {
            if (engine::GameObject* highlight = chipHighlight.get()) {
                engine::Vec3 at = sprite->transform().position();
                // The last position's highlight sits on the chip; the others just above it.
                // The raise is in the rack's own units; the position set is in world units.
                if (position < 3) at.y += HIGHLIGHT_RAISE * sprite->transform().lossyScale().y;
                highlight->transform().setPosition(at);
            }
        }
    }
}
