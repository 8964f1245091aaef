// The chip rack under the table: a window of chip pictures over the seven
// chip values, moved two values at a time by its arrows, and the highlight on
// the chosen position. The table decides what a press means; the rack shows it.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"

namespace engine::ui {
class Sprite;
}

class ChipTable : public engine::Component {
public:
    // The dragged chip's picture and the rack's numbered picture of each chip value.
    static constexpr std::array<std::string_view, 7> chipSpriteNames = {
        "chipGreen", "chipRed", "chipBlue", "chipBlack", "chipWhite", "chipYellow", "chipPurple"};
    static constexpr std::array<std::string_view, 7> chipSpriteNumNames = {
        "chip_green_num", "chip_red_num",    "chip_blue_num", "chip_black_num",
        "chip_white_num", "chip_yellow_num", "chip_purple_num"};
    // Brightness of the rack chips that are not chosen.
    static constexpr float UNSELECTED_BRIGHTNESS = 0.78431374f;
    // The highlight sits this far above the chips of the first three positions.
    static constexpr float HIGHLIGHT_RAISE = 4;

    std::vector<engine::WeakRef<engine::ui::Sprite>> chipSprites;
    engine::WeakRef<engine::GameObject> leftArrow;
    engine::WeakRef<engine::GameObject> rightArrow;
    engine::WeakRef<engine::GameObject> chipHighlight;
    std::int32_t currLeftMostIndx = 0;

    // The chip value shown at a rack position.
    int chipAt(int position) const { return 2 * currLeftMostIndx + position; }
    // The largest window offset at which every position still shows a chip
    // (2 for a rack of three, 1 for a rack of four).
    std::int32_t maxLeftMostIndx() const;
    // Moves the window one step (clamped) and shows the pictures under it.
    void shift(int step);
    // Shows each position's numbered picture.
    void refreshPictures();
    // Moves the highlight onto a position and dims the other chips.
    void select(int position);
};
