/*
 * Paints the pictures of the avatars atlas from signed distance shapes: functions that are
 * negative inside a shape, zero on its edge and positive outside. A picture starts with the round
 * plate, then a portrait or an emblem goes over it in layers, so the order of the fill calls
 * decides what covers what. Portraits come from a table of colours and features, emblems from a
 * switch on their kind. Sizes are mostly fractions of the picture's side, with y running
 * downwards, while rims and thin lines are given in pixels. The builder mixes both sorts in a
 * fixed order, which also fixes the picture behind each sprite name.
 */
#include "art/AvatarArt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/render/ArtCanvas.h"

using engine::ArtCanvas;
using engine::ColorF;
using engine::PointF;
namespace sdf = engine::sdf;

namespace {

const ColorF GOLD = ColorF::rgb(232, 200, 118);
const ColorF GOLD_DARK = ColorF::rgb(150, 104, 30);

// The choices that tell one portrait from another; portrait() draws the rest the same way for
// everyone. The cap of style 5 and the beard of style 3 are painted in the hair colour.
struct Portrait {
    ColorF plate;
    ColorF skin;
    ColorF hair;
    ColorF shirt;
    int hairStyle;  // 0 short, 1 long, 2 bun, 3 bald with a beard, 4 curls, 5 cap
    bool glasses;
};

// The row order decides which sprite shows whom: rows 0 to 4 become avatar_00 to avatar_04 and
// rows 5 to 9 become avatar_08 to avatar_12. Moving a row changes the picture behind an existing
// name.
const Portrait PORTRAITS[10] = {
    {ColorF::rgb(52, 110, 190), ColorF::rgb(240, 200, 160), ColorF::rgb(70, 44, 24), ColorF::rgb(200, 40, 50), 0, false},
    {ColorF::rgb(170, 50, 80), ColorF::rgb(250, 214, 180), ColorF::rgb(230, 180, 70), ColorF::rgb(30, 120, 90), 1, false},
    {ColorF::rgb(40, 140, 110), ColorF::rgb(150, 100, 70), ColorF::rgb(24, 20, 20), ColorF::rgb(240, 190, 60), 2, false},
    {ColorF::rgb(120, 70, 170), ColorF::rgb(220, 170, 130), ColorF::rgb(120, 120, 124), ColorF::rgb(40, 60, 130), 3, true},
    {ColorF::rgb(210, 120, 40), ColorF::rgb(110, 72, 50), ColorF::rgb(30, 24, 22), ColorF::rgb(230, 230, 235), 4, false},
    {ColorF::rgb(30, 90, 70), ColorF::rgb(245, 205, 170), ColorF::rgb(180, 60, 30), ColorF::rgb(80, 40, 120), 1, true},
    {ColorF::rgb(190, 60, 60), ColorF::rgb(200, 150, 110), ColorF::rgb(50, 30, 20), ColorF::rgb(20, 20, 30), 5, false},
    {ColorF::rgb(60, 60, 80), ColorF::rgb(255, 224, 196), ColorF::rgb(250, 236, 180), ColorF::rgb(200, 60, 120), 2, false},
    {ColorF::rgb(20, 120, 160), ColorF::rgb(170, 118, 84), ColorF::rgb(60, 40, 30), ColorF::rgb(250, 200, 40), 0, true},
    {ColorF::rgb(140, 110, 40), ColorF::rgb(236, 190, 150), ColorF::rgb(40, 40, 44), ColorF::rgb(180, 30, 40), 3, false},
};

// The round coloured plate with its gold rim that every picture sits on.
void plate(ArtCanvas& c, float d, ColorF colour) {
    // Three discs, each smaller than the last, make the rim. At 112 pixels the radii are 55, 53
    // and 49, which leaves two pixels of dark gold and four of bright gold round the colour.
    const float m = d * 0.5f;
    c.fill(0, 0, d, d, [=](float x, float y) { return sdf::circle(x, y, m, m, m - 1.0f); }, GOLD_DARK);
    c.fill(0, 0, d, d, [=](float x, float y) { return sdf::circle(x, y, m, m, m - 3.0f); }, GOLD);
    c.fill(0, 0, d, d, [=](float x, float y) { return sdf::circle(x, y, m, m, m - 7.0f); }, [=](float x, float y) {
        // The light sits up and left of the middle. t is 0 there, giving the brightest colour, and
        // reaches 1 at 1.4 radii away, where the plate is darkest.
        const float t = std::clamp(sdf::len(x - m * 0.7f, y - m * 0.6f) / (m * 1.4f), 0.0f, 1.0f);
        return ColorF::mix(colour.scaled(1.35f), colour.scaled(0.7f), t);
    });
}

// Keeps a shape inside the plate, so shoulders and hair never cover the rim.
template <typename Shape>
auto clipped(float d, Shape shape) {
    const float m = d * 0.5f;
    // The larger of two signed distances is their intersection, so a point counts as inside only
    // when both shapes contain it. The radius matches the coloured disc in plate(), and the two
    // must stay equal.
    return [=](float x, float y) { return std::max(shape(x, y), sdf::circle(x, y, m, m, m - 7.0f)); };
}

// Paints from back to front: shirt, neck, hair behind the head, head, ears, hair on top, then the
// face. Moving a step changes what is hidden; long hair drawn after the head, for instance, would
// cover the face.
void portrait(ArtCanvas& c, float d, const Portrait& p) {
    plate(c, d, p.plate);
    const float m = d * 0.5f;
    // Shoulders and neck.
    c.fill(0, 0, d, d, clipped(d, [=](float x, float y) { return sdf::ellipse(x, y, m, d * 1.02f, d * 0.36f, d * 0.26f); }),
           p.shirt);
    c.fill(0, 0, d, d, [=](float x, float y) { return sdf::roundedRect(x, y, m - d * 0.07f, d * 0.58f, m + d * 0.07f, d * 0.8f, 4); },
           p.skin.scaled(0.88f));
    // Long hair falls behind the head.
    if (p.hairStyle == 1)
        c.fill(0, 0, d, d, clipped(d, [=](float x, float y) {
                   return sdf::roundedRect(x, y, m - d * 0.25f, d * 0.26f, m + d * 0.25f, d * 0.78f, d * 0.18f);
               }), p.hair);
    // The bun reaches from 0.09 to 0.31 of the height, and the head starts at 0.225, so the head
    // and the hair drawn later cover its lower part.
    if (p.hairStyle == 2)
        c.fill(0, 0, d, d, [=](float x, float y) { return sdf::circle(x, y, m, d * 0.2f, d * 0.11f); }, p.hair);
    // The head.
    const float headY = d * 0.45f;
    c.fill(0, 0, d, d, [=](float x, float y) { return sdf::ellipse(x, y, m, headY, d * 0.19f, d * 0.225f); },
           [=](float x, float y) {
               // Shades the face from left to right: t is 0 up to a tenth of the width left of the
               // middle and 1 from three tenths right of it.
               const float t = std::clamp((x - m + d * 0.1f) / (d * 0.4f), 0.0f, 1.0f);
               (void)y;
               return ColorF::mix(p.skin.scaled(1.05f), p.skin.scaled(0.9f), t);
           });
    // Ears.
    for (float side : {-1.0f, 1.0f})
        c.fill(0, 0, d, d, [=](float x, float y) { return sdf::circle(x, y, m + side * d * 0.19f, headY + 2, d * 0.04f); },
               p.skin.scaled(0.92f));
    // Hair on top.
    switch (p.hairStyle) {
        case 0:
        case 1:
        case 2:
            c.fill(0, 0, d, d, [=](float x, float y) {
                const float cap = sdf::ellipse(x, y, m, headY - d * 0.07f, d * 0.205f, d * 0.18f);
                // Cuts the hair ellipse off along a line and keeps what is above it. Near the
                // middle the line is the fringe, at 0.37 of the height; more than 0.15 of the
                // width to either side it drops to eye level, which leaves sideburns.
                return std::max(cap, y - (headY - d * 0.08f) - (std::abs(x - m) > d * 0.15f ? d * 0.08f : 0.0f));
            }, p.hair);
            break;
        case 3:  // bald on top, a full beard
            c.fill(0, 0, d, d, [=](float x, float y) {
                const float jaw = sdf::ellipse(x, y, m, headY + d * 0.08f, d * 0.2f, d * 0.17f);
                // The reverse of the cut for the hair: only the part of the ellipse below the line
                // is kept. It ends at 0.70 of the height, a little below the chin at 0.675.
                return std::max(jaw, (headY + d * 0.03f) - y);
            }, p.hair);
            break;
        case 4:  // curls
            for (int k = 0; k < 9; ++k) {
                // Nine circles spread over the half turn from pi to two pi. With y running down,
                // the sine is negative there, so the curls go over the top of the head from one
                // side to the other.
                const float a = 3.14159f * (1.0f + k / 8.0f);
                const float cx = m + std::cos(a) * d * 0.17f;
                const float cy = headY - d * 0.04f + std::sin(a) * d * 0.19f;
                c.fill(0, 0, d, d, [=](float x, float y) { return sdf::circle(x, y, cx, cy, d * 0.07f); }, p.hair);
            }
            break;
        case 5:  // a cap with a peak
            c.fill(0, 0, d, d, [=](float x, float y) {
                const float crown = sdf::ellipse(x, y, m, headY - d * 0.1f, d * 0.2f, d * 0.15f);
                return std::max(crown, y - (headY - d * 0.09f));
            }, p.hair);
            c.fill(0, 0, d, d, [=](float x, float y) {
                // The peak reaches much further right than left of the middle, so the cap looks to
                // the side. It overlaps the lower edge of the crown and is lighter, to stand out
                // from it.
                return sdf::roundedRect(x, y, m - d * 0.05f, headY - d * 0.12f, m + d * 0.3f, headY - d * 0.07f, 3);
            }, p.hair.scaled(1.4f));
            break;
        default: break;
    }
    // Eyes, cheeks and a smile.
    const ColorF eye = ColorF::rgb(34, 26, 24);
    for (float side : {-1.0f, 1.0f}) {
        c.fill(0, 0, d, d, [=](float x, float y) { return sdf::circle(x, y, m + side * d * 0.075f, headY, d * 0.022f); },
               eye);
        c.fill(0, 0, d, d, [=](float x, float y) { return sdf::circle(x, y, m + side * d * 0.11f, headY + d * 0.07f, d * 0.03f); },
               ColorF::rgb(240, 110, 110, 0.35f));
        if (p.glasses)
            c.fill(0, 0, d, d, [=](float x, float y) {
                // Taking the absolute value of a circle's distance turns the disc into a ring,
                // here about two pixels wide. The lenses end 0.025 of the width from the middle,
                // which is where the bridge drawn below begins and ends.
                return std::abs(sdf::circle(x, y, m + side * d * 0.075f, headY, d * 0.05f)) - 1.1f;
            }, ColorF::rgb(30, 30, 34));
    }
    if (p.glasses)
        c.fill(0, 0, d, d, [=](float x, float y) {
            return sdf::segment(x, y, {m - d * 0.025f, headY}, {m + d * 0.025f, headY}) - 1.0f;
        }, ColorF::rgb(30, 30, 34));
    c.fill(0, 0, d, d, [=](float x, float y) {
        // The two angles lie evenly round 1.57, a quarter turn, so the arc is level. Style 3 gets
        // a pale mouth because its beard is already painted over this area.
        return sdf::annularSector(x, y, m, headY + d * 0.05f, d * 0.065f, d * 0.085f, 0.5f, 2.64f);
    }, p.hairStyle == 3 ? ColorF::rgb(250, 240, 230) : ColorF::rgb(150, 50, 50));
}

// Gives twice as many corners as the star has points, outer and inner in turn, starting at the
// top. Five points make ten corners 36 degrees apart. Callers pass that doubled number to
// sdf::polygon themselves.
std::vector<PointF> starPoints(float cx, float cy, float outer, float inner, int points) {
    std::vector<PointF> p;
    for (int i = 0; i < points * 2; ++i) {
        const float a = -1.5707963f + i * 3.14159265f / points;
        const float r = i % 2 == 0 ? outer : inner;
        p.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
    }
    return p;
}

// The card suits as shapes, for the emblem pictures.
float heart(float x, float y, float cx, float cy, float s) {
    const float a = sdf::circle(x, y, cx - s * 0.25f, cy - s * 0.1f, s * 0.27f);
    const float b = sdf::circle(x, y, cx + s * 0.25f, cy - s * 0.1f, s * 0.27f);
    const PointF tri[] = {{cx - s * 0.5f, cy}, {cx + s * 0.5f, cy}, {cx, cy + s * 0.55f}};
    // The smallest distance joins the parts into one shape. Taking one from the triangle's
    // distance grows it by a pixel, so it overlaps the two round lobes.
    return std::min({a, b, sdf::polygon(x, y, tri, 3) - 1.0f});
}

// Built like the heart turned upside down, with a triangular stem that starts inside the body so
// that no gap shows between them.
float spade(float x, float y, float cx, float cy, float s) {
    const float a = sdf::circle(x, y, cx - s * 0.25f, cy + s * 0.12f, s * 0.26f);
    const float b = sdf::circle(x, y, cx + s * 0.25f, cy + s * 0.12f, s * 0.26f);
    const PointF tri[] = {{cx - s * 0.5f, cy + s * 0.04f}, {cx + s * 0.5f, cy + s * 0.04f}, {cx, cy - s * 0.55f}};
    const PointF stem[] = {{cx, cy + s * 0.1f}, {cx - s * 0.2f, cy + s * 0.55f}, {cx + s * 0.2f, cy + s * 0.55f}};
    return std::min({a, b, sdf::polygon(x, y, tri, 3) - 1.0f, sdf::polygon(x, y, stem, 3)});
}

// kind must be 0 to 5, because it picks the plate colour before the switch is reached. build()
// passes exactly those values.
void emblem(ArtCanvas& c, float d, int kind) {
    const float m = d * 0.5f;
    const ColorF plates[6] = {ColorF::rgb(130, 30, 40), ColorF::rgb(24, 24, 40),   ColorF::rgb(30, 100, 60),
                              ColorF::rgb(40, 60, 140), ColorF::rgb(110, 40, 130), ColorF::rgb(20, 90, 100)};
    plate(c, d, plates[kind]);
    const ColorF white = ColorF::rgb(250, 246, 236);
    const ColorF red = ColorF::rgb(220, 36, 44);
    switch (kind) {
        case 0: {  // a crown
            const PointF crown[] = {{m - d * 0.28f, d * 0.66f}, {m - d * 0.3f, d * 0.32f}, {m - d * 0.14f, d * 0.48f},
                                    {m, d * 0.26f},            {m + d * 0.14f, d * 0.48f}, {m + d * 0.3f, d * 0.32f},
                                    {m + d * 0.28f, d * 0.66f}};
            c.fill(0, 0, d, d, [&](float x, float y) { return sdf::polygon(x, y, crown, 7); },
                   [=](float, float y) { return ColorF::mix(ColorF::rgb(255, 236, 130), ColorF::rgb(220, 150, 30), y / d); });
            for (float px : {-0.3f, 0.0f, 0.3f})
                c.fill(0, 0, d, d, [=](float x, float y) {
                    // One bead over each of the three tall tips, a hundredth of the width above
                    // it. The exact comparison with zero works because px comes straight from the
                    // list of literals.
                    return sdf::circle(x, y, m + px * d, px == 0.0f ? d * 0.25f : d * 0.31f, d * 0.04f);
                }, white);
            c.fill(0, 0, d, d, [=](float x, float y) { return sdf::circle(x, y, m, d * 0.56f, d * 0.05f); }, red);
            break;
        }
        case 1:  // a spade
            c.fill(0, 0, d, d, [=](float x, float y) { return spade(x, y, m, m - d * 0.02f, d * 0.5f); }, white);
            break;
        case 2: {  // a four-leaf clover
            for (int k = 0; k < 4; ++k) {
                // Starts at an eighth of a turn and moves on by a quarter each time, so the leaves
                // stand on the diagonals and leave room for the stem.
                const float a = 0.785f + k * 1.5708f;
                c.fill(0, 0, d, d, [=](float x, float y) {
                    return sdf::circle(x, y, m + std::cos(a) * d * 0.12f, m - d * 0.04f + std::sin(a) * d * 0.12f, d * 0.11f);
                }, ColorF::rgb(120, 220, 110));
            }
            c.fill(0, 0, d, d, [=](float x, float y) {
                return sdf::segment(x, y, {m, m + d * 0.05f}, {m + d * 0.1f, m + d * 0.3f}) - d * 0.025f;
            }, ColorF::rgb(90, 180, 80));
            break;
        }
        case 3: {  // a diamond with a shine
            const PointF gem[] = {{m, d * 0.2f}, {m + d * 0.24f, m}, {m, d * 0.8f}, {m - d * 0.24f, m}};
            c.fill(0, 0, d, d, [&](float x, float y) { return sdf::polygon(x, y, gem, 4); },
                   [=](float x, float) { return ColorF::mix(ColorF::rgb(255, 120, 120), red, x / d); });
            // Four points give eight corners, the count passed to sdf::polygon in the next call.
            auto star = starPoints(m + d * 0.14f, d * 0.3f, d * 0.08f, d * 0.025f, 4);
            c.fill(0, 0, d, d, [&](float x, float y) { return sdf::polygon(x, y, star.data(), 8); }, white);
            break;
        }
        case 4: {  // a pair of dice
            for (int k = 0; k < 2; ++k) {
                // The first die stands lower left and shows five, the second upper right and shows
                // three. Each is 0.26 of the picture wide and their centres are as far apart, so
                // they meet edge to edge.
                const float cx = m + (k == 0 ? -d * 0.13f : d * 0.13f);
                const float cy = m + (k == 0 ? d * 0.06f : -d * 0.06f);
                c.fill(0, 0, d, d, [=](float x, float y) {
                    return sdf::roundedRect(x, y, cx - d * 0.13f, cy - d * 0.13f, cx + d * 0.13f, cy + d * 0.13f, 5);
                }, white);
                const int pips = k == 0 ? 5 : 3;
                const float q = d * 0.07f;
                const PointF five[] = {{-q, -q}, {q, -q}, {0, 0}, {-q, q}, {q, q}};
                const PointF three[] = {{-q, -q}, {0, 0}, {q, q}};
                for (int i = 0; i < pips; ++i) {
                    const PointF o = pips == 5 ? five[i] : three[i];
                    c.fill(0, 0, d, d, [=](float x, float y) { return sdf::circle(x, y, cx + o.x, cy + o.y, d * 0.022f); },
                           ColorF::rgb(30, 30, 40));
                }
            }
            break;
        }
        case 5:  // a heart
            c.fill(0, 0, d, d, [=](float x, float y) { return heart(x, y, m, m - d * 0.02f, d * 0.5f); },
                   [=](float, float y) { return ColorF::mix(ColorF::rgb(255, 110, 120), red, y / d); });
            break;
        default: break;
    }
}

}  // namespace

// Pads to two digits, so index 5 gives "avatar_05". The buffer has room for every index below
// COUNT.
std::string AvatarArt::spriteName(int index) {
    char name[16];
    std::snprintf(name, sizeof name, "avatar_%02d", index);
    return name;
}

engine::Atlas AvatarArt::build(engine::TextRasterizer& fonts) {
    (void)fonts;
    engine::AtlasBuilder atlas(ATLAS);
    const float d = static_cast<float>(SIZE);
    // Each run of eight holds five portraits and three emblems. For i = 10 the remainder is 2,
    // giving portrait 1 * 5 + 2 = 7; for i = 14 it is 6, giving emblem 1 * 3 + 6 - 5 = 4. Sixteen
    // pictures use up the ten portraits and six emblems exactly, so a larger COUNT needs more of
    // both.
    for (int i = 0; i < COUNT; ++i) {
        ArtCanvas c(SIZE, SIZE);
        // Portraits and emblems take turns, so the grid reads as a mix.
        if (i % 8 < 5)
            portrait(c, d, PORTRAITS[(i / 8) * 5 + i % 8]);
        else
            emblem(c, d, (i / 8) * 3 + i % 8 - 5);
        atlas.add(spriteName(i), std::move(c));
    }
    ArtCanvas star(96, 96);
    // The centre lies four pixels below the middle because a five-pointed star reaches less far
    // down than up. Its tip is at 6 and its feet are near 89, so the margins come out almost
    // equal.
    auto points = starPoints(48, 52, 46, 19, 5);
    star.fill(0, 0, 96, 96, [&](float x, float y) { return sdf::polygon(x, y, points.data(), 10); },
              [](float, float y) { return ColorF::mix(ColorF::rgb(255, 240, 140), ColorF::rgb(230, 150, 20), y / 96); });
    atlas.add("bigstar", std::move(star));
    return atlas.build(1024);
}
