// Where the felt's markings lie, so that scenes can put stacks, highlights and hands on them.
// Felt pixels have their origin at the top-left corner of the 1280 × 720 felt; world units put
// (0, 0) at the felt's centre with y up, 360 pixels to the unit (a camera half-height of 1
// shows the felt's full height).
#pragma once

#include <array>

#include "engine/render/DrawList.h"

namespace engine {

struct TableFeltLayout {
    static constexpr int WIDTH = 1280;
    static constexpr int HEIGHT = 720;
    static constexpr float PIXELS_PER_UNIT = 360.0f;

    // The Player and Banker band lies between two circles whose centres are above the felt:
    // inside the lower circle and outside the upper one, cut at +/- BAND_HALF_WIDTH from the
    // middle, so it is deeper in the middle than at its ends.
    static constexpr float CENTER_X = 640.0f;
    static constexpr float BAND_LOWER_CY = -473.0f;
    static constexpr float BAND_LOWER_R = 1020.0f;
    static constexpr float BAND_UPPER_CY = -969.0f;
    static constexpr float BAND_UPPER_R = 1408.0f;
    static constexpr float BAND_HALF_WIDTH = 468.0f;
    // The Tie band follows the upper circle, just above the main band.
    static constexpr float TIE_LOWER_R = 1400.0f;
    static constexpr float TIE_UPPER_R = 1290.0f;
    static constexpr float TIE_HALF_WIDTH = 180.0f;
    // The natural side bet's circle.
    static constexpr float NATURAL_X = 640.0f;
    static constexpr float NATURAL_Y = 238.0f;
    static constexpr float NATURAL_RADIUS = 52.0f;
    // The pair boxes above the ends of the band.
    static constexpr PixelRect PLAYER_PAIR{172.0f, 246.0f, 252.0f, 104.0f};
    static constexpr PixelRect BANKER_PAIR{856.0f, 246.0f, 252.0f, 104.0f};

    struct Spot {
        const char* highlightSprite;  // in the "table" atlas, sized like `box`
        PixelRect box;                // felt pixels
    };

    // By spot number: Player, Banker, Tie, Player pair, Banker pair, natural side bet.
    static constexpr std::array<Spot, 6> SPOTS = {{
        {"highlight_player", {170.0f, 355.0f, 470.0f, 196.0f}},
        {"highlight_banker", {640.0f, 355.0f, 470.0f, 196.0f}},
        {"highlight_tie", {458.0f, 304.0f, 364.0f, 131.0f}},
        {"highlight_player_pair", {170.0f, 244.0f, 256.0f, 108.0f}},
        {"highlight_banker_pair", {854.0f, 244.0f, 256.0f, 108.0f}},
        {"highlight_natural", {584.0f, 182.0f, 112.0f, 112.0f}},
    }};

    // Outlines where the two hands' cards are laid.
    static constexpr PixelRect PLAYER_CARDS{300.0f, 40.0f, 280.0f, 160.0f};
    static constexpr PixelRect BANKER_CARDS{700.0f, 40.0f, 280.0f, 160.0f};

    static constexpr float worldX(float feltX) { return (feltX - WIDTH * 0.5f) / PIXELS_PER_UNIT; }
    static constexpr float worldY(float feltY) { return (HEIGHT * 0.5f - feltY) / PIXELS_PER_UNIT; }
};

}  // namespace engine
