#include "art/ProceduralArt.h"

#include "art/AvatarArt.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string_view>
#include <unordered_map>

#include "base/Utf8.h"
#include "engine/core/Resources.h"
#include "engine/render/ArtCanvas.h"
#include "engine/toolkit/LocalizationTable.h"
#include "art/TableFeltLayout.h"

using namespace engine;

namespace {

// Angles here are taken with y pointing down, so PI / 2 points to the bottom of a picture and -PI
// / 2 to its top.
constexpr float PI = 3.14159265f;

// Indexed by rank: 0 is the ace, 9 the ten, 10 to 12 the court cards. The labels are both painted
// on the cards and built into the sprite names, so changing one renames four sprites.
constexpr std::array<const char*, 13> RANK_LABELS = {"A", "2", "3", "4", "5", "6", "7",
                                                     "8", "9", "10", "J", "Q", "K"};
// The order defines the suit numbers used throughout: isRed and suitShape rely on 0 diamond, 1
// club, 2 heart, 3 spade. The words are also parts of sprite names.
constexpr std::array<const char*, 4> SUIT_NAMES = {"diamond", "club", "heart", "spade"};
// The chip tables run in parallel: one colour index, 0 to 6, picks the name here, the lower-case
// name, the printed value and the entry of CHIP_STYLES. A new colour needs an entry in all four,
// and the range checks in the chip name functions must grow with them.
constexpr std::array<const char*, 7> CHIP_NAMES = {"Green", "Red", "Blue", "Black", "White", "Yellow", "Purple"};
constexpr std::array<const char*, 7> CHIP_LOWER = {"green", "red", "blue", "black", "white", "yellow", "purple"};
// Plain ASCII labels; chipTop chooses its letter size from their length in bytes.
constexpr std::array<const char*, 7> CHIP_VALUES = {"100", "500", "1K", "5K", "10K", "25K", "50K"};

const ColorF GOLD = ColorF::rgb(232, 200, 118);
const ColorF CREAM = ColorF::rgb(246, 236, 208);
const ColorF CARD_RED = ColorF::rgb(200, 22, 32);
const ColorF CARD_BLACK = ColorF::rgb(24, 24, 30);
const ColorF PLAYER_BLUE = ColorF::rgb(64, 140, 255);
const ColorF BANKER_RED = ColorF::rgb(236, 64, 56);
const ColorF TIE_GREEN = ColorF::rgb(120, 230, 120);

// What chipTop needs to paint one chip. The body colour is scaled lighter and darker for the
// shading, so it should be given as the chip's middle tone.
struct ChipStyle {
    ColorF body;
    ColorF insert;  // the edge spots and the inner ring
    ColorF text;
};

// Chip colours by `E_CHIP_COLOR` order; the white and yellow chips carry dark inserts and text.
const std::array<ChipStyle, 7> CHIP_STYLES = {{
    {ColorF::rgb(28, 150, 70), ColorF::rgb(250, 250, 244), ColorF::rgb(255, 255, 255)},
    {ColorF::rgb(206, 34, 40), ColorF::rgb(250, 250, 244), ColorF::rgb(255, 255, 255)},
    {ColorF::rgb(30, 86, 200), ColorF::rgb(250, 250, 244), ColorF::rgb(255, 255, 255)},
    {ColorF::rgb(34, 34, 40), ColorF::rgb(236, 200, 96), ColorF::rgb(255, 236, 170)},
    {ColorF::rgb(236, 236, 230), ColorF::rgb(40, 110, 210), ColorF::rgb(30, 60, 130)},
    {ColorF::rgb(246, 196, 30), ColorF::rgb(150, 40, 30), ColorF::rgb(110, 40, 10)},
    {ColorF::rgb(118, 46, 170), ColorF::rgb(250, 226, 120), ColorF::rgb(255, 240, 190)},
}};

// Follows the suit order of SUIT_NAMES: 0 is the diamond and 2 the heart.
bool isRed(int suit) { return suit == 0 || suit == 2; }

// Repeatable noise from 0 to 1, both included: the same pixel gives the same value each time, so a
// picture painted again keeps its speckle. The arithmetic is unsigned because it is meant to wrap,
// which would be undefined for signed integers.
float hash01(int x, int y) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
    // A multiplication carries bits only upwards, so the shifts bring the high bits down into the
    // low sixteen that are kept.
    h = (h ^ (h >> 13)) * 1274126177u;
    return ((h ^ (h >> 16)) & 0xFFFFu) / 65535.0f;
}

// Text helpers: centred at a point, optionally turned.
void drawText(ArtCanvas& canvas, TextRasterizer& fonts, std::string_view text, FontFace face, int size, float cx,
              float cy, ColorF color, float radians = 0.0f) {
    // The mask's own size, not a measured width, is used for centring, so the text is centred as
    // it was rasterised.
    AlphaMask mask = fonts.renderMask(text, face, size);
    // A mask without width has nothing to draw.
    if (mask.width == 0) return;
    // Unturned text is set on whole pixels: a mask 21 wide centred at 14 would start at 3.5 and is
    // put at 4, as lround rounds halves away from zero. The exact comparison works because the
    // default argument is exactly zero.
    if (radians == 0.0f) {
        canvas.drawMask(mask, static_cast<int>(std::lround(cx - mask.width * 0.5f)),
                        static_cast<int>(std::lround(cy - mask.height * 0.5f)), color);
    } else {
        // The turned path takes the centre itself, not the top left corner, and keeps its fraction
        // of a pixel.
        canvas.drawMaskTransformed(mask, cx, cy, radians, 1.0f, color);
    }
}

// Text whose baseline follows a circle below its centre (cx, cy): letters stand with their
// tops towards the centre, centred on the angle `middle` (radians, y down).
void drawArcText(ArtCanvas& canvas, TextRasterizer& fonts, std::string_view text, FontFace face, int size,
                 float cx, float cy, float radius, float middle, ColorF color, float spacing = 1.0f) {
    // Two passes: the first renders the letters and adds up their advances, as the start angle
    // depends on the whole length; the second places them. The two vectors share one index.
    std::vector<AlphaMask> letters;
    std::vector<float> advances;
    float total = 0;
    // One character at a time (not one byte: the felt speaks languages beyond ASCII).
    for (char32_t ch : base::decodeUtf8(text)) {
        const std::string one = base::encodeUtf8(ch);
        letters.push_back(fonts.renderMask(one, face, size));
        // The advance comes from measure and not from the mask, so a character with an empty mask
        // still moves the text on. The spacing belongs to the letter's own slot, half of it
        // falling on either side.
        float advance = static_cast<float>(fonts.measure(one, face, size).first) + spacing;
        advances.push_back(advance);
        total += advance;
    }
    // Reading left to right runs towards smaller angles on a circle below its centre.
    float angle = middle + (total * 0.5f) / radius;
    // The angle starts at the left end of the text. A text 200 pixels long on a radius of 2214
    // starts 100 / 2214, about 0.045 radians, beyond the middle angle and ends as far before it.
    for (std::size_t i = 0; i < letters.size(); ++i) {
        float half = advances[i] * 0.5f / radius;
        // Half the slot is taken before the letter and half after it, so each letter stands in the
        // middle of its slot even when neighbours differ in width.
        angle -= half;
        if (letters[i].width > 0) {
            float x = cx + std::cos(angle) * radius;
            float y = cy + std::sin(angle) * radius;
            // At the lowest point of the circle the angle is PI / 2, so the turn is zero and the
            // letter stands upright; to either side it leans with the curve.
            canvas.drawMaskTransformed(letters[i], x, y, angle - PI * 0.5f, 1.0f, color);
        }
        angle -= half;
    }
}

// Suit shapes in a unit box ([-1, 1] both ways, y down); distances in units.
float suitShape(int suit, float u, float v) {
    // The case numbers follow SUIT_NAMES, and a number outside 0 to 3 draws a club. Apart from the
    // diamond, a suit is the union of simple parts, taken with min.
    switch (suit) {
        case 0: {  // diamond, with slightly drawn-in sides
            // The edge runs where |u| / 0.78 + |v| equals 1, which puts the points at v = -1 and 1
            // and at u = -0.78 and 0.78.
            float d = (std::abs(u) / 0.78f + std::abs(v)) - 1.0f;
            // Across an edge the sum grows by about 1.63 a unit, the root of 1 / 0.78 squared plus
            // 1. The factor 0.6 brings it back to nearly a true distance, so the edge is about as
            // soft as those of the other suits.
            return d * 0.6f;
        }
        case 2: {  // heart
            // Two round lobes and a triangle pointing down. The triangle's top side at -0.22 runs
            // through the lobes, so no seam shows where the parts meet.
            float a = sdf::circle(u, v, -0.46f, -0.38f, 0.50f);
            float b = sdf::circle(u, v, 0.46f, -0.38f, 0.50f);
            const PointF tip[] = {{-0.93f, -0.22f}, {0.93f, -0.22f}, {0.0f, 0.96f}};
            float c = sdf::polygon(u, v, tip, 3);
            return std::min({a, b, c});
        }
        case 3: {  // spade
            // The heart's scheme upside down: lobes below, a triangle pointing up, and a stem that
            // widens from 0.07 to 0.32 either side of the middle.
            float a = sdf::circle(u, v, -0.44f, 0.18f, 0.44f);
            float b = sdf::circle(u, v, 0.44f, 0.18f, 0.44f);
            const PointF top[] = {{-0.86f, 0.05f}, {0.86f, 0.05f}, {0.0f, -0.98f}};
            float c = sdf::polygon(u, v, top, 3);
            const PointF stem[] = {{-0.07f, 0.3f}, {0.07f, 0.3f}, {0.32f, 0.97f}, {-0.32f, 0.97f}};
            float s = sdf::polygon(u, v, stem, 4);
            return std::min({a, b, c, s});
        }
        default: {  // club
            // Three leaves would leave a hole in the middle: the upper one reaches down only to v
            // = -0.13. The small circle at the centre closes it and ties the stem to the leaves.
            float a = sdf::circle(u, v, 0.0f, -0.50f, 0.37f);
            float b = sdf::circle(u, v, -0.47f, 0.12f, 0.37f);
            float c = sdf::circle(u, v, 0.47f, 0.12f, 0.37f);
            float m = sdf::circle(u, v, 0.0f, 0.0f, 0.26f);
            const PointF stem[] = {{-0.07f, 0.1f}, {0.07f, 0.1f}, {0.32f, 0.97f}, {-0.32f, 0.97f}};
            float s = sdf::polygon(u, v, stem, 4);
            return std::min({a, b, c, m, s});
        }
    }
}

// A suit symbol centred on (cx, cy), `size` pixels tall, upside down when `flipped`.
void drawSuit(ArtCanvas& canvas, int suit, float cx, float cy, float size, ColorF color, bool flipped = false) {
    // Half the size maps the box onto the units of suitShape, which stay within -1 and 1.
    float half = size * 0.5f;
    canvas.fill(cx - half, cy - half, cx + half, cy + half, [=](float x, float y) {
        float u = (x - cx) / half;
        float v = (y - cy) / half;
        // Mirroring top to bottom is enough for a half turn, because the suits are symmetrical
        // from left to right.
        if (flipped) v = -v;
        // Multiplying by half turns the distance from units back into pixels. Without it the
        // softness of the edge would change with the size of the symbol.
        return suitShape(suit, u, v) * half;
    }, color);
}

// The symbol is two pixels smaller than its canvas, which leaves a pixel of margin for the soft
// edge: at size 64 it spans 1 to 63.
ArtCanvas suitPicture(int suit, int size) {
    ArtCanvas c(size, size);
    drawSuit(c, suit, size * 0.5f, size * 0.5f, size - 2.0f, isRed(suit) ? CARD_RED : CARD_BLACK);
    return c;
}

// ---- Cards --------------------------------------------------------------------------------

constexpr float CW = ProceduralArt::CARD_WIDTH;
// Both sizes are floats for the shape arithmetic; the canvases cast them back to whole pixels.
constexpr float CH = ProceduralArt::CARD_HEIGHT;

// The base shared by the faces, the back and the plain front, so all cards have the same outline.
// The grey plate goes first and the paper lies one pixel inside it, which leaves a thin grey rim;
// the corner radius shrinks by the same pixel to keep the rim even.
void paintCardBlank(ArtCanvas& c) {
    auto body = [](float x, float y) { return sdf::roundedRect(x, y, 0.5f, 0.5f, CW - 0.5f, CH - 0.5f, 9.0f); };
    c.fill(0, 0, CW, CH, body, ColorF::rgb(168, 168, 160));
    c.fill(0, 0, CW, CH, [](float x, float y) { return sdf::roundedRect(x, y, 1.5f, 1.5f, CW - 1.5f, CH - 1.5f, 8.0f); },
           [](float, float y) { return ColorF::mix(ColorF::rgb(255, 255, 255), ColorF::rgb(242, 240, 232), y / CH); });
}

// A crown (king, queen) or a plumed cap (jack) with its base centred at (cx, cy).
void drawHeadwear(ArtCanvas& c, int court, float cx, float cy, float w, ColorF color) {
    // The width given sets the scale and the height follows from it. The base line stays at cy,
    // and the shapes rise from there towards smaller y.
    float h = w * 0.6f;
    if (court == 0) {  // jack: a round cap on a band, with a feather swept back
        // The box must hold the feather, the tallest part: it is centred 0.85 h above the base and
        // is at most 0.95 h long from its middle, so it ends below the 2 h allowed here.
        c.fill(cx - w, cy - h * 2.0f, cx + w, cy + 2, [=](float x, float y) {
            // The second term of max is positive below the ellipse's centre line and cuts the
            // lower half away, leaving a dome that sits on the band.
            float cap = std::max(sdf::ellipse(x, y, cx, cy - h * 0.15f, w * 0.42f, h * 0.75f), y - (cy - h * 0.15f));
            float band = sdf::roundedRect(x, y, cx - w * 0.5f, cy - h * 0.3f, cx + w * 0.5f, cy, 2.0f);
            // The feather: an ellipse turned 40 degrees, rising from the band's right end.
            const float fx = cx + w * 0.3f;
            // The feather's centre lies above the band; its lower end comes down into the cap, so
            // the parts join.
            const float fy = cy - h * 0.85f;
            // Cosine and sine of the 40 degrees.
            const float ca = 0.766f;
            const float sa = 0.643f;
            // The point is turned into the feather's own frame, where the ellipse is upright with
            // its long axis along v. In the picture its upper end then leans to the right.
            float u = (x - fx) * ca + (y - fy) * sa;
            float v = -(x - fx) * sa + (y - fy) * ca;
            float feather = sdf::ellipse(u, v, 0, 0, h * 0.28f, h * 0.95f);
            return std::min({cap, band, feather});
        }, color);
        return;
    }
    // Court 2, the king, gets five points and court 1, the queen, three.
    const int points = court == 2 ? 5 : 3;
    std::vector<PointF> outline;
    outline.push_back({cx - w * 0.5f, cy});
    // The upper edge from left to right, with tips at even steps and valleys at odd ones. Three
    // points give five corners at t = 0, 0.25, 0.5, 0.75 and 1, so the crown starts and ends on a
    // tip above its base corners.
    for (int i = 0; i <= points * 2 - 2; ++i) {
        float t = static_cast<float>(i) / (points * 2 - 2);
        float x = cx - w * 0.5f + w * t;
        float y = (i % 2 == 0) ? cy - h : cy - h * 0.45f;
        outline.push_back({x, y});
    }
    outline.push_back({cx + w * 0.5f, cy});
    // The box goes six pixels above the tips because the balls on them stick out by 0.08 w.
    c.fill(cx - w, cy - h - 6, cx + w, cy + 2, [&](float x, float y) {
        float d = sdf::polygon(x, y, outline.data(), static_cast<int>(outline.size()));
        for (int i = 0; i < points; ++i) {
            // Counts only the even steps of the outline, so the balls sit exactly on the tips. The
            // divisor must stay the same as in the loop that built the outline.
            float t = static_cast<float>(i * 2) / (points * 2 - 2);
            d = std::min(d, sdf::circle(x, y, cx - w * 0.5f + w * t, cy - h, w * 0.08f));
        }
        return d;
    }, color);
}

// The framed picture at the centre of a court card: headwear, the letter and the suit.
ArtCanvas courtPicture(TextRasterizer& fonts, int court, int suit, int w, int h) {
    // `court` runs from 0 to 2 for jack, queen and king; it picks the headwear and indexes
    // LETTERS, so no other value may be passed.
    ArtCanvas c(w, h);
    ColorF ink = isRed(suit) ? CARD_RED : CARD_BLACK;
    float fw = static_cast<float>(w);
    float fh = static_cast<float>(h);
    c.fill(0, 0, fw, fh, [=](float x, float y) { return sdf::roundedRect(x, y, 0.5f, 0.5f, fw - 0.5f, fh - 0.5f, 4.0f); },
           ink);
    // The pale plate lies two pixels inside the ink plate, and what remains uncovered is the
    // frame.
    c.fill(0, 0, fw, fh, [=](float x, float y) { return sdf::roundedRect(x, y, 2.5f, 2.5f, fw - 2.5f, fh - 2.5f, 3.0f); },
           [=](float, float y) { return ColorF::mix(ColorF::rgb(252, 236, 180), ColorF::rgb(236, 206, 130), y / fh); });
    // A thin second line, 1.2 pixels wide, five pixels in from the edge.
    c.fill(0, 0, fw, fh, [=](float x, float y) {
        return std::abs(sdf::roundedRect(x, y, 5.0f, 5.0f, fw - 5.0f, fh - 5.0f, 2.0f)) - 0.6f;
    }, ink.withAlpha(0.7f));
    drawHeadwear(c, court, fw * 0.5f, fh * 0.27f, fw * 0.5f, ColorF::rgb(196, 150, 30));
    // The same shape again in thin ink: it tints the gold towards the suit's colour, so red and
    // black courts differ. It has to follow the gold, which would otherwise cover it.
    drawHeadwear(c, court, fw * 0.5f, fh * 0.27f, fw * 0.5f, ink.withAlpha(0.25f));
    static constexpr std::array<const char*, 3> LETTERS = {"J", "Q", "K"};
    // The letter's size and the places follow the height: a picture 84 high gets a letter of 31
    // and a suit symbol of about 12.6 pixels.
    drawText(c, fonts, LETTERS[court], FontFace::Card, static_cast<int>(fh * 0.38f), fw * 0.5f, fh * 0.55f, ink);
    drawSuit(c, suit, fw * 0.5f, fh * 0.85f, fh * 0.15f, ink);
    return c;
}

// Rank and suit go in the top left corner and again in the bottom right, turned by half, so the
// card reads the same from both ends.
void drawCorner(ArtCanvas& c, TextRasterizer& fonts, int rank, int suit) {
    ColorF ink = isRed(suit) ? CARD_RED : CARD_BLACK;
    // Rank 9 is the label "10", the only one with two characters, so it is set smaller to fit the
    // same corner.
    int size = rank == 9 ? 21 : 25;
    drawText(c, fonts, RANK_LABELS[rank], FontFace::Card, size, 14.0f, 17.0f, ink);
    drawSuit(c, suit, 14.0f, 39.0f, 15.0f, ink);
    // The place is the first one mirrored through the card's centre. The text is turned by PI and
    // the suit is flipped, which comes to the same for a symmetrical symbol.
    drawText(c, fonts, RANK_LABELS[rank], FontFace::Card, size, CW - 14.0f, CH - 17.0f, ink, PI);
    drawSuit(c, suit, CW - 14.0f, CH - 39.0f, 15.0f, ink, true);
}

// Pip positions of the number cards (fractions of the card), the classic layouts.
std::vector<PointF> pipLayout(int count) {
    // The left and right columns add up to 1, as do the top and bottom rows, so the pips stand
    // evenly about the card's centre.
    const float l = 0.355f, m = 0.5f, r = 0.645f;
    const float top = 0.21f, bottom = 0.79f, mid = 0.5f;
    const float q1 = 0.4f, q3 = 0.6f;
    // Takes the number of pips, not the rank index; the caller adds one. The order inside a list
    // does not matter, as the pips don't overlap.
    switch (count) {
        case 2: return {{m, top}, {m, bottom}};
        case 3: return {{m, top}, {m, mid}, {m, bottom}};
        case 4: return {{l, top}, {r, top}, {l, bottom}, {r, bottom}};
        case 5: return {{l, top}, {r, top}, {m, mid}, {l, bottom}, {r, bottom}};
        case 6: return {{l, top}, {r, top}, {l, mid}, {r, mid}, {l, bottom}, {r, bottom}};
        case 7: return {{l, top}, {r, top}, {m, 0.35f}, {l, mid}, {r, mid}, {l, bottom}, {r, bottom}};
        case 8:
            return {{l, top}, {r, top}, {m, 0.35f}, {l, mid}, {r, mid}, {m, 0.65f}, {l, bottom}, {r, bottom}};
        case 9:
            return {{l, top}, {r, top}, {l, q1}, {r, q1}, {m, mid}, {l, q3}, {r, q3}, {l, bottom}, {r, bottom}};
        // The ten; the caller passes no number above it and none below two.
        default:
            return {{l, top},  {r, top},  {m, 0.3f}, {l, q1},    {r, q1},
                    {l, q3},   {r, q3},   {m, 0.7f}, {l, bottom}, {r, bottom}};
    }
}

// `court` is looked at only for ranks 10 to 12, so the other ranks may be given any canvas. The
// middle is painted before the corners, which therefore lie on top.
ArtCanvas cardFace(TextRasterizer& fonts, int rank, int suit, const ArtCanvas& court) {
    ArtCanvas c(static_cast<int>(CW), static_cast<int>(CH));
    paintCardBlank(c);
    ColorF ink = isRed(suit) ? CARD_RED : CARD_BLACK;
    if (rank == 0) {
        // The ace of spades is drawn larger than the other aces.
        drawSuit(c, suit, CW * 0.5f, CH * 0.5f, suit == 3 ? 58.0f : 50.0f, ink);
    } else if (rank >= 10) {
        // The court picture is centred, and the cast drops half a pixel if the margins come out
        // uneven.
        c.drawCanvas(court, static_cast<int>((CW - court.width()) / 2), static_cast<int>((CH - court.height()) / 2));
    } else {
        // Rank 1 is labelled "2", so the number of pips is the rank plus one.
        for (const PointF& p : pipLayout(rank + 1)) {
            // Pips in the lower half stand upside down. The limit is 0.55 and not 0.5 so that the
            // middle row at exactly 0.5 stays upright, while the nine's row at 0.6 is turned.
            drawSuit(c, suit, p.x * CW, p.y * CH, 19.0f, ink, p.y > 0.55f);
        }
    }
    drawCorner(c, fonts, rank, suit);
    return c;
}

// Painted from the bottom up: blank card, lattice, gold frame, plain oval over the lattice, its
// gold rim, and the spade. Moving the oval earlier would let the lattice show behind the spade.
ArtCanvas cardBack() {
    ArtCanvas c(static_cast<int>(CW), static_cast<int>(CH));
    paintCardBlank(c);
    const ColorF deep = ColorF::rgb(128, 16, 30);
    const ColorF line = ColorF::rgb(196, 60, 70);
    // The red field starts six pixels in, which leaves the paper showing as a border.
    c.fill(0, 0, CW, CH, [](float x, float y) { return sdf::roundedRect(x, y, 6.0f, 6.0f, CW - 6.0f, CH - 6.0f, 5.0f); },
           [=](float x, float y) {
               // A diagonal lattice: distance to the nearest line of either direction.
               float a = std::fmod(x + y, 10.0f);
               // fmod keeps the sign of its first argument, and x - y is negative in the lower
               // left. Adding 1000 keeps it positive and, being a multiple of 10, does not shift
               // the lines: -75 becomes 925 and gives 5 instead of -5.
               float b = std::fmod(x - y + 1000.0f, 10.0f);
               // The sum and the difference grow by the root of 2 for a pixel's step across a
               // line, so 0.7071 turns them into pixels. The lines are thus about 7 pixels apart.
               float d = std::min({a, 10.0f - a, b, 10.0f - b}) * 0.7071f;
               // Full line colour up to 0.1 pixels from a line's middle, fading to none at 1.1,
               // which gives a thin line with soft edges.
               float k = std::clamp(1.1f - d, 0.0f, 1.0f);
               return ColorF::mix(deep, line, k);
           });
    c.fill(0, 0, CW, CH, [](float x, float y) {
        return std::abs(sdf::roundedRect(x, y, 9.0f, 9.0f, CW - 9.0f, CH - 9.0f, 3.5f)) - 0.8f;
    }, GOLD.withAlpha(0.9f));
    c.fill(0, 0, CW, CH, [](float x, float y) { return sdf::ellipse(x, y, CW * 0.5f, CH * 0.5f, 24.0f, 32.0f); },
           deep);
    c.fill(0, 0, CW, CH, [](float x, float y) {
        return std::abs(sdf::ellipse(x, y, CW * 0.5f, CH * 0.5f, 24.0f, 32.0f)) - 1.2f;
    }, GOLD);
    drawSuit(c, 3, CW * 0.5f, CH * 0.5f, 30.0f, GOLD);
    return c;
}

ArtCanvas cardShadow() {
    // Six pixels more than a card on each side. Placed six pixels up and to the left of a card,
    // the picture lines up with it exactly.
    ArtCanvas c(static_cast<int>(CW) + 12, static_cast<int>(CH) + 12);
    c.fill(0, 0, CW + 12, CH + 12, [](float x, float y) {
        // Soft edge: spread the coverage over six pixels.
        return sdf::roundedRect(x, y, 6.0f, 6.0f, CW + 6.0f, CH + 6.0f, 10.0f) / 6.0f;
    }, ColorF{0, 0, 0, 0.45f});
    return c;
}

// ---- Chips and coins ----------------------------------------------------------------------

std::vector<PointF> starPoints(float cx, float cy, float outer, float inner, int points = 5) {
    // Gives twice as many corners as points, the outer and inner radius by turns, starting at the
    // top. A five-pointed star has ten corners 36 degrees apart, and callers pass that ten to
    // sdf::polygon.
    std::vector<PointF> p;
    for (int i = 0; i < points * 2; ++i) {
        float a = -PI * 0.5f + i * PI / points;
        float r = (i % 2 == 0) ? outer : inner;
        p.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
    }
    return p;
}

// A chip seen from above, `d` pixels across, with its value in the middle when given.
ArtCanvas chipTop(TextRasterizer& fonts, const ChipStyle& style, int d, std::string_view value) {
    ArtCanvas c(d, d);
    // The canvas is square, so the one centre value serves for x and y alike.
    const float cx = d * 0.5f;
    // A pixel less than half the canvas, so the soft edge isn't cut off.
    const float r = d * 0.5f - 1.0f;
    c.fill(0, 0, d, d, [=](float x, float y) { return sdf::circle(x, y, cx, cx, r); },
           [=](float x, float y) {
               // The distance from a point up and to the left of the centre, so the chip is
               // lightest there and darkens towards the lower right.
               float t = sdf::len(x - cx * 0.8f, y - cx * 0.7f) / (r * 1.6f);
               return ColorF::mix(style.body.scaled(1.15f), style.body.scaled(0.82f), std::clamp(t, 0.0f, 1.0f));
           });
    // Six edge spots, one every sixty degrees: one pass, the angle folded onto one spot.
    c.fill(0, 0, d, d, [=](float x, float y) {
        float dx = x - cx;
        float dy = y - cx;
        float rr = sdf::len(dx, dy);
        // Limits the spots to the ring between 0.76 r and half a pixel inside the rim.
        float radial = std::max(r * 0.76f - rr, rr - (r - 0.5f));
        // The angle can only raise the result, since it is joined with max. A pixel this far off
        // the ring stays empty whatever its angle, so atan2 is spared.
        if (radial > 1.0f) return radial;
        // remainder gives the offset from the nearest multiple of 60 degrees, between -30 and 30.
        // A pixel at 100 degrees is 20 short of 120, about 0.35 radians, and so lies outside a
        // spot that reaches 0.17 to either side.
        float off = std::remainder(std::atan2(dy, dx), PI / 3.0f);
        // Multiplying the angle by the radius gives a length along the arc in pixels, so it can be
        // compared with the radial distance.
        return std::max(radial, (std::abs(off) - 0.17f) * rr);
    }, style.insert);
    // A thin dark line round the rim sets the chip off from whatever lies behind it.
    c.fill(0, 0, d, d, [=](float x, float y) { return std::abs(sdf::circle(x, y, cx, cx, r - 0.5f)) - 0.7f; },
           ColorF{0, 0, 0, 0.35f});
    // The ring's width grows with the chip: at 84 pixels it is about 3 wide.
    c.fill(0, 0, d, d, [=](float x, float y) { return std::abs(sdf::circle(x, y, cx, cx, r * 0.66f)) - d * 0.018f; },
           style.insert.withAlpha(0.9f));
    // A fresh disc under the value, lit from top to bottom, so the text lies on an even ground and
    // not on the slanted shading of the rim.
    c.fill(0, 0, d, d, [=](float x, float y) { return sdf::circle(x, y, cx, cx, r * 0.6f); },
           [=](float, float y) {
               float t = (y - (cx - r * 0.6f)) / (r * 1.2f);
               return ColorF::mix(style.body.scaled(1.12f), style.body.scaled(0.95f), std::clamp(t, 0.0f, 1.0f));
           });
    // The chips for the store's piles pass an empty value and stay plain.
    if (!value.empty()) {
        // Three characters get smaller letters than two, to stay inside the ring: at 84 pixels
        // "100" is set at 22 and "1K" at 27.
        int size = static_cast<int>(d * (value.size() >= 3 ? 0.27f : 0.33f));
        drawText(c, fonts, value, FontFace::Bold, size, cx, cx + 0.5f, style.text);
    }
    return c;
}

// A flat disc seen at an angle: its edge below, its face squashed on top.
ArtCanvas discAtAngle(const ArtCanvas& face, ColorF edge, ColorF stripe, int stripes) {
    const int w = face.width();
    // The face is squashed to 0.62 of its width and the edge adds 0.13, so the picture is three
    // quarters as high as wide plus one pixel. A face 40 wide gives about 31 high.
    const float faceH = w * 0.62f;
    const float thickness = w * 0.13f;
    const int h = static_cast<int>(std::ceil(faceH + thickness + 1));
    ArtCanvas c(w, h);
    const float cx = w * 0.5f;
    const float rx = w * 0.5f - 1.0f;
    const float ry = faceH * 0.5f - 0.6f;
    const float cy = faceH * 0.5f;
    // The wall is the lower ellipse joined with the straight band between it and the face. The
    // part behind the face is painted too and covered afterwards.
    c.fill(0, 0, w, h, [=](float x, float y) {
        float bottom = sdf::ellipse(x, y, cx, cy + thickness, rx, ry);
        float band = std::max(std::abs(x - cx) - rx, std::abs(y - (cy + thickness * 0.5f)) - thickness * 0.5f);
        return std::min(bottom, band);
    }, [=](float x, float) {
        // Runs from -1 at the left to 1 at the right. Pixels on the soft edge can lie just past
        // rx, and without the clamp sqrt and acos would get values outside their range.
        float t = std::clamp((x - cx) / rx, -1.0f, 1.0f);
        // Brightest at the front, 0.90 in the middle, falling to 0.62 at both sides, as on a round
        // wall.
        float shade = 0.62f + 0.28f * std::sqrt(1.0f - t * t);
        // With no stripes this is skipped, which also avoids dividing by zero.
        if (stripes > 0) {
            // acos turns the place across the picture into an angle round the wall, so the stripes
            // get narrower towards the sides.
            float angle = std::acos(t);
            float step = PI / stripes;
            // Half a step is added so that a stripe is centred on angle 0. With 6 stripes a step
            // is 30 degrees and the centres fall at 0, 60, 120 and 180, in line with the edge
            // spots of chipTop.
            float m = std::fmod(angle + step * 0.5f, step * 2.0f);
            if (m < step) return stripe.scaled(shade + 0.1f);
        }
        return edge.scaled(shade);
    });
    // The face goes last, to cover the upper part of the wall.
    c.drawCanvasScaled(face, 0, 0, static_cast<float>(w), faceH);
    return c;
}

// `metal` is the middle tone; the light, dark, groove and star colours are all scaled from it, so
// one colour describes a whole coin.
ArtCanvas coinTop(ColorF metal, int d) {
    ArtCanvas c(d, d);
    const float cx = d * 0.5f;
    const float r = d * 0.5f - 1.0f;
    c.fill(0, 0, d, d, [=](float x, float y) { return sdf::circle(x, y, cx, cx, r); },
           [=](float x, float y) {
               // Measures along the diagonal: 0.5 at the centre, less towards the lit upper left,
               // more towards the lower right.
               float t = std::clamp(((x - cx) + (y - cx)) / (2.0f * r) * 0.5f + 0.5f, 0.0f, 1.0f);
               return ColorF::mix(metal.scaled(1.3f), metal.scaled(0.75f), t);
           });
    c.fill(0, 0, d, d, [=](float x, float y) { return std::abs(sdf::circle(x, y, cx, cx, r * 0.78f)) - d * 0.03f; },
           metal.scaled(0.7f));
    // The inner radius is just under half the outer, and the star is set slightly below the centre
    // because its lower points reach less far than the upper one.
    auto star = starPoints(cx, cx + d * 0.02f, r * 0.5f, r * 0.22f);
    // Ten corners, matching the default of five points in starPoints.
    c.fill(0, 0, d, d, [&](float x, float y) { return sdf::polygon(x, y, star.data(), 10); }, metal.scaled(1.35f));
    return c;
}

// A pile of `scale` stacks (1 to 6) of one flat piece (a coin or a chip seen at an angle), taller
// and more of them for the larger packages, the back row drawn first: the store's credit pictures.
ArtCanvas stackPile(int scale, const std::vector<ArtCanvas>& pieces, float rise) {
    // The picture's side; store pictures of the other kinds are 120 pixels too.
    constexpr int SIZE = 120;
    ArtCanvas c(SIZE, SIZE);
    const int stacks = std::clamp(scale, 1, 6);
    // Up to three stacks stand in one row. From the fourth on the extra ones go behind: 4 gives
    // one behind three, 6 gives three behind three.
    const int back = stacks > 3 ? stacks - 3 : 0;
    const int front = stacks - back;
    int stack = 0;
    auto drawStack = [&](float cx, float baseY, int count) {
        // The counter moves on with each stack, so a list of several pieces gives stacks of
        // different colours and a list of one repeats it. The list must not be empty, as its size
        // is the divisor.
        const ArtCanvas& piece = pieces[static_cast<std::size_t>(stack++) % pieces.size()];
        // From the bottom up, so that each piece covers the one below except for the edge that
        // `rise` leaves in view.
        for (int i = 0; i < count; ++i)
            c.drawCanvas(piece, static_cast<int>(cx - piece.width() * 0.5f),
                         static_cast<int>(baseY - piece.height() - i * rise));
    };
    for (int i = 0; i < back; ++i) {
        // Centres the row: three stacks stand at -34, 0 and 34 pixels from the middle, two at -17
        // and 17.
        const float cx = SIZE * 0.5f + (i - (back - 1) * 0.5f) * 34.0f;
        // The base lies 22 pixels above the front row's, so these stacks look further away. With
        // scale 6 they hold 10, 11 and 10 pieces.
        drawStack(cx, SIZE - 26.0f, 4 + scale + i % 2);
    }
    for (int i = 0; i < front; ++i) {
        const float cx = SIZE * 0.5f + (i - (front - 1) * 0.5f) * 38.0f;
        // The first and third stacks get two pieces more than the second: with scale 6 they hold
        // 10, 8 and 10.
        drawStack(cx, SIZE - 4.0f, 2 + scale + (i + 1) % 2 * 2);
    }
    return c;
}

// ---- Felt ---------------------------------------------------------------------------------

using L = TableFeltLayout;

// Inside the lower circle and outside the upper one, whose distance is negated for that. Each side
// stops three pixels from the centre line, which leaves a gap of six between player and banker.
float bandShape(float x, float y, bool banker) {
    float lower = sdf::circle(x, y, L::CENTER_X, L::BAND_LOWER_CY, L::BAND_LOWER_R);
    float upper = -sdf::circle(x, y, L::CENTER_X, L::BAND_UPPER_CY, L::BAND_UPPER_R);
    float side = banker ? std::max(L::CENTER_X + 3.0f - x, x - (L::CENTER_X + L::BAND_HALF_WIDTH))
                        : std::max(x - (L::CENTER_X - 3.0f), (L::CENTER_X - L::BAND_HALF_WIDTH) - x);
    return std::max({lower, upper, side});
}

// Both arcs share one centre, so the strip is equally thick along its length; the last term cuts
// it off straight at both ends.
float tieShape(float x, float y) {
    float lower = sdf::circle(x, y, L::CENTER_X, L::BAND_UPPER_CY, L::TIE_LOWER_R);
    float upper = -sdf::circle(x, y, L::CENTER_X, L::BAND_UPPER_CY, L::TIE_UPPER_R);
    return std::max({lower, upper, std::abs(x - L::CENTER_X) - L::TIE_HALF_WIDTH});
}

// Works in the felt's own pixels, like the other spot shapes, so a caller with a smaller canvas
// must add the box's origin.
float boxShape(float x, float y, const PixelRect& r) {
    return sdf::roundedRect(x, y, r.x, r.y, r.x + r.w, r.y + r.h, 18.0f);
}

float naturalShape(float x, float y) { return sdf::circle(x, y, L::NATURAL_X, L::NATURAL_Y, L::NATURAL_RADIUS); }

// The one source of the spots' outlines, used by drawSpot and spotHighlight, so the highlight
// matches the felt. The numbers must keep to the order of L::SPOTS, whose boxes are used together
// with them.
float spotShape(int spot, float x, float y) {
    switch (spot) {
        case 0: return bandShape(x, y, false);
        case 1: return bandShape(x, y, true);
        case 2: return tieShape(x, y);
        case 3: return boxShape(x, y, L::PLAYER_PAIR);
        case 4: return boxShape(x, y, L::BANKER_PAIR);
        default: return naturalShape(x, y);
    }
}

// A spot: a faint wash of its colour and a gold edge.
void drawSpot(ArtCanvas& c, int spot, ColorF wash) {
    // The box only bounds the work; spotShape decides what is painted. A box smaller than its
    // shape would cut the spot off.
    const PixelRect& b = L::SPOTS[spot].box;
    c.fill(b.x, b.y, b.x + b.w, b.y + b.h, [=](float x, float y) { return spotShape(spot, x, y); }, wash);
    // Three pixels wider on each side, since half of the line's 2.8 pixels lies outside the shape.
    c.fill(b.x - 3, b.y - 3, b.x + b.w + 3, b.y + b.h + 3,
           [=](float x, float y) { return std::abs(spotShape(spot, x, y)) - 1.4f; }, GOLD);
}

// The words painted on the felt, in one language.
struct FeltWords {
    // The defaults are both the English text and the keys for the lookup in `in`, so changing a
    // default also changes the key it is translated by.
    std::string player = "PLAYER";
    std::string banker = "BANKER";
    std::string tie = "TIE";
    std::string playerPair = "P PAIR";
    std::string bankerPair = "B PAIR";
    std::string natural = "NATURAL";
    std::string pays1 = "PAYS 1 TO 1";
    std::string pays095 = "PAYS 0.95 TO 1";
    std::string pays8 = "PAYS 8 TO 1";
    std::string pays10 = "PAYS 10 TO 1";

    // The English words (the keys) in `language`, each kept where the table lacks it.
    static FeltWords in(const engine::ui::LocalizationTable& table, const std::string& language) {
        // Starts from the English words, so a missing translation needs no handling of its own.
        FeltWords words;
        // Each pointer is read as the key and then written with the translation. A word added to
        // the struct must be added here too, or it stays English in every language.
        for (std::string* word :
             {&words.player, &words.banker, &words.tie, &words.playerPair, &words.bankerPair, &words.natural,
              &words.pays1, &words.pays095, &words.pays8, &words.pays10})
            if (const std::string* text = table.find(language, *word)) *word = *text;
        return words;
    }
};

// The felt in one language. The outlines of the dealer's side, where the hands are laid,
// are a picture of their own (handOutline) that the landscape table lays on it: the portrait
// table deals above the felt, and one felt a language serves both.
// The cloth's colour at the felt's edges and past them.
constexpr ColorF CLOTH_EDGE = ColorF::rgb(9, 62, 34);

// The cloth's colour at a point of the felt's pixels (which may lie past its edges):
// lighter under the lamp, darkening to its edge colour far from it.
ColorF clothShade(float x, float y) {
    // The shade depends only on the point, so the felt and the cloth bands of buildTable, which
    // both use it, agree where they meet.
    const ColorF centre = ColorF::rgb(30, 124, 70);
    // The offsets are divided by the half axes of an ellipse about (640, 330). The squares add up
    // to 1 on that ellipse: straight down the edge colour is reached at y = 890, and min keeps it
    // beyond.
    const float dx = (x - 640.0f) / 820.0f;
    const float dy = (y - 330.0f) / 560.0f;
    return ColorF::mix(centre, CLOTH_EDGE, std::min(dx * dx + dy * dy, 1.0f));
}

// Paints the felt over the canvas, which may be a window onto it.
void paintFelt(ArtCanvas& c, TextRasterizer& fonts, const FeltWords& words) {
    // The cloth, with a fine random speckle and a faint weave.
    c.paintAll([=](float x, float y) {
        // Whole coordinates, so all points of one pixel get the same grain.
        int ix = static_cast<int>(x);
        int iy = static_cast<int>(y);
        // The speckle varies the shade by 3.5 percent up or down, and every third diagonal is 1.2
        // percent lighter. Together they average 1.004, the factor buildTable gives its cloth
        // bands, so the two must change together.
        float grain = 1.0f + (hash01(ix, iy) - 0.5f) * 0.07f + (((ix + iy) % 3 == 0) ? 0.012f : 0.0f);
        return clothShade(x, y).scaled(grain);
    });

    // The spot numbers are those of spotShape. The washes come after the cloth, which shows
    // through them, and before the labels, which must stay clear.
    drawSpot(c, 0, PLAYER_BLUE.withAlpha(0.16f));
    drawSpot(c, 1, BANKER_RED.withAlpha(0.16f));
    drawSpot(c, 2, TIE_GREEN.withAlpha(0.14f));
    drawSpot(c, 3, PLAYER_BLUE.withAlpha(0.12f));
    drawSpot(c, 4, BANKER_RED.withAlpha(0.12f));
    drawSpot(c, 5, GOLD.withAlpha(0.12f));

    // Labels. The band's words follow its middle line.
    // Radii about the upper circle's centre: the band runs from about 2181 to 2290 there.
    const float bandLabel = 2214.0f;
    // asin puts the middle of each word exactly 300 pixels to the side of the centre line, here
    // about 0.136 radians. The larger angle is the left one, as the cosine turns negative past PI
    // / 2.
    const float leftAngle = PI * 0.5f + std::asin(300.0f / bandLabel);
    const float rightAngle = PI * 0.5f - std::asin(300.0f / bandLabel);
    drawArcText(c, fonts, words.player, FontFace::Bold, 44, L::CENTER_X, L::BAND_UPPER_CY, bandLabel,
                leftAngle, PLAYER_BLUE, 4.0f);
    drawArcText(c, fonts, words.banker, FontFace::Bold, 44, L::CENTER_X, L::BAND_UPPER_CY, bandLabel,
                rightAngle, BANKER_RED, 4.0f);
    // A larger radius lies lower on the felt, so the payout runs 46 pixels below the word on a
    // parallel curve.
    drawArcText(c, fonts, words.pays1, FontFace::Bold, 15, L::CENTER_X, L::BAND_UPPER_CY, bandLabel + 46.0f,
                leftAngle, CREAM.withAlpha(0.85f), 1.5f);
    drawArcText(c, fonts, words.pays095, FontFace::Bold, 15, L::CENTER_X, L::BAND_UPPER_CY, bandLabel + 46.0f,
                rightAngle, CREAM.withAlpha(0.85f), 1.5f);
    // The strip's middle line. The word goes 12 pixels above it and the payout 30 below, to share
    // the height between them.
    const float tieRadius = (L::TIE_LOWER_R + L::TIE_UPPER_R) * 0.5f;
    drawArcText(c, fonts, words.tie, FontFace::Bold, 40, L::CENTER_X, L::BAND_UPPER_CY, tieRadius - 12.0f,
                PI * 0.5f, TIE_GREEN, 4.0f);
    drawArcText(c, fonts, words.pays8, FontFace::Bold, 15, L::CENTER_X, L::BAND_UPPER_CY, tieRadius + 30.0f,
                PI * 0.5f, CREAM.withAlpha(0.85f), 1.5f);
    // Both pair boxes use the same fractions of their own size, so the labels follow if the layout
    // moves or resizes a box.
    for (int side = 0; side < 2; ++side) {
        const PixelRect& r = side == 0 ? L::PLAYER_PAIR : L::BANKER_PAIR;
        drawText(c, fonts, side == 0 ? words.playerPair : words.bankerPair, FontFace::Bold, 34,
                 r.x + r.w * 0.5f, r.y + r.h * 0.42f, side == 0 ? PLAYER_BLUE : BANKER_RED);
        drawText(c, fonts, words.pays10, FontFace::Bold, 15, r.x + r.w * 0.5f, r.y + r.h * 0.78f,
                 CREAM.withAlpha(0.85f));
    }
    // What the natural pays is tuning, so the table lays it over the felt as a caption.
    drawText(c, fonts, words.natural, FontFace::Bold, 17, L::NATURAL_X, L::NATURAL_Y - 9.0f, GOLD);
}

// A white copy of a spot's shape, sized like its box, to be tinted and faded over the felt.
ArtCanvas spotHighlight(int spot) {
    // The canvas starts at the box's corner, so the fills add b.x and b.y to get back to felt
    // pixels. Placed on the same box, the highlight then covers the spot exactly.
    const PixelRect& b = L::SPOTS[spot].box;
    ArtCanvas c(static_cast<int>(b.w), static_cast<int>(b.h));
    // An even, thin white over the whole shape; the rim and the glow are laid on top of it.
    c.fill(0, 0, b.w, b.h, [=](float x, float y) { return spotShape(spot, x + b.x, y + b.y); },
           ColorF{1, 1, 1, 0.22f});
    // A bright rim that fades inwards.
    c.fill(0, 0, b.w, b.h, [=](float x, float y) { return std::abs(spotShape(spot, x + b.x, y + b.y) + 2.0f) - 2.0f; },
           ColorF{1, 1, 1, 1});
    // The rim above covers the outer four pixels of the shape. This glow starts at half strength
    // on the edge and is gone 14 pixels in, so at 7 pixels it is at a quarter.
    c.fill(0, 0, b.w, b.h, [=](float x, float y) { return spotShape(spot, x + b.x, y + b.y); }, [=](float x, float y) {
        float inside = -spotShape(spot, x + b.x, y + b.y);
        return ColorF{1, 1, 1, 0.5f * std::clamp(1.0f - inside / 14.0f, 0.0f, 1.0f)};
    });
    return c;
}

// ---- Interface pieces ---------------------------------------------------------------------

// A glossy rounded button face in `base`, to be drawn in nine slices.
ArtCanvas buttonFace(ColorF base, int w, int h, float radius) {
    // Three layers: a dark plate that shows as the edge, the shaded body inside it, and a gloss
    // over the upper half.
    ArtCanvas c(w, h);
    const float fw = static_cast<float>(w);
    const float fh = static_cast<float>(h);
    c.fill(0, 0, fw, fh, [=](float x, float y) { return sdf::roundedRect(x, y, 0.5f, 0.5f, fw - 0.5f, fh - 0.5f, radius); },
           base.scaled(0.55f));
    // Two pixels in at the top and sides but three at the bottom, so the dark edge is thicker
    // below and the button looks raised. The radius shrinks with the inset.
    c.fill(0, 0, fw, fh, [=](float x, float y) {
        return sdf::roundedRect(x, y, 2.0f, 2.0f, fw - 2.0f, fh - 3.0f, radius - 1.5f);
    }, [=](float, float y) { return ColorF::mix(base.scaled(1.25f), base.scaled(0.85f), y / fh); });
    // The gloss takes 4 off the radius, so the radius passed in has to be larger than that.
    c.fill(0, 0, fw, fh, [=](float x, float y) {
        return sdf::roundedRect(x, y, 5.0f, 4.0f, fw - 5.0f, fh * 0.5f, radius - 4.0f);
    }, ColorF{1, 1, 1, 0.18f});
    return c;
}

// `fill` and `rim` may be translucent. The rim is laid over the fill, so a translucent rim lets
// the fill show through it.
ArtCanvas roundedPlate(int w, int h, float radius, ColorF fill, ColorF rim, float rimWidth) {
    ArtCanvas c(w, h);
    const float fw = static_cast<float>(w);
    const float fh = static_cast<float>(h);
    c.fill(0, 0, fw, fh, [=](float x, float y) { return sdf::roundedRect(x, y, 0.5f, 0.5f, fw - 0.5f, fh - 0.5f, radius); },
           fill);
    // Without a width the rim is left out and its colour is not used.
    if (rimWidth > 0) {
        // The line's middle is set in by half its width, so its outer side meets the plate's edge.
        // A rim of 2 covers the pixels from 0.5 to 2.5.
        c.fill(0, 0, fw, fh, [=](float x, float y) {
            return std::abs(sdf::roundedRect(x, y, 0.5f + rimWidth * 0.5f, 0.5f + rimWidth * 0.5f,
                                             fw - 0.5f - rimWidth * 0.5f, fh - 0.5f - rimWidth * 0.5f,
                                             radius - rimWidth * 0.5f)) - rimWidth * 0.5f;
        }, rim);
    }
    return c;
}

// With `shine` the colour is lightest at the upper left; without it the dot is flat, as the small
// marks are drawn.
ArtCanvas dot(int d, ColorF color, bool shine) {
    ArtCanvas c(d, d);
    const float cx = d * 0.5f;
    const float r = d * 0.5f - 1.0f;
    c.fill(0, 0, d, d, [=](float x, float y) { return sdf::circle(x, y, cx, cx, r); }, [=](float x, float y) {
        if (!shine) return color;
        float t = std::clamp(sdf::len(x - cx * 0.75f, y - cx * 0.7f) / (r * 1.5f), 0.0f, 1.0f);
        return ColorF::mix(color.scaled(1.3f), color.scaled(0.85f), t);
    });
    return c;
}

ArtCanvas ring(int d, ColorF color, float width) {
    ArtCanvas c(d, d);
    const float cx = d * 0.5f;
    // Half the stroke is taken off the radius so the ring stays on its canvas: at 32 pixels with a
    // width of 4.5 the middle line is at 12.75 and the outer side at 15.
    const float r = d * 0.5f - 1.0f - width * 0.5f;
    c.fill(0, 0, d, d, [=](float x, float y) { return std::abs(sdf::circle(x, y, cx, cx, r)) - width * 0.5f; }, color);
    return c;
}

ArtCanvas slash(int d, ColorF color, float width) {
    ArtCanvas c(d, d);
    // Keeps the ends, which stick out by half the width, two pixels clear of the canvas edge. The
    // line runs from the upper right to the lower left.
    const float m = width * 0.5f + 2.0f;
    c.fill(0, 0, d, d, [=](float x, float y) {
        return sdf::segment(x, y, {d - m, m}, {m, d - m}) - width * 0.5f;
    }, color);
    return c;
}

// Hands the painter its canvas and the side as a float, so icons can be given in fractions of `d`
// and drawn at another size. The painter is run before this returns, so it may safely refer to the
// caller's variables.
ArtCanvas icon(int d, const std::function<void(ArtCanvas&, float)>& paint) {
    ArtCanvas c(d, d);
    paint(c, static_cast<float>(d));
    return c;
}


// ---- Store goods ---------------------------------------------------------------------------

// Casino chips of the rack's colours seen at an angle, for piles of one colour a stack.
std::vector<ArtCanvas> pileChips(TextRasterizer& fonts) {
    std::vector<ArtCanvas> pieces;
    // Indexes into CHIP_STYLES: red, blue, black, green, purple, yellow. stackPile takes them in
    // this order, so a pile of one stack is red; white is left out. Six colours let a pile of six
    // stacks have no two alike.
    for (int colour : {1, 2, 3, 0, 6, 5}) {
        const ChipStyle& style = CHIP_STYLES[static_cast<std::size_t>(colour)];
        // Six stripes on the wall, to match the six spots on the face.
        pieces.push_back(discAtAngle(chipTop(fonts, style, 40, ""), style.body, style.insert, 6));
    }
    return pieces;
}

// With no stripes the third colour is not used. The width of 40 is that of the pile's chips, so
// both fill stackPile's spacing alike.
ArtCanvas pileCoin(ColorF metal) { return discAtAngle(coinTop(metal, 40), metal.scaled(0.8f), metal.scaled(1.1f), 0); }

// A bundle of banknotes seen from above at an angle: the top note with its frame and emblem,
// the paper edges below it, and a paper band round the middle.
ArtCanvas cashBundle() {
    // The canvas is two pixels larger than the bundle, one for each side, which is why the shapes
    // start at 1 and end at W + 1.
    constexpr float W = 46;
    constexpr float TOP = 22;
    constexpr float THICK = 8;
    ArtCanvas c(static_cast<int>(W) + 2, static_cast<int>(TOP + THICK) + 2);
    const ColorF note = ColorF::rgb(70, 168, 92);
    // The block of paper reaches from y = 5 to 31. The top note then covers it down to 23, so the
    // lower eight pixels, THICK, stay in view as the edge.
    c.fill(0, 0, W + 2, TOP + THICK + 2, [=](float x, float y) {
        return sdf::roundedRect(x, y, 1, 1 + THICK * 0.5f, W + 1, TOP + THICK + 1, 3);
    }, [=](float, float y) {
        // Stacked paper: cream edges with a fine green line every few sheets.
        return (static_cast<int>(y) % 3 == 0) ? note.scaled(0.85f) : ColorF::rgb(232, 238, 222);
    });
    c.fill(0, 0, W + 2, TOP + 2, [=](float x, float y) { return sdf::roundedRect(x, y, 1, 1, W + 1, TOP + 1, 3); },
           [=](float x, float) { return ColorF::mix(note.scaled(1.15f), note.scaled(0.9f), x / W); });
    c.fill(0, 0, W + 2, TOP + 2, [=](float x, float y) {
        return std::abs(sdf::roundedRect(x, y, 4, 4, W - 2, TOP - 2, 2)) - 0.6f;
    }, ColorF::rgb(200, 240, 200).withAlpha(0.8f));
    c.fill(0, 0, W + 2, TOP + 2, [=](float x, float y) { return sdf::ellipse(x, y, W * 0.5f + 1, TOP * 0.5f + 1, 6, 6); },
           ColorF::rgb(40, 120, 60));
    // A strip eight pixels wide across the middle. It is painted last because it goes over the
    // note as well as the paper edges.
    c.fill(0, 0, W + 2, TOP + THICK + 2, [=](float x, float y) {
        return std::max(std::abs(x - (W * 0.5f + 1)) - 4.0f, std::max(1.0f - y, y - (TOP + THICK + 0.5f)));
    }, ColorF::rgb(236, 200, 96));
    return c;
}


// One key along the direction `angle` (radians, y down) from its bow at (bx, by), `length` long.
void drawKey(ArtCanvas& c, float bx, float by, float angle, float length, ColorF metal) {
    // The point is turned into the key's frame, with u along the shaft and v across it, so the
    // parts can be plain upright rectangles whatever the angle.
    const float ca = std::cos(angle);
    const float sa = std::sin(angle);
    // The same reach in all directions from the bow holds the key at any angle, with room for the
    // ring's width.
    const float reach = length + 14;
    auto shape = [=](float x, float y) {
        const float u = (x - bx) * ca + (y - by) * sa;
        const float v = -(x - bx) * sa + (y - by) * ca;
        // The bow is a ring about the origin, 10 pixels in radius and 9 thick. It and the teeth
        // keep their size in pixels; `length` moves only the shaft's end and the teeth, which
        // clear the bow from a length of about 31.
        const float bow = std::abs(sdf::len(u, v) - 10.0f) - 4.5f;
        const float shaft = sdf::roundedRect(u, v, 10, -3.8f, length, 3.8f, 1.5f);
        const float tooth1 = sdf::roundedRect(u, v, length - 16, 1, length - 10, 12, 1.0f);
        const float tooth2 = sdf::roundedRect(u, v, length - 7, 1, length - 1, 10, 1.0f);
        return std::min({bow, shaft, tooth1, tooth2});
    };
    // Taking 1 from the distance grows the shape by a pixel. Painted dark and then covered by the
    // bright key, it leaves a thin outline.
    c.fill(bx - reach, by - reach, bx + reach, by + reach, [&](float x, float y) { return shape(x, y) - 1.0f; },
           metal.scaled(0.55f));
    c.fill(bx - reach, by - reach, bx + reach, by + reach, shape, [=](float x, float y) {
        return ColorF::mix(metal.scaled(1.25f), metal.scaled(0.85f), std::clamp((x - bx + y - by) / (2 * reach) + 0.5f, 0.0f, 1.0f));
    });
}

// `count` keys hanging from a ring, fanned out below it.
ArtCanvas keyRing(int count, int size = 120) {
    ArtCanvas c(size, size);
    // The measures in this function are written for 120 pixels and scaled by k.
    const float k = size / 120.0f;
    const float rx = size * 0.5f;
    const float ry = 24 * k;
    // Used in turn, so the fourth key is gold again.
    const std::array<ColorF, 3> metals = {ColorF::rgb(230, 180, 50), ColorF::rgb(200, 204, 214),
                                          ColorF::rgb(206, 128, 64)};
    // A picture shows at least one key and at most six, whatever is asked for.
    count = std::clamp(count, 1, 6);
    for (int i = 0; i < count; ++i) {
        // The fan opens wider with more keys, and never past the picture's sides.
        const float fan = std::min(1.7f, 0.42f * (count - 1));
        // One key hangs straight down, and the test keeps its count from dividing by zero. Three
        // keys fan over 0.84 radians and hang at -0.42, 0 and 0.42 from the vertical.
        const float spread = count == 1 ? 0.0f : (static_cast<float>(i) / (count - 1) - 0.5f) * fan;
        const float angle = PI * 0.5f + spread;
        // Each bow is centred on the ring's own circle, 13 k from its middle, so the keys look
        // threaded on it.
        drawKey(c, rx + std::cos(angle) * 13 * k, ry + std::sin(angle) * 13 * k, angle, 70 * k,
                metals[static_cast<std::size_t>(i) % metals.size()]);
    }
    // The ring is painted after the keys and so passes in front of their bows.
    c.fill(0, 0, size, size, [=](float x, float y) { return std::abs(sdf::circle(x, y, rx, ry, 13 * k)) - 2.2f * k; },
           ColorF::rgb(180, 184, 196));
    return c;
}

// A glowing orb holding a lightning bolt, `d` pixels across.
ArtCanvas powerOrb(int d) {
    ArtCanvas c(d, d);
    // One pixel short of the canvas, for the soft edge.
    const float r = d * 0.5f - 1;
    const float cx = d * 0.5f;
    c.fill(0, 0, d, d, [=](float x, float y) { return sdf::circle(x, y, cx, cx, r); }, [=](float x, float y) {
        const float t = std::clamp(sdf::len(x - cx * 0.75f, y - cx * 0.7f) / (r * 1.6f), 0.0f, 1.0f);
        return ColorF::mix(ColorF::rgb(190, 120, 255), ColorF::rgb(70, 20, 140), t);
    });
    c.fill(0, 0, d, d, [=](float x, float y) { return std::abs(sdf::circle(x, y, cx, cx, r - 1)) - 1.0f; },
           ColorF::rgb(240, 220, 255).withAlpha(0.7f));
    // Corners in order round the outline, as fractions of `d`, so the bolt keeps its form at each
    // size. The 6 passed to the polygon below must match their number.
    const PointF bolt[] = {{d * 0.56f, d * 0.14f}, {d * 0.3f, d * 0.54f}, {d * 0.48f, d * 0.54f},
                           {d * 0.4f, d * 0.88f}, {d * 0.72f, d * 0.42f}, {d * 0.53f, d * 0.42f}};
    c.fill(0, 0, d, d, [&](float x, float y) { return sdf::polygon(x, y, bolt, 6); },
           [=](float, float y) { return ColorF::mix(ColorF::rgb(255, 250, 190), ColorF::rgb(250, 190, 30), y / d); });
    // A pale oval at the upper left, over the bolt as well, so the bolt looks to be inside glass.
    c.fill(0, 0, d, d, [=](float x, float y) { return sdf::ellipse(x, y, cx * 0.7f, cx * 0.55f, r * 0.3f, r * 0.18f); },
           ColorF{1, 1, 1, 0.35f});
    return c;
}

// `count` orbs in a pile: rows of three, two and one from the bottom.
ArtCanvas orbPile(int count, const ArtCanvas& single, const ArtCanvas& several) {
    constexpr int SIZE = 120;
    ArtCanvas c(SIZE, SIZE);
    // A lone orb may use a larger picture than the orbs of a pile, which have to share the width.
    // The choice is made before the clamp, and both treat a count below one as one.
    const ArtCanvas& orb = count <= 1 ? single : several;
    count = std::clamp(count, 1, 6);
    // Indexed by the count, with the bottom row first in each entry; the entry's numbers add up to
    // the count. Entry 0 keeps the index direct and is not reached after the clamp.
    static constexpr int ROWS[7][3] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {3, 1, 0}, {3, 2, 0}, {3, 2, 1}};
    for (int row = 0; row < 3; ++row) {
        const int n = ROWS[count][row];
        for (int i = 0; i < n; ++i) {
            // Neighbours overlap by 4 pixels and are centred as a row, so a row of two sits over
            // the gaps of a row of three.
            const float x = SIZE * 0.5f + (i - (n - 1) * 0.5f) * (orb.width() - 4.0f);
            // Rows overlap by 10 pixels. Orbs of 44 have their centres at 90, 56 and 22, so three
            // rows just fit the height, and upper rows are drawn over lower ones.
            const float y = SIZE - 8.0f - orb.height() * 0.5f - row * (orb.height() - 10.0f);
            c.drawCanvas(orb, static_cast<int>(x - orb.width() * 0.5f), static_cast<int>(y - orb.height() * 0.5f));
        }
    }
    return c;
}

// The picture is stretched to fill the square, so only a square one keeps its proportions.
ArtCanvas shrunk(const ArtCanvas& picture, int size) {
    ArtCanvas c(size, size);
    c.drawCanvasScaled(picture, 0, 0, static_cast<float>(size), static_cast<float>(size));
    return c;
}
}  // namespace

// An index is suit * 13 + rank: 35 is rank 9 of suit 2, "card_10_heart". The double remainder
// keeps both table indexes in range for any number, so 52 starts again at "card_A_diamond".
std::string ProceduralArt::cardSpriteName(int cardIndex) {
    int face = ((cardIndex % 13) + 13) % 13;
    int suit = (((cardIndex / 13) % 4) + 4) % 4;
    return std::string("card_") + RANK_LABELS[face] + "_" + SUIT_NAMES[suit];
}

// Names the chip seen at an angle, such as "chipRed"; chipNumberSpriteName names the flat one. A
// colour outside 0 to 6 falls back to green.
std::string ProceduralArt::chipSpriteName(int colour) {
    if (colour < 0 || colour > 6) colour = 0;
    return std::string("chip") + CHIP_NAMES[colour];
}

// Lists which store sprite stands in for which texture path. Path and sprite put the suffix in
// different places: "credits_gold_3" in the path goes with "sprite_store_credits_3_gold". The
// sprite names must be ones that buildStore adds.
std::vector<ProceduralArt::TexturePicture> ProceduralArt::texturePictures() {
    std::vector<TexturePicture> pictures;
    for (const char* suffix : {"", "_gold", "_chips", "_cash"})
        for (int scale = 1; scale <= 6; ++scale)
            pictures.push_back({"UIImages/currencies/credits" + std::string(suffix) + "_" + std::to_string(scale),
                                "store", storeSpriteName("credits", scale, suffix)});
    // The plain pictures, without a scale, under the names buildStore gives them.
    pictures.push_back({"UIImages/currencies/keys", "store", "keys"});
    pictures.push_back({"UIImages/currencies/powerups", "store", "powerups"});
    return pictures;
}

std::string ProceduralArt::storeSpriteName(std::string_view type, int scale, std::string_view currencySuffix) {
    // Scale 0 asks for the plain picture, whose name is just the type, such as "keys".
    if (scale == 0) return std::string(type);
    std::string name = "sprite_store_" + std::string(type) + "_" + std::to_string(scale);
    // Only credits come in several currencies; for other types the suffix is dropped, so keys of
    // scale 2 are "sprite_store_keys_2" whatever is passed.
    if (type == "credits") name += currencySuffix;
    return name;
}

// The names come from storeSpriteName, which texturePictures uses as well for the piles, so both
// stay in step when the naming changes.
Atlas ProceduralArt::buildStore(TextRasterizer& fonts) {
    AtlasBuilder atlas("store");
    // Each piece is painted once and stacked as often as the piles need it.
    const std::vector<ArtCanvas> gold = {pileCoin(ColorF::rgb(226, 172, 40))};
    const std::vector<ArtCanvas> green = {pileCoin(ColorF::rgb(60, 190, 90))};
    const std::vector<ArtCanvas> chips = pileChips(fonts);
    const std::vector<ArtCanvas> cash = {cashBundle()};
    // The larger orb stands alone at scale 1 and the smaller one fills the piles from scale 2.
    const ArtCanvas orb = powerOrb(56);
    const ArtCanvas smallOrb = powerOrb(44);
    // Six scales of six kinds of goods. stackPile, keyRing and orbPile limit themselves to this
    // same range.
    for (int scale = 1; scale <= 6; ++scale) {
        atlas.add(storeSpriteName("credits", scale, "_gold"), stackPile(scale, gold, 5.0f));
        atlas.add(storeSpriteName("credits", scale, ""), stackPile(scale, green, 5.0f));
        atlas.add(storeSpriteName("credits", scale, "_chips"), stackPile(scale, chips, 5.0f));
        // Bundles are stacked 7 pixels apart, not 5, so more of their thicker paper edge shows.
        atlas.add(storeSpriteName("credits", scale, "_cash"), stackPile(scale, cash, 7.0f));
        atlas.add(storeSpriteName("keys", scale), keyRing(scale));
        atlas.add(storeSpriteName("powerups", scale), orbPile(scale, orb, smallOrb));
    }
    // The plain pictures at 64 pixels. The "ui" atlas has a "credits" sprite of its own, so a name
    // is unique only within its atlas.
    atlas.add("credits", shrunk(stackPile(2, gold, 5.0f), 64));
    atlas.add("keys", keyRing(1, 64));
    atlas.add("powerups", powerOrb(64));
    return atlas.build(1024);
}

// Names the flat chip seen from above, such as "chip_red_num", with the same fallback to colour 0
// as chipSpriteName.
std::string ProceduralArt::chipNumberSpriteName(int colour) {
    if (colour < 0 || colour > 6) colour = 0;
    return std::string("chip_") + CHIP_LOWER[colour] + "_num";
}

// The gold outline of one hand's place on the dealer's side, two pixels of margin round it.
ArtCanvas handOutline() {
    // Sized after the player's place and used as the one outline picture, so the banker's place
    // has to be equally large.
    const PixelRect& r = L::PLAYER_CARDS;
    ArtCanvas c(static_cast<int>(r.w) + 4, static_cast<int>(r.h) + 4);
    // The box starts at 2, so the picture must be placed two pixels up and to the left of the
    // hand's box. The line is 2 pixels wide and reaches one pixel outside it.
    c.fill(0, 0, r.w + 4, r.h + 4, [=](float x, float y) {
        return std::abs(sdf::roundedRect(x, y, 2.0f, 2.0f, r.w + 2.0f, r.h + 2.0f, 14.0f)) - 1.0f;
    }, GOLD.withAlpha(0.45f));
    return c;
}

// The table's pictures carry no words but the felt's, painted where it is drawn.
Atlas ProceduralArt::buildTable(TextRasterizer&) {
    // The rasterizer passed in stays unnamed because nothing is written here: the felt's painter
    // is given one when it runs.
    AtlasBuilder atlas("table");
    // The felt once more for every other language of the texts, named "felt_" and the
    // language; the felt's sprite takes the one of the language shown. One language is seen
    // at a time, so the felts share one place, painted with the language drawn.
    engine::ui::LocalizationTable texts;
    // A document that can't be loaded is no error: nothing is put into the table, and the felt
    // with the English words is registered all the same.
    if (const std::optional<std::string> document = engine::Resources::loadText("data/localization"))
        texts.load(*document);
    // Keyed by sprite name, so the painter can be found from the name alone.
    std::unordered_map<std::string, FeltWords> words{{"felt", FeltWords{}}};
    std::vector<std::string> felts{"felt"};
    for (const std::string& language : texts.languages()) {
        // The plain "felt" already has the English words.
        if (language == "en") continue;
        felts.push_back("felt_" + language);
        // The key is the name just added, which keeps the list and the map in step; a name without
        // words would get no painter.
        words.emplace(felts.back(), FeltWords::in(texts, language));
    }
    // The map is captured by value because the callback is kept by the atlas and may run after
    // this function has returned and its locals are gone.
    atlas.addSlot(felts, L::WIDTH, L::HEIGHT, true, [words](std::string_view sprite) -> PicturePainter {
        auto found = words.find(std::string(sprite));
        // An unknown name gets an empty painter, not a default felt.
        if (found == words.end()) return {};
        // The inner painter takes its own copy of one language's words, so it does not depend on
        // the map it came from.
        return [language = found->second](ArtCanvas& c, TextRasterizer& f) { paintFelt(c, f, language); };
    });
    atlas.add("hand_outline", handOutline());
    // The cloth past the felt's edges, where a screen of another shape shows more than the
    // felt: its shade carried on smoothly (the speckle is too fine to miss there) out to
    // where it has reached the edge colour, painted at a quarter of the felt's pixels.
    for (const L::ClothBand& band : L::CLOTH_BANDS) {
        // Felt pixels to one pixel of the band. A box should be a multiple of it, since the
        // division below drops the remainder.
        const int step = L::CLOTH_BAND_PIXEL;
        ArtCanvas cloth(static_cast<int>(band.box.w) / step, static_cast<int>(band.box.h) / step);
        // Canvas coordinates are scaled by the step and moved by the box's origin to give felt
        // coordinates, the ones clothShade expects, even beyond the felt's edges.
        cloth.paintAll([&](float x, float y) {
            // The speckle's mean brightening, so the band meets the felt at the same shade.
            return clothShade(band.box.x + x * step, band.box.y + y * step).scaled(1.004f);
        });
        atlas.add(band.sprite, std::move(cloth));
    }
    // One flat colour, so it can be stretched to any size. It is the colour clothShade settles on
    // far from the lamp.
    ArtCanvas edge(4, 4);
    edge.paintAll([](float, float) { return CLOTH_EDGE; });
    atlas.add("cloth_edge", std::move(edge));
    // Box, shape and sprite name are taken by the same spot number, so they can't drift apart.
    for (int spot = 0; spot < 6; ++spot) atlas.add(L::SPOTS[spot].highlightSprite, spotHighlight(spot));
    // As wide as a felt: the smaller pictures fill the rows below the felts, not a margin beside them.
    return atlas.build(L::WIDTH + 4);
}

// The court pictures are painted first, because the card faces below draw them into their middles.
Atlas ProceduralArt::buildCards(TextRasterizer& fonts) {
    AtlasBuilder atlas("cards");
    // Indexed by court, then suit.
    std::array<std::array<ArtCanvas, 4>, 3> courts;
    static constexpr std::array<const char*, 3> COURT_NAMES = {"jack_", "queen_", "king_"};
    for (int court = 0; court < 3; ++court) {
        for (int suit = 0; suit < 4; ++suit) {
            courts[court][suit] = courtPicture(fonts, court, suit, 54, 84);
            // Passed without a move, as the same canvas is needed again for the card face.
            atlas.add(std::string(COURT_NAMES[court]) + SUIT_NAMES[suit], courts[court][suit]);
        }
    }
    for (int suit = 0; suit < 4; ++suit) {
        for (int rank = 0; rank < 13; ++rank) {
            // Ranks below ten get an arbitrary canvas, which cardFace does not look at; it only
            // needs something to refer to. Ranks 10 to 12 map to courts 0 to 2.
            const ArtCanvas& court = rank >= 10 ? courts[rank - 10][suit] : courts[0][0];
            // The index is put together the way cardSpriteName takes it apart: suit 3 and rank 12
            // give 51, "card_K_spade".
            atlas.add(cardSpriteName(suit * 13 + rank), cardFace(fonts, rank, suit, court));
        }
        // The suit symbols are painted separately at both sizes, not scaled down, so the small
        // ones keep clean edges.
        atlas.add(SUIT_NAMES[suit], suitPicture(suit, 64));
        atlas.add(std::string(SUIT_NAMES[suit]) + "_small", suitPicture(suit, 24));
    }
    // A card without rank or suit, painted by the same function as the faces, so swapping the two
    // shows no change at the border.
    ArtCanvas blank(static_cast<int>(CW), static_cast<int>(CH));
    paintCardBlank(blank);
    atlas.add("card_front", std::move(blank));
    atlas.add("card_back", cardBack());
    atlas.add("card_shadow", cardShadow());
    return atlas.build(1024);
}

// Each colour gets two pictures: flat from above at 84 pixels, and tilted from a face of 72. The
// tilted one is made from a fresh face, so its letters are set for that size.
Atlas ProceduralArt::buildChips(TextRasterizer& fonts) {
    AtlasBuilder atlas("chips");
    for (int colour = 0; colour < 7; ++colour) {
        const ChipStyle& style = CHIP_STYLES[colour];
        atlas.add(chipNumberSpriteName(colour), chipTop(fonts, style, 84, CHIP_VALUES[colour]));
        atlas.add(chipSpriteName(colour), discAtAngle(chipTop(fonts, style, 72, CHIP_VALUES[colour]), style.body,
                                                      style.insert, 6));
    }
    // Flat coins of the coin-stack effect, in the order of their colour index 0 to 5.
    const std::array<std::pair<const char*, ColorF>, 6> coins = {{
        {"Sprite_CoinLayingFlat", ColorF::rgb(226, 172, 40)},
        {"Sprite_CoinLayingFlat_blue", ColorF::rgb(50, 110, 220)},
        {"Sprite_CoinLayingFlat_red", ColorF::rgb(210, 40, 40)},
        {"Sprite_CoinLayingFlat_purple", ColorF::rgb(130, 60, 190)},
        {"Sprite_CoinLayingFlat_black", ColorF::rgb(60, 60, 68)},
        {"Sprite_CoinLayingFlat_yellow", ColorF::rgb(240, 210, 40)},
    }};
    // A coin has no stripes, so the last colour is passed only to fill the argument.
    for (const auto& [name, metal] : coins) {
        atlas.add(name, discAtAngle(coinTop(metal, 48), metal.scaled(0.8f), metal, 0));
    }
    // The gold coin seen from straight above, in the same metal as the first of the flat coins.
    atlas.add("icon_coin", coinTop(ColorF::rgb(226, 172, 40), 48));
    // Flat pieces of the flying currencies of the plain-credits and cash families.
    const ColorF green = ColorF::rgb(60, 190, 90);
    // The same green as the store's plain credit piles, and the cash picture below is the piece
    // its cash piles are made of, so they look alike.
    atlas.add("Sprite_CoinLayingFlat_green", discAtAngle(coinTop(green, 48), green.scaled(0.8f), green, 0));
    atlas.add("Sprite_CashLayingFlat", cashBundle());
    return atlas.build(1024);
}

// Nothing here writes text. The rasterizer is taken so that the function has the same signature as
// the other builders, which painters() hands out together.
Atlas ProceduralArt::buildUi(TextRasterizer& fonts) {
    AtlasBuilder atlas("ui");
    const ColorF red = ColorF::rgb(214, 40, 40);
    const ColorF blue = ColorF::rgb(30, 100, 220);
    const ColorF green = ColorF::rgb(30, 170, 70);
    const ColorF yellow = ColorF::rgb(246, 200, 40);

    // The roads' marks.
    atlas.add("red_dot", dot(32, red, true));
    atlas.add("blue_dot", dot(32, blue, true));
    atlas.add("green_dot", dot(32, green, true));
    // At 16 pixels the marks are flat; the shading is kept for the larger ones.
    atlas.add("red_dot_small", dot(16, red, false));
    atlas.add("blue_dot_small", dot(16, blue, false));
    atlas.add("yellow_dot", dot(16, yellow, false));
    // The rings come in two strokes, 4.5 and 3 pixels, on canvases of the same size, so one can
    // replace the other in place.
    atlas.add("red_circle", ring(32, red, 4.5f));
    atlas.add("blue_circle", ring(32, blue, 4.5f));
    atlas.add("red_circle2", ring(32, red, 3.0f));
    atlas.add("blue_circle2", ring(32, blue, 3.0f));
    atlas.add("green_slash", slash(32, green, 4.0f));
    atlas.add("red_slash", slash(32, red, 4.5f));
    atlas.add("blue_slash", slash(32, blue, 4.5f));
    // Drawn under a bead and tinted gold there: a white halo ring.
    atlas.add("natural_icon", ring(40, ColorF{1, 1, 1, 1}, 4.0f));

    // Plain white for fills and tinted shapes.
    ArtCanvas white(8, 8);
    // A distance of -10 everywhere means wholly inside, so all pixels are solid up to the corners
    // and stretching shows no soft edge.
    white.fill(0, 0, 8, 8, [](float, float) { return -10.0f; }, ColorF{1, 1, 1, 1});
    atlas.addSliced("white", std::move(white), 3);
    atlas.add("glow", icon(64, [](ArtCanvas& c, float d) {
        c.fill(0, 0, d, d, [=](float x, float y) { return sdf::circle(x, y, d * 0.5f, d * 0.5f, d * 0.5f); },
               [=](float x, float y) {
                   float t = sdf::len(x - d * 0.5f, y - d * 0.5f) / (d * 0.5f);
                   // The square of the fall-off makes the glow fade gently to nothing at the rim:
                   // halfway out the alpha is 0.25.
                   return ColorF{1, 1, 1, std::clamp(1.0f - t, 0.0f, 1.0f) * std::clamp(1.0f - t, 0.0f, 1.0f)};
               });
    }));

    // Buttons, drawn in nine slices.
    atlas.addSliced("button_green", buttonFace(ColorF::rgb(36, 160, 70), 96, 56, 18), 22);
    // All the buttons use slices of 22, wider than the corner radius of 18, so the round corners
    // stay whole and only straight parts are stretched. Of the 56 rows, 12 are left between the
    // slices.
    atlas.addSliced("button_red", buttonFace(ColorF::rgb(200, 40, 40), 96, 56, 18), 22);
    atlas.addSliced("button_blue", buttonFace(ColorF::rgb(40, 100, 210), 96, 56, 18), 22);
    atlas.addSliced("button_gold", buttonFace(ColorF::rgb(226, 166, 36), 96, 56, 18), 22);
    atlas.addSliced("button_grey", buttonFace(ColorF::rgb(110, 112, 120), 96, 56, 18), 22);
    atlas.addSliced("button_white01", buttonFace(ColorF::rgb(236, 236, 236), 96, 56, 18), 22);
    // A rim width of 0 means no rim is painted, so its empty colour does not matter.
    atlas.addSliced("box_fill", roundedPlate(48, 48, 12, ColorF{1, 1, 1, 1}, {}, 0), 16);
    atlas.addSliced("box_button", roundedPlate(64, 64, 16, ColorF{1, 1, 1, 1}, ColorF::rgb(190, 190, 190), 2), 20);
    atlas.addSliced("box_trough", roundedPlate(48, 48, 12, ColorF{0, 0, 0, 0.5f}, ColorF{0, 0, 0, 0.35f}, 2), 16);
    // A gloss to lay over a button: white, strongest at the top and fading out by the middle.
    atlas.addSliced("button_white03_overlay", icon(96, [](ArtCanvas& c, float d) {
        c.fill(0, 0, d, d, [=](float x, float y) { return sdf::roundedRect(x, y, 4, 3, d - 4, d * 0.48f, 16); },
               [=](float, float y) { return ColorF{1, 1, 1, 0.4f * (1.0f - y / (d * 0.5f))}; });
    }), 22);
    // Slices of 28 hold the corner radius of 22 and the rim; a wider corner would need a wider
    // slice.
    atlas.addSliced("panel", roundedPlate(96, 96, 22, ColorF{0.04f, 0.12f, 0.08f, 0.92f}, GOLD, 3), 28);
    // A window plate for themes to tint: a mid-grey fill inside a white rim, so one colour gives a
    // darker plate with a lighter edge.
    atlas.addSliced("panel_tint", roundedPlate(96, 96, 22, ColorF{0.5f, 0.5f, 0.52f, 1}, ColorF{1, 1, 1, 1}, 3), 28);
    // The night sky behind a table of the midnight look, stretched over the margins round the
    // felt: deep blue far from it, violet where it meets the felt's edge. One picture per side,
    // the glow on the side that meets the felt, so no band is drawn turned.
    auto sky = [](float distance) {
        // The bands reach far past any screen's edge; the glow rises over the last eighth.
        const float t = std::clamp((distance - 0.86f) / 0.14f, 0.0f, 1.0f);
        // t * t * (3 - 2 * t) eases the change at both ends, so no hard line shows where the glow
        // begins. At 0.93 t is 0.5 and the colours are mixed evenly.
        return ColorF::mix(ColorF::rgb(8, 10, 36), ColorF::rgb(60, 28, 100), t * t * (3 - 2 * t));
    };
    const std::array<std::pair<const char*, bool>, 4> sides = {
        {{"backdrop_midnight_above", false}, {"backdrop_midnight_below", false},
         {"backdrop_midnight_left", true}, {"backdrop_midnight_right", true}}};
    for (std::size_t i = 0; i < sides.size(); ++i) {
        const bool across = sides[i].second;
        // The colour changes in one direction only, so 16 pixels are enough for the other one.
        ArtCanvas band(across ? 256 : 16, across ? 16 : 256);
        const bool glowAtEnd = i == 0 || i == 2;  // above: at its bottom; left: at its right
        band.paintAll([&](float x, float y) {
            const float along = (across ? x : y) / 256.0f;
            // The sky is violet at distance 1, so the pictures whose felt lies at the start, below
            // and right, run the other way.
            return sky(glowAtEnd ? along : 1.0f - along);
        });
        atlas.add(sides[i].first, std::move(band));
    }
    atlas.addSliced("panel_light", roundedPlate(96, 96, 22, ColorF::rgb(250, 246, 236), GOLD, 3), 28);
    atlas.addSliced("bg_collect01", roundedPlate(64, 64, 14, ColorF::rgb(250, 250, 250), ColorF::rgb(214, 180, 90), 2), 18);

    // Badges behind a hand's result, and the pill behind counters.
    atlas.addSliced("badge_green", roundedPlate(88, 44, 21, green, ColorF{1, 1, 1, 0.9f}, 2), 21);
    // With 44 rows and slices of 21 only two rows remain to be stretched, and the radius of 21
    // makes the ends nearly half circles.
    atlas.addSliced("badge_red", roundedPlate(88, 44, 21, red, ColorF{1, 1, 1, 0.9f}, 2), 21);
    atlas.addSliced("badge_blue", roundedPlate(88, 44, 21, blue, ColorF{1, 1, 1, 0.9f}, 2), 21);
    atlas.addSliced("badge_yellow", roundedPlate(88, 44, 21, ColorF::rgb(222, 170, 20), ColorF{1, 1, 1, 0.9f}, 2), 21);
    atlas.addSliced("counter_frame", roundedPlate(64, 40, 19, ColorF{0, 0, 0, 0.55f}, GOLD.withAlpha(0.9f), 2), 19);

    // The experience bar: a dark frame and its fill.
    atlas.addSliced("bar_frame", roundedPlate(48, 24, 11, ColorF{0, 0, 0, 0.6f}, GOLD, 2), 11);
    ArtCanvas fill(32, 16);
    // A radius of 7.5 is half of the 15 pixels between the edges, so the bar's ends are half
    // circles.
    fill.fill(0, 0, 32, 16, [](float x, float y) { return sdf::roundedRect(x, y, 0.5f, 0.5f, 31.5f, 15.5f, 7.5f); },
              [](float, float y) { return ColorF::mix(ColorF::rgb(150, 240, 90), ColorF::rgb(40, 160, 50), y / 16.0f); });
    // Slices of 8 take up the whole height of 16, so only the width has a middle part to stretch.
    atlas.addSliced("bar_fill", std::move(fill), 8);
    ArtCanvas gold(32, 16);
    gold.fill(0, 0, 32, 16, [](float x, float y) { return sdf::roundedRect(x, y, 0.5f, 0.5f, 31.5f, 15.5f, 7.5f); },
              [](float, float y) { return ColorF::mix(ColorF::rgb(255, 230, 120), ColorF::rgb(210, 150, 20), y / 16.0f); });
    atlas.addSliced("bar_fill_gold", std::move(gold), 8);

    // Icons.
    atlas.add("icon_star", icon(48, [](ArtCanvas& c, float d) {
        // The centre lies below the middle because the lower points reach down only 0.81 of the
        // radius. The star thus runs from 0.06 to about 0.93 of the height and looks centred.
        auto p = starPoints(d * 0.5f, d * 0.54f, d * 0.48f, d * 0.2f);
        c.fill(0, 0, d, d, [&](float x, float y) { return sdf::polygon(x, y, p.data(), 10); },
               [=](float, float y) { return ColorF::mix(ColorF::rgb(255, 236, 120), ColorF::rgb(230, 150, 20), y / d); });
    }));
    atlas.add("bigstar", icon(96, [](ArtCanvas& c, float d) {
        auto p = starPoints(d * 0.5f, d * 0.54f, d * 0.48f, d * 0.2f);
        c.fill(0, 0, d, d, [&](float x, float y) { return sdf::polygon(x, y, p.data(), 10); },
               [=](float, float y) { return ColorF::mix(ColorF::rgb(255, 240, 140), ColorF::rgb(230, 150, 20), y / d); });
    }));
    atlas.add("icon_lock", icon(48, [](ArtCanvas& c, float d) {
        c.fill(0, 0, d, d, [=](float x, float y) {
            // The shackle is the outline of a rounded box.
            float shackle = std::abs(sdf::roundedRect(x, y, d * 0.3f, d * 0.1f, d * 0.7f, d * 0.6f, d * 0.2f)) - d * 0.05f;
            // Cuts the outline off at half height, leaving an arch. The body starts at 0.42 and is
            // painted later, so it hides the cut ends.
            return std::max(shackle, y - d * 0.5f);
        }, ColorF::rgb(200, 200, 210));
        c.fill(0, 0, d, d, [=](float x, float y) { return sdf::roundedRect(x, y, d * 0.18f, d * 0.42f, d * 0.82f, d * 0.92f, 5); },
               [=](float, float y) { return ColorF::mix(ColorF::rgb(250, 210, 80), ColorF::rgb(196, 140, 20), y / d); });
        c.fill(0, 0, d, d, [=](float x, float y) { return sdf::circle(x, y, d * 0.5f, d * 0.64f, d * 0.07f); },
               ColorF::rgb(90, 60, 10));
    }));
    atlas.add("gift2", icon(64, [](ArtCanvas& c, float d) {
        c.fill(0, 0, d, d, [=](float x, float y) { return sdf::roundedRect(x, y, d * 0.12f, d * 0.4f, d * 0.88f, d * 0.94f, 4); },
               ColorF::rgb(200, 40, 60));
        c.fill(0, 0, d, d, [=](float x, float y) { return sdf::roundedRect(x, y, d * 0.06f, d * 0.28f, d * 0.94f, d * 0.44f, 3); },
               ColorF::rgb(226, 56, 76));
        // A vertical strip, limited to the stretch from the top of the lid to the bottom of the
        // box.
        c.fill(0, 0, d, d, [=](float x, float y) {
            float band = std::abs(x - d * 0.5f) - d * 0.07f;
            return std::max(band, std::max(d * 0.28f - y, y - d * 0.94f));
        }, GOLD);
        // Two outlined ovals side by side above the lid make the bow.
        c.fill(0, 0, d, d, [=](float x, float y) {
            float a = std::abs(sdf::ellipse(x, y, d * 0.36f, d * 0.18f, d * 0.14f, d * 0.09f)) - d * 0.04f;
            float b = std::abs(sdf::ellipse(x, y, d * 0.64f, d * 0.18f, d * 0.14f, d * 0.09f)) - d * 0.04f;
            return std::min(a, b);
        }, GOLD);
    }));
    atlas.add("credits", icon(64, [](ArtCanvas& c, float d) {
        for (int i = 3; i >= 0; --i) {
            float cy = d * 0.72f - i * d * 0.12f;
            c.fill(0, 0, d, d, [=](float x, float y) { return sdf::ellipse(x, y, d * 0.5f, cy, d * 0.36f, d * 0.14f); },
                   ColorF::rgb(200, 146, 24));
            c.fill(0, 0, d, d, [=](float x, float y) { return sdf::ellipse(x, y, d * 0.5f, cy - 2, d * 0.36f, d * 0.14f); },
                   ColorF::rgb(250, 206, 70));
        }
    }));
    atlas.add("arrow_left", icon(48, [](ArtCanvas& c, float d) {
        const PointF p[] = {{d * 0.68f, d * 0.14f}, {d * 0.68f, d * 0.86f}, {d * 0.24f, d * 0.5f}};
        // Taking 3 from the distance grows the triangle by three pixels and rounds its corners.
        c.fill(0, 0, d, d, [&](float x, float y) { return sdf::polygon(x, y, p, 3) - 3.0f; }, GOLD);
    }));
    atlas.add("arrow_right", icon(48, [](ArtCanvas& c, float d) {
        // The left arrow mirrored: each x is 1 minus the one there, so 0.68 becomes 0.32 and 0.24
        // becomes 0.76.
        const PointF p[] = {{d * 0.32f, d * 0.14f}, {d * 0.32f, d * 0.86f}, {d * 0.76f, d * 0.5f}};
        c.fill(0, 0, d, d, [&](float x, float y) { return sdf::polygon(x, y, p, 3) - 3.0f; }, GOLD);
    }));
    atlas.add("icon_close", icon(48, [](ArtCanvas& c, float d) {
        c.fill(0, 0, d, d, [=](float x, float y) { return sdf::circle(x, y, d * 0.5f, d * 0.5f, d * 0.46f); },
               ColorF::rgb(190, 36, 36));
        c.fill(0, 0, d, d, [=](float x, float y) {
            float a = sdf::segment(x, y, {d * 0.33f, d * 0.33f}, {d * 0.67f, d * 0.67f});
            float b = sdf::segment(x, y, {d * 0.67f, d * 0.33f}, {d * 0.33f, d * 0.67f});
            // The distance to two bare lines less a twentieth of the side gives strokes a tenth of
            // the icon wide, with rounded ends.
            return std::min(a, b) - d * 0.05f;
        }, ColorF{1, 1, 1, 1});
    }));
    atlas.add("icon_history", icon(48, [](ArtCanvas& c, float d) {
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) {
                // A chequered pattern: five red rings at the corners and centre, four blue ones
                // between them.
                bool redMark = (row + col) % 2 == 0;
                float cx = d * (0.22f + 0.28f * col);
                float cy = d * (0.22f + 0.28f * row);
                c.fill(0, 0, d, d, [=](float x, float y) { return std::abs(sdf::circle(x, y, cx, cy, d * 0.1f)) - 1.5f; },
                       redMark ? ColorF::rgb(236, 64, 56) : ColorF::rgb(64, 140, 255));
            }
        }
    }));
    atlas.add("icon_plus", icon(40, [](ArtCanvas& c, float d) {
        c.fill(0, 0, d, d, [=](float x, float y) { return sdf::circle(x, y, d * 0.5f, d * 0.5f, d * 0.46f); },
               ColorF::rgb(40, 170, 70));
        c.fill(0, 0, d, d, [=](float x, float y) {
            float a = sdf::segment(x, y, {d * 0.3f, d * 0.5f}, {d * 0.7f, d * 0.5f});
            float b = sdf::segment(x, y, {d * 0.5f, d * 0.3f}, {d * 0.5f, d * 0.7f});
            return std::min(a, b) - d * 0.06f;
        }, ColorF{1, 1, 1, 1});
    }));
    // The features' icons.
    atlas.add("icon_video", icon(48, [](ArtCanvas& c, float d) {
        c.fill(0, 0, d, d, [=](float x, float y) { return sdf::roundedRect(x, y, d * 0.06f, d * 0.2f, d * 0.94f, d * 0.8f, 7); },
               ColorF::rgb(200, 40, 40));
        const PointF p[] = {{d * 0.4f, d * 0.34f}, {d * 0.4f, d * 0.66f}, {d * 0.68f, d * 0.5f}};
        c.fill(0, 0, d, d, [&](float x, float y) { return sdf::polygon(x, y, p, 3); }, ColorF{1, 1, 1, 1});
    }));
    atlas.add("icon_clock", icon(48, [](ArtCanvas& c, float d) {
        c.fill(0, 0, d, d, [=](float x, float y) { return sdf::circle(x, y, d * 0.5f, d * 0.5f, d * 0.46f); }, GOLD);
        c.fill(0, 0, d, d, [=](float x, float y) { return sdf::circle(x, y, d * 0.5f, d * 0.5f, d * 0.37f); },
               ColorF::rgb(250, 246, 236));
        // The hands: the longer points straight up, the shorter to the lower right.
        c.fill(0, 0, d, d, [=](float x, float y) {
            float a = sdf::segment(x, y, {d * 0.5f, d * 0.5f}, {d * 0.5f, d * 0.24f});
            float b = sdf::segment(x, y, {d * 0.5f, d * 0.5f}, {d * 0.68f, d * 0.58f});
            return std::min(a, b) - d * 0.04f;
        }, ColorF::rgb(40, 30, 20));
    }));
    atlas.add("icon_trophy", icon(48, [](ArtCanvas& c, float d) {
        c.fill(0, 0, d, d, [=](float x, float y) {
            float cup = sdf::ellipse(x, y, d * 0.5f, d * 0.3f, d * 0.28f, d * 0.26f);
            // Cuts off the top of the oval at 0.14 of the height, so the cup has a straight brim.
            cup = std::max(cup, d * 0.14f - y);
            float stem = sdf::roundedRect(x, y, d * 0.44f, d * 0.5f, d * 0.56f, d * 0.78f, 1);
            float base = sdf::roundedRect(x, y, d * 0.28f, d * 0.76f, d * 0.72f, d * 0.9f, 3);
            float handles = std::min(std::abs(sdf::circle(x, y, d * 0.22f, d * 0.3f, d * 0.1f)) - d * 0.035f,
                                     std::abs(sdf::circle(x, y, d * 0.78f, d * 0.3f, d * 0.1f)) - d * 0.035f);
            return std::min(std::min(cup, stem), std::min(base, handles));
        }, [=](float, float y) { return ColorF::mix(ColorF::rgb(255, 230, 110), ColorF::rgb(200, 130, 20), y / d); });
    }));
    atlas.add("icon_club", icon(48, [](ArtCanvas& c, float d) {
        // The third figure is drawn last and stands lower, so it appears in front of the other
        // two.
        const float xs[3] = {0.24f, 0.76f, 0.5f};
        const ColorF colours[3] = {ColorF::rgb(64, 140, 255), ColorF::rgb(236, 64, 56), ColorF::rgb(40, 170, 70)};
        for (int i = 0; i < 3; ++i) {
            const float cx = d * xs[i];
            const float top = i == 2 ? d * 0.3f : d * 0.22f;
            c.fill(0, 0, d, d, [=](float x, float y) {
                float head = sdf::circle(x, y, cx, top, d * 0.12f);
                float body = sdf::ellipse(x, y, cx, top + d * 0.4f, d * 0.2f, d * 0.22f);
                return std::min(head, std::max(body, top + d * 0.18f - y));
            }, colours[i]);
        }
    }));
    atlas.add("icon_crown", icon(48, [](ArtCanvas& c, float d) {
        const PointF p[] = {{d * 0.1f, d * 0.78f}, {d * 0.1f, d * 0.3f},  {d * 0.32f, d * 0.52f}, {d * 0.5f, d * 0.2f},
                            {d * 0.68f, d * 0.52f}, {d * 0.9f, d * 0.3f}, {d * 0.9f, d * 0.78f}};
        c.fill(0, 0, d, d, [&](float x, float y) { return sdf::polygon(x, y, p, 7); },
               [=](float, float y) { return ColorF::mix(ColorF::rgb(255, 236, 120), ColorF::rgb(214, 150, 20), y / d); });
    }));
    atlas.add("icon_gear", icon(48, [](ArtCanvas& c, float d) {
        c.fill(0, 0, d, d, [=](float x, float y) {
            const float dx = x - d * 0.5f;
            const float dy = y - d * 0.5f;
            const float r = sdf::len(dx, dy);
            // The cosine of eight times the angle passes 0.2 eight times in a turn, which makes
            // eight teeth. Each is about 20 of the 45 degrees wide and reaches out to 0.46 instead
            // of 0.36.
            const float teeth = std::cos(std::atan2(dy, dx) * 8.0f) > 0.2f ? d * 0.46f : d * 0.36f;
            // The second term cuts the round hole in the middle.
            return std::max(r - teeth, d * 0.14f - r);
        }, ColorF::rgb(200, 204, 214));
    }));
    atlas.add("icon_calendar", icon(48, [](ArtCanvas& c, float d) {
        c.fill(0, 0, d, d, [=](float x, float y) { return sdf::roundedRect(x, y, d * 0.1f, d * 0.16f, d * 0.9f, d * 0.9f, 5); },
               ColorF::rgb(250, 246, 236));
        // The page's own shape again, cut off below 0.38, so the red header has the same rounded
        // upper corners as the page.
        c.fill(0, 0, d, d, [=](float x, float y) {
            return std::max(sdf::roundedRect(x, y, d * 0.1f, d * 0.16f, d * 0.9f, d * 0.9f, 5), y - d * 0.38f);
        }, ColorF::rgb(214, 40, 40));
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 3; ++col) {
                const float cx = d * (0.3f + 0.2f * col);
                const float cy = d * (0.55f + 0.2f * row);
                c.fill(0, 0, d, d, [=](float x, float y) { return sdf::circle(x, y, cx, cy, d * 0.055f); },
                       ColorF::rgb(60, 60, 70));
            }
    }));
    (void)fonts;
    return atlas.build(1024);
}

// Builds all the atlases at once, one after another with the same rasterizer. A new atlas has to
// be added here and in painters().
std::vector<Atlas> ProceduralArt::build(TextRasterizer& fonts) {
    std::vector<Atlas> atlases;
    atlases.push_back(buildTable(fonts));
    atlases.push_back(buildCards(fonts));
    atlases.push_back(buildChips(fonts));
    atlases.push_back(buildUi(fonts));
    atlases.push_back(AvatarArt::build(fonts));
    atlases.push_back(buildStore(fonts));
    return atlases;
}

// Hands out the builders themselves without running them, so a caller can build an atlas when it
// wants to. All six have the same signature, so two in the wrong order would still compile and
// give the wrong pictures.
ArtSource ProceduralArt::painters() {
    return {buildUi, buildTable, buildChips, AvatarArt::build, buildStore, buildCards};
}

