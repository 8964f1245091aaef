// Where the felt's markings lie, so that scenes can put stacks, highlights and hands on them.
// Felt pixels have their origin at the top-left corner of the 1280 × 720 felt; world units put
// (0, 0) at the felt's centre with y up, 500 pixels to the unit (the table camera's half-height
// of 0.72 shows the felt's full height, and its width spans x from -1.28 to 1.28). The painted
// spots lie on the table's drop regions for chips (the Player and Banker band reaches both
// edges, the Tie band sits just above it, the pair boxes above the band's ends).
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>

#include "engine/render/DrawList.h"

struct TableFeltLayout {
    static constexpr int WIDTH = 1280;
    static constexpr int HEIGHT = 720;
    static constexpr float PIXELS_PER_UNIT = 500.0f;

    // The Player and Banker band lies between two circles whose centres are above the felt:
    // inside the lower circle and outside the upper one, cut at +/- BAND_HALF_WIDTH from the
    // middle, so it is deeper in the middle than at its ends.
    static constexpr float CENTER_X = 640.0f;
    static constexpr float BAND_LOWER_CY = -1425.0f;
    static constexpr float BAND_LOWER_R = 2021.0f;
    static constexpr float BAND_UPPER_CY = -1693.0f;
    static constexpr float BAND_UPPER_R = 2181.0f;
    static constexpr float BAND_HALF_WIDTH = 624.0f;
    // The Tie band follows the upper circle, just above the main band.
    static constexpr float TIE_LOWER_R = 2151.0f;
    static constexpr float TIE_UPPER_R = 2039.0f;
    static constexpr float TIE_HALF_WIDTH = 240.0f;
    // The natural side bet's circle.
    static constexpr float NATURAL_X = 640.0f;
    static constexpr float NATURAL_Y = 228.0f;
    static constexpr float NATURAL_RADIUS = 48.0f;
    // The pair boxes above the ends of the band.
    static constexpr engine::PixelRect PLAYER_PAIR{24.0f, 222.0f, 300.0f, 126.0f};
    static constexpr engine::PixelRect BANKER_PAIR{956.0f, 222.0f, 300.0f, 126.0f};

    struct Spot {
        const char* highlightSprite;  // in the "table" atlas, sized like `box`
        engine::PixelRect box;                // felt pixels
    };

    // By spot number: Player, Banker, Tie, Player pair, Banker pair, natural side bet.
    static constexpr std::array<Spot, 6> SPOTS = {{
        {"highlight_player", {14.0f, 392.0f, 628.0f, 208.0f}},
        {"highlight_banker", {638.0f, 392.0f, 628.0f, 208.0f}},
        {"highlight_tie", {398.0f, 326.0f, 484.0f, 136.0f}},
        {"highlight_player_pair", {22.0f, 220.0f, 304.0f, 130.0f}},
        {"highlight_banker_pair", {954.0f, 220.0f, 304.0f, 130.0f}},
        {"highlight_natural", {588.0f, 176.0f, 104.0f, 104.0f}},
    }};

    // ---- Where a chip counts for a spot ----
    // A chip dropped (or a stake dragged) on the felt counts for the spot whose
    // drop region holds it; the same boxes are the spots' touch areas, so a tap
    // and a drop always agree. The Player and Banker band is curved, so each of
    // its halves is covered by boxes stepping along it. A box's lower edge is
    // the band's lower edge at the box's outer end, where it lies highest, so
    // the rack and the buttons along the band stay clear of it; the box reaches
    // up the band's depth there and at least MIN_SPOT_TOUCH, a fingertip on a
    // phone held upright (where the felt is drawn smallest), and is pushed down
    // off the Tie's and the pairs' regions above it.
    static constexpr float MIN_SPOT_TOUCH = 150.0f;
    // Where the band's boxes meet, from the felt's left edge to its right one:
    // the first PLAYER_BAND_BOXES are the Player's, the rest the Banker's.
    static constexpr std::array<float, 6> BAND_STEPS = {0.0f, 170.0f, 340.0f, 640.0f, 1090.0f, 1280.0f};
    static constexpr std::size_t PLAYER_BAND_BOXES = 3;
    // The Tie's region, over its painted band up to the natural side bet's
    // circle; a dragged stake counts for the Tie up to TIE_DRAG_TOP.
    static constexpr engine::PixelRect TIE_DROP{390.0f, 285.0f, 500.0f, 175.0f};
    static constexpr float TIE_DRAG_TOP = 260.0f;
    // The pair boxes' regions, over the painted boxes out to the felt's edges.
    static constexpr engine::PixelRect PLAYER_PAIR_DROP{0.0f, 210.0f, 340.0f, 150.0f};
    static constexpr engine::PixelRect BANKER_PAIR_DROP{940.0f, 210.0f, 340.0f, 150.0f};

    struct DropBox {
        int spot;
        engine::PixelRect box;  // felt pixels
    };
    // By spot number, the band's boxes from the left, then the Tie and the
    // pairs: the first box of a spot carries its name.
    static constexpr std::array<DropBox, 8> dropRegions() {
        std::array<DropBox, 8> boxes{};
        std::size_t n = 0;
        // Each half of the band from the middle of the felt outwards.
        for (std::size_t step = PLAYER_BAND_BOXES; step-- > 0;)
            boxes[n++] = {0, bandBox(BAND_STEPS[step], BAND_STEPS[step + 1])};
        for (std::size_t step = PLAYER_BAND_BOXES; step + 1 < BAND_STEPS.size(); ++step)
            boxes[n++] = {1, bandBox(BAND_STEPS[step], BAND_STEPS[step + 1])};
        boxes[n++] = {2, TIE_DROP};
        boxes[n++] = {3, PLAYER_PAIR_DROP};
        boxes[n++] = {4, BANKER_PAIR_DROP};
        return boxes;
    }

    // The box over the band between two felt columns, all on one side of its middle.
    static constexpr engine::PixelRect bandBox(float left, float right) {
        const float outer = (right <= CENTER_X ? left : right) - CENTER_X;
        const float bottom = circleBottom(BAND_LOWER_CY, BAND_LOWER_R, outer);
        const float depth = bottom - circleBottom(BAND_UPPER_CY, BAND_UPPER_R, outer);
        const float height = depth < MIN_SPOT_TOUCH ? MIN_SPOT_TOUCH : depth;
        float top = bottom - height;
        for (const engine::PixelRect& above : {TIE_DROP, PLAYER_PAIR_DROP, BANKER_PAIR_DROP})
            if (right > above.x && left < above.x + above.w && top < above.y + above.h) top = above.y + above.h;
        return {left, top, right - left, height};
    }

    // Outlines where the two hands' cards are laid.
    static constexpr engine::PixelRect PLAYER_CARDS{300.0f, 40.0f, 280.0f, 160.0f};
    static constexpr engine::PixelRect BANKER_CARDS{700.0f, 40.0f, 280.0f, 160.0f};

    // The lowest point of a circle centred above the felt at `dx` from its middle.
    static constexpr float circleBottom(float centreY, float radius, float dx) {
        const float squared = radius * radius - dx * dx;
        float root = radius;  // Newton's steps from above converge to the square root
        for (int i = 0; i < 32; ++i) root = 0.5f * (root + squared / root);
        return centreY + root;
    }

    // The cloth past the felt's edges, for screens that show more than the felt: bands of
    // felt pixels beside it and above and below it (reaching past its corners), painted at a
    // quarter of their pixels as "table" sprites, each out to where the cloth has reached its
    // edge colour; past them it is plain "cloth_edge".
    struct ClothBand {
        const char* sprite;
        engine::PixelRect box;  // felt pixels
    };
    static constexpr float CLOTH_BAND_DEPTH = 256.0f;
    static constexpr int CLOTH_BAND_PIXEL = 4;  // felt pixels to a pixel of a band
    static constexpr std::array<ClothBand, 4> CLOTH_BANDS = {{
        {"cloth_left", {-CLOTH_BAND_DEPTH, 0.0f, CLOTH_BAND_DEPTH, HEIGHT}},
        {"cloth_right", {WIDTH, 0.0f, CLOTH_BAND_DEPTH, HEIGHT}},
        {"cloth_above", {-CLOTH_BAND_DEPTH, -CLOTH_BAND_DEPTH, WIDTH + 2 * CLOTH_BAND_DEPTH, CLOTH_BAND_DEPTH}},
        {"cloth_below", {-CLOTH_BAND_DEPTH, HEIGHT, WIDTH + 2 * CLOTH_BAND_DEPTH, CLOTH_BAND_DEPTH}},
    }};

    static constexpr float worldX(float feltX) { return (feltX - WIDTH * 0.5f) / PIXELS_PER_UNIT; }
    static constexpr float worldY(float feltY) { return (HEIGHT * 0.5f - feltY) / PIXELS_PER_UNIT; }
};
