/*
 * Composes one fixed picture of a running game into the caller's draw list, taking sprites by name
 * from the "table", "cards", "chips" and "ui" atlases. Nothing is read from a live game: cards,
 * amounts and results are literals, and places are literals or come from TableFeltLayout. The
 * helpers keep no state and only append to the list they are given, so the order of calls is the
 * layering: felt first, then hands, stakes, the bottom bar, the counters and the history panel.
 * Each clip is popped as soon as its own sprites are in.
 */
#include "art/SampleTableFrame.h"

#include <array>
#include <string>

#include "art/ProceduralArt.h"
#include "art/TableFeltLayout.h"

using namespace engine;

namespace {

constexpr Rgba WHITE{255, 255, 255, 255};
constexpr Rgba GOLD{240, 208, 120, 255};
constexpr Rgba SHADOW{0, 0, 0, 200};

void card(DrawList& list, int index, float x, float y) {
    // Goes in before the card so that only its rim shows: 4 pixels at each side, 2 above and 10
    // below the 100 × 140 face.
    list.sprite("cards", "card_shadow", PixelRect{x - 4, y - 2, 108, 152}, Rgba{255, 255, 255, 160});
    list.sprite("cards", ProceduralArt::cardSpriteName(index), PixelRect{x, y, 100, 140});
}

// A stack of chips from the bottom up, each one a few pixels above the last, and its amount.
void stack(DrawList& list, float cx, float baseY, const std::vector<int>& colours, const std::string& amount) {
    // Screen y grows downwards, so taking 6 off per chip raises the pile: with baseY 486, five
    // chips have their tops at 464, 458, 452, 446 and 440. Without colours only the counter is
    // drawn.
    float y = baseY;
    for (int colour : colours) {
        list.sprite("chips", ProceduralArt::chipSpriteName(colour), PixelRect{cx - 28, y - 22, 56, 45});
        y -= 6;
    }
    // Hangs from baseY and not from the moving y, so the amount stays in place however high the
    // pile grows. The lowest chip ends at baseY + 23, three pixels above it.
    list.sprite(SpriteCommand{"ui", "counter_frame", PixelRect{cx - 44, baseY + 26, 88, 26}, WHITE, 0, true, false});
    list.text(amount, PixelRect{cx - 44, baseY + 26, 88, 26}, 16, WHITE);
}

void button(DrawList& list, const char* sprite, const char* label, PixelRect box) {
    list.sprite(SpriteCommand{"ui", sprite, box, WHITE, 0, true, false});
    list.text(TextCommand{label, box, 24, FontFace::Bold, TextAlign::Center, WHITE, TextEffect::Shadow, SHADOW});
}

void historyPanel(DrawList& list) {
    const PixelRect panel{996, 96, 272, 220};
    list.sprite(SpriteCommand{"ui", "panel", panel, WHITE, 0, true, false});
    const float cell = 21.0f;
    const PixelRect bead{1008, 108, cell * 6, cell * 6};
    const PixelRect road{1008 + cell * 6 + 6, 108, cell * 6, cell * 6};
    list.fill(bead, Rgba{250, 248, 240, 255});
    list.fill(road, Rgba{250, 248, 240, 255});
    // Runs to 6 inclusive because six cells need seven lines; the last one closes the far side.
    for (int i = 0; i <= 6; ++i) {
        for (const PixelRect& r : {bead, road}) {
            list.fill(PixelRect{r.x + i * cell, r.y, 1, r.h}, Rgba{190, 190, 190, 255});
            list.fill(PixelRect{r.x, r.y + i * cell, r.w, 1}, Rgba{190, 190, 190, 255});
        }
    }
    // Bead plate: results in columns of six, oldest first; the road is clipped to its grid.
    const std::array<int, 17> results = {2, 2, 0, 1, 2, 0, 0, 2, 2, 2, 0, 2, 1, 0, 0, 2, 0};
    // Integer division picks the column and the remainder the row: result 8 goes to column 1, row
    // 2, at x 1031 and y 152. Each result indexes BEADS directly, so it must be 0, 1 or 2.
    for (std::size_t i = 0; i < results.size(); ++i) {
        static constexpr std::array<const char*, 3> BEADS = {"blue_dot", "green_dot", "red_dot"};
        float x = bead.x + (i / 6) * cell + 2;
        float y = bead.y + (i % 6) * cell + 2;
        // Drawn before its bead and filling the whole cell, so it shows as a surround behind the
        // smaller dot.
        if (i == 4) list.sprite("ui", "natural_icon", PixelRect{x - 2, y - 2, cell, cell}, Rgba{175, 135, 0, 255});
        list.sprite("ui", BEADS[results[i]], PixelRect{x, y, cell - 4, cell - 4});
    }
    list.pushClip(road);
    // Column, row and result of each mark, worked out by hand from the first twelve bead results:
    // the 1s are skipped and a change of result opens a new column, so 2, 2, 0, 1, 2 becomes
    // (0,0), (0,1), (1,0), (2,0). Editing the results does not move these marks. Column 6 starts
    // at x 1268, past the clip's edge at 1266, so its mark is cut away.
    const std::array<std::array<int, 3>, 11> marks = {{{0, 0, 2}, {0, 1, 2}, {1, 0, 0}, {2, 0, 2}, {3, 0, 0},
                                                       {3, 1, 0}, {4, 0, 2}, {4, 1, 2}, {4, 2, 2}, {5, 0, 0},
                                                       {6, 0, 2}}};
    for (const auto& m : marks) {
        float x = road.x + m[0] * cell + 2;
        float y = road.y + m[1] * cell + 2;
        list.sprite("ui", m[2] == 2 ? "red_circle" : "blue_circle", PixelRect{x, y, cell - 4, cell - 4});
    }
    list.sprite("ui", "green_slash", PixelRect{road.x + 2, road.y + 2, cell - 4, cell - 4});
    list.sprite("ui", "blue_dot_small", PixelRect{road.x + 3 * cell + 12, road.y + cell + 12, 7, 7});
    // Must come before the strip, which starts at y 244, below the clip's end at 234, and would
    // otherwise be hidden.
    list.popClip();
    // Derived roads in a strip under the grids.
    const PixelRect strip{1008, 244, 248, 58};
    list.fill(strip, Rgba{250, 248, 240, 255});
    // The colours follow remainders of i, not the results above. The eleventh picture ends at x
    // 1132, just short of the text at 1136.
    for (int i = 0; i < 11; ++i) {
        float x = strip.x + 4 + i * 11.0f;
        list.sprite("ui", i % 3 == 0 ? "blue_circle2" : "red_circle2", PixelRect{x, strip.y + 4, 10, 10});
        list.sprite("ui", i % 2 == 0 ? "red_dot_small" : "blue_dot_small", PixelRect{x, strip.y + 24, 9, 9});
        list.sprite("ui", i % 4 == 1 ? "blue_slash" : "red_slash", PixelRect{x, strip.y + 42, 10, 10});
    }
    const Rgba ink{40, 40, 40, 255};
    list.text("B 8   P 6", PixelRect{strip.x + 128, strip.y + 4, 116, 24}, 14, ink);
    list.text("T 2   N 1", PixelRect{strip.x + 128, strip.y + 30, 116, 24}, 14, ink);
}

}  // namespace

void SampleTableFrame::build(DrawList& list) {
    // Drops whatever the list held, so one list can be filled again and again.
    list.clear();
    list.setClearColor(Rgba{0, 0, 0, 255});
    // Drawn at one frame pixel to a felt pixel, which is why TableFeltLayout's boxes are used
    // below without conversion.
    list.sprite("table", "felt", PixelRect{0, 0, 1280, 720});
    // The hands' places, outlined and named, as the landscape table lays them on the felt.
    for (int hand = 0; hand < 2; ++hand) {
        const PixelRect& r = hand == 0 ? TableFeltLayout::PLAYER_CARDS : TableFeltLayout::BANKER_CARDS;
        list.sprite("table", "hand_outline", PixelRect{r.x - 2, r.y - 2, r.w + 4, r.h + 4});
        list.text(TextCommand{hand == 0 ? "PLAYER" : "BANKER", PixelRect{r.x + r.w / 2 - 130, r.y + r.h + 4, 260, 24}, 18,
                              FontFace::Bold, TextAlign::Center,
                              hand == 0 ? Rgba{64, 140, 255, 217} : Rgba{236, 64, 56, 217}, TextEffect::None, Rgba{}});
    }
    // What the natural side bet pays, as the table captions it under the felt's word.
    list.text(TextCommand{"PAYS 1.75 TO 1",
                          PixelRect{TableFeltLayout::NATURAL_X - 45, TableFeltLayout::NATURAL_Y + 6, 90, 16}, 11,
                          FontFace::Bold, TextAlign::Center, Rgba{247, 240, 219, 217}, TextEffect::None, Rgba{}});

    // The round so far: Player 5 + 3 = 8 against Banker K + 6 + 2 = 8 ... the Banker's third card.
    card(list, 4, 330, 50);          // 5 of diamonds
    // A card index is 13 times the suit plus the rank, counted from the ace at 0, so 13 + 2 is a
    // 3. Cards step by 60 pixels, each covering the right 40 of the one before.
    card(list, 13 + 2, 390, 50);     // 3 of clubs
    card(list, 39 + 12, 720, 50);    // K of spades
    card(list, 26 + 5, 780, 50);     // 6 of hearts
    card(list, 26 + 11, 840, 50);    // Q of hearts
    list.sprite(SpriteCommand{"ui", "badge_green", PixelRect{405, 8, 110, 36}, WHITE, 0, true, false});
    list.text(TextCommand{"WIN  8", PixelRect{405, 8, 110, 36}, 22, FontFace::Bold, TextAlign::Center, WHITE,
                          TextEffect::Shadow, SHADOW});
    list.sprite(SpriteCommand{"ui", "badge_red", PixelRect{795, 8, 110, 36}, WHITE, 0, true, false});
    list.text(TextCommand{"LOSE  6", PixelRect{795, 8, 110, 36}, 22, FontFace::Bold, TextAlign::Center, WHITE,
                          TextEffect::Shadow, SHADOW});

    // The winning spot lit, and the stakes.
    const auto& player = TableFeltLayout::SPOTS[0];
    // Placed after the felt and before the stacks, so the tint colours the cloth and not the
    // chips.
    list.sprite("table", player.highlightSprite, player.box, Rgba{255, 236, 140, 120});
    // The amount is plain text that stack() does not check against the colours. Going by the
    // single chips below (1 is 500, 2 is 1,000, 0 is 100), the 6,700 leaves 5,000 for colour 3.
    stack(list, 470, 486, {3, 2, 1, 0, 0}, "6,700");
    stack(list, 700, 380, {1}, "500");
    stack(list, 380, 300, {2}, "1,000");
    stack(list, 708, 262, {0}, "100");
    list.text(TextCommand{"+6,700", PixelRect{370, 392, 200, 40}, 34, FontFace::Bold, TextAlign::Center, GOLD,
                          TextEffect::Outline, Rgba{60, 30, 0, 255}});

    // The player's bar along the bottom.
    list.fill(PixelRect{0, 612, 1280, 108}, Rgba{0, 0, 0, 110});
    list.fill(PixelRect{0, 612, 1280, 2}, Rgba{240, 208, 120, 160});
    list.sprite("ui", "arrow_left", PixelRect{300, 640, 40, 40});
    for (int k = 0; k < 4; ++k) {
        float x = 350 + k * 90.0f;
        // Chip 1 stands for the selected one: the glow goes in under it, 14 pixels wider at each
        // side, while the other chips are dimmed to 200.
        if (k == 1) list.sprite("ui", "glow", PixelRect{x - 14, 614, 104, 104}, Rgba{255, 230, 120, 200});
        list.sprite("chips", ProceduralArt::chipNumberSpriteName(k), PixelRect{x, 626, 76, 76},
                    k == 1 ? WHITE : Rgba{200, 200, 200, 255});
    }
    list.sprite("ui", "arrow_right", PixelRect{712, 640, 40, 40});
    button(list, "button_red", "CLEAR", PixelRect{790, 636, 140, 60});
    button(list, "button_blue", "x2", PixelRect{940, 636, 110, 60});
    button(list, "button_green", "DEAL", PixelRect{1060, 630, 200, 72});

    // Credits, level and experience in the top-left corner.
    list.sprite(SpriteCommand{"ui", "counter_frame", PixelRect{14, 14, 230, 44}, WHITE, 0, true, false});
    list.sprite("chips", "icon_coin", PixelRect{18, 17, 38, 38});
    list.text(TextCommand{"1,234,500", PixelRect{62, 14, 170, 44}, 26, FontFace::Bold, TextAlign::Left, GOLD,
                          TextEffect::Shadow, SHADOW});
    list.sprite("ui", "icon_star", PixelRect{14, 66, 48, 48});
    list.text(TextCommand{"5", PixelRect{14, 70, 48, 44}, 20, FontFace::Bold, TextAlign::Center, Rgba{90, 50, 0, 255},
                          TextEffect::None, {}});
    list.sprite(SpriteCommand{"ui", "bar_frame", PixelRect{66, 78, 178, 24}, WHITE, 0, true, false});
    // Clips the fill to 24.68% of its 172 pixels, about 42, so the bar is cut off and not
    // squeezed. The caption repeats the figure as text, so change both together.
    list.pushClip(PixelRect{69, 81, 172 * 0.2468f, 18});
    list.sprite(SpriteCommand{"ui", "bar_fill", PixelRect{69, 81, 172, 18}, WHITE, 0, true, false});
    // Without this the caption and everything after it would be cut to the filled part of the bar.
    list.popClip();
    list.text(TextCommand{"24.68%", PixelRect{66, 78, 178, 24}, 15, FontFace::Bold, TextAlign::Center, WHITE,
                          TextEffect::Outline, Rgba{0, 0, 0, 255}});
    list.text(TextCommand{"LEVEL 5", PixelRect{66, 104, 178, 18}, 13, FontFace::Regular, TextAlign::Left,
                          Rgba{230, 230, 230, 255}, TextEffect::None, {}});

    historyPanel(list);
    button(list, "button_gold", "BONUS", PixelRect{1110, 14, 150, 54});
}

