/*
 * Checks how two successive draw lists are compared to find the parts of the screen to draw again.
 * FrameDamage keeps what the last update saw, so a test feeds it one list, then another, and looks
 * at the boxes returned. The boxes must cover the old and new places of what changed, stay clear
 * of what did not, and number at most MAX_BOXES. The whole screen comes back for the first frame,
 * after invalidate, and on a new size or clear colour.
 */
#include "engine/render/FrameDamage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr PixelBox SCREEN{0, 0, 1000, 800};

// Rounds outward, so a pixel the rectangle touches only in part is still inside: x 10.2 with width
// 5 gives 10 to 16. The right and bottom edges are exclusive.
PixelBox boxOf(const PixelRect& r) {
    return PixelBox{static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(r.y)),
                    static_cast<int>(std::ceil(r.x + r.w)), static_cast<int>(std::ceil(r.y + r.h))};
}

// Commands write exactly their rectangles.
PixelBox bounds(const DrawList& list, const DrawCommand& c) {
    switch (c.kind) {
        case DrawCommand::Kind::Sprite: return boxOf(list.spriteAt(c).dest);
        case DrawCommand::Kind::Fill: return boxOf(list.fillAt(c).dest);
        case DrawCommand::Kind::Text: return boxOf(list.textAt(c).box);
        // Clip commands paint nothing themselves, so they get an empty box.
        default: return PixelBox{};
    }
}

// Feeds in one frame and returns the boxes to redraw. Each call replaces the remembered frame, so
// the order of calls is the order of frames.
std::vector<PixelBox> update(FrameDamage& damage, const DrawList& list) {
    return damage.update(list, SCREEN, bounds, [](const PixelRect& r) { return boxOf(r); });
}

// A small table: a felt over the screen, a chip, a card, a counter.
void table(DrawList& list) {
    list.sprite("table", "felt", PixelRect{0, 0, 1000, 800});
    list.sprite("chips", "chip", PixelRect{100, 100, 50, 50});
    list.sprite("cards", "card", PixelRect{400, 300, 100, 140});
    list.text("1,000", PixelRect{700, 20, 200, 40}, 24, Rgba{});
}

// A second frame, with what its damage must and must not reach. When whole is set the two lists
// are not looked at, and the result has to be exactly the screen.
struct Case {
    const char* name;
    std::function<void(DrawList&)> after;  // the frame after `table`
    std::vector<PixelBox> covered;         // each inside the damage
    std::vector<PixelBox> untouched;       // outside every box
    bool whole = false;
};

TEST(FrameDamageTest, OnlyWhatChangedIsDrawnAgain) {
    const Case cases[] = {
        {"nothing changed", table, {}, {SCREEN}},
        {"the counter ticks",
         [](DrawList& l) {
             l.sprite("table", "felt", PixelRect{0, 0, 1000, 800});
             l.sprite("chips", "chip", PixelRect{100, 100, 50, 50});
             l.sprite("cards", "card", PixelRect{400, 300, 100, 140});
             l.text("1,500", PixelRect{700, 20, 200, 40}, 24, Rgba{});
         },
         {{700, 20, 900, 60}}, {{100, 100, 150, 150}, {400, 300, 500, 440}}},
        {"the chip moves: where it was and where it is",
         [](DrawList& l) {
             l.sprite("table", "felt", PixelRect{0, 0, 1000, 800});
             // The new place overlaps the old one, x 130 to 150 and y 110 to 150. Both need
             // drawing, the old one to bring back the felt under the chip.
             l.sprite("chips", "chip", PixelRect{130, 110, 50, 50});
             l.sprite("cards", "card", PixelRect{400, 300, 100, 140});
             l.text("1,000", PixelRect{700, 20, 200, 40}, 24, Rgba{});
         },
         {{100, 100, 150, 150}, {130, 110, 180, 160}}, {{400, 300, 500, 440}, {700, 20, 900, 60}}},
        {"the card fades",
         [](DrawList& l) {
             l.sprite("table", "felt", PixelRect{0, 0, 1000, 800});
             l.sprite("chips", "chip", PixelRect{100, 100, 50, 50});
             // Same place and same picture: the tint alone makes it a change.
             l.sprite("cards", "card", PixelRect{400, 300, 100, 140}, Rgba{255, 255, 255, 128});
             l.text("1,000", PixelRect{700, 20, 200, 40}, 24, Rgba{});
         },
         {{400, 300, 500, 440}}, {{100, 100, 150, 150}}},
        {"the chip goes under the card it now overlaps",
         [](DrawList& l) {
             l.sprite("table", "felt", PixelRect{0, 0, 1000, 800});
             l.sprite("chips", "chip", PixelRect{420, 320, 50, 50});
             l.sprite("cards", "card", PixelRect{400, 300, 100, 140});
             l.text("1,000", PixelRect{700, 20, 200, 40}, 24, Rgba{});
         },
         {{420, 320, 470, 370}, {100, 100, 150, 150}}, {{700, 20, 900, 60}}},
        {"the card and the counter change places in the order, not on the screen",
         [](DrawList& l) {
             l.sprite("table", "felt", PixelRect{0, 0, 1000, 800});
             l.sprite("chips", "chip", PixelRect{100, 100, 50, 50});
             // The card and the counter do not overlap, so swapping them alters no pixel. The case
             // asks only that the chip stays out of the damage.
             l.text("1,000", PixelRect{700, 20, 200, 40}, 24, Rgba{});
             l.sprite("cards", "card", PixelRect{400, 300, 100, 140});
         },
         {}, {{100, 100, 150, 150}}},
        {"a clip now cuts the unchanged card",
         [](DrawList& l) {
             l.sprite("table", "felt", PixelRect{0, 0, 1000, 800});
             l.sprite("chips", "chip", PixelRect{100, 100, 50, 50});
             // The clip ends at y 350 while the card runs to 440, so its lower 90 rows must be
             // cleared although the card's own command is the same.
             l.pushClip(PixelRect{0, 0, 1000, 350});
             l.sprite("cards", "card", PixelRect{400, 300, 100, 140});
             l.popClip();
             l.text("1,000", PixelRect{700, 20, 200, 40}, 24, Rgba{});
         },
         {{400, 300, 500, 440}}, {{100, 100, 150, 150}, {700, 20, 900, 60}}},
        {"a dim and a panel open over the table: drawn whole",
         [](DrawList& l) {
             table(l);
             l.fill(PixelRect{0, 0, 1000, 800}, Rgba{0, 0, 0, 150});
             l.sprite("ui", "panel", PixelRect{200, 200, 600, 400});
         },
         {}, {}, true},
        {"a chip far off the screen moves: no pixel changes",
         [](DrawList& l) {
             table(l);
             // Spans -500 to -450 both ways, so nothing of it reaches the screen.
             l.sprite("chips", "chip", PixelRect{-500, -500, 50, 50});
         },
         {}, {SCREEN}},
        {"the card is gone",
         [](DrawList& l) {
             l.sprite("table", "felt", PixelRect{0, 0, 1000, 800});
             l.sprite("chips", "chip", PixelRect{100, 100, 50, 50});
             l.text("1,000", PixelRect{700, 20, 200, 40}, 24, Rgba{});
         },
         {{400, 300, 500, 440}}, {{100, 100, 150, 150}}},
        {"another clear colour", [](DrawList& l) {
             table(l);
             // The commands are the same, but the clear colour lies under the whole screen.
             l.setClearColor(Rgba{0, 40, 0, 255});
         }, {}, {}, true},
    };
    for (const Case& c : cases) {
        FrameDamage damage;
        DrawList before;
        table(before);
        EXPECT_EQ(update(damage, before), std::vector<PixelBox>{SCREEN}) << c.name << ": the first frame is whole";
        DrawList after;
        c.after(after);
        const std::vector<PixelBox> boxes = update(damage, after);
        if (c.whole) {
            EXPECT_EQ(boxes, std::vector<PixelBox>{SCREEN}) << c.name;
            continue;
        }
        EXPECT_LE(boxes.size(), FrameDamage::MAX_BOXES) << c.name;
        for (const PixelBox& must : c.covered) {
            bool inside = false;
            // One box must hold the whole rectangle; two boxes that share it between them would
            // not pass.
            for (const PixelBox& b : boxes) inside |= b.contains(must);
            EXPECT_TRUE(inside) << c.name << ": " << must.x0 << "," << must.y0 << " is not drawn again";
        }
        for (const PixelBox& keep : c.untouched) {
            for (const PixelBox& b : boxes)
                EXPECT_TRUE(b.intersect(keep).empty()) << c.name << ": " << keep.x0 << "," << keep.y0 << " is drawn again";
        }
    }
}

TEST(FrameDamageTest, ManyScatteredChangesMergeIntoAFewBoxesThatCoverThemAll) {
    FrameDamage damage;
    auto dots = [](DrawList& l, float shift) {
        l.sprite("table", "felt", PixelRect{0, 0, 1000, 800});
        // Thirty dots of 10 pixels in six columns and five rows, the first at (0, 0) and the last
        // at (800, 600) before the shift.
        for (int i = 0; i < 30; ++i)
            l.sprite("chips", "chip", PixelRect{static_cast<float>(i % 6) * 160 + shift, static_cast<float>(i / 6) * 150, 10, 10});
    };
    DrawList first, second;
    dots(first, 0);
    dots(second, 3);
    update(damage, first);
    const std::vector<PixelBox> boxes = update(damage, second);
    ASSERT_FALSE(boxes.empty());
    ASSERT_LE(boxes.size(), FrameDamage::MAX_BOXES);
    ASSERT_NE(boxes, std::vector<PixelBox>{SCREEN});
    for (int i = 0; i < 30; ++i) {
        const int x = (i % 6) * 160;
        const int y = (i / 6) * 150;
        bool inside = false;
        // A dot that goes from x to x + 3 touches x to x + 13 over the two frames.
        for (const PixelBox& b : boxes) inside |= b.contains(PixelBox{x, y, x + 13, y + 10});
        EXPECT_TRUE(inside) << "dot " << i;
    }
}

TEST(FrameDamageTest, AnInvalidatedOrResizedScreenIsDrawnWhole) {
    FrameDamage damage;
    DrawList list;
    table(list);
    update(damage, list);
    // The same list again leaves nothing to draw, which shows that the full redraw below comes
    // from invalidate and not from the list.
    EXPECT_TRUE(update(damage, list).empty());
    damage.invalidate();
    EXPECT_EQ(update(damage, list), std::vector<PixelBox>{SCREEN});
    // Has as many pixels as SCREEN, 800,000, so a comparison by area would not notice the change.
    const PixelBox other{0, 0, 800, 1000};
    EXPECT_EQ(damage.update(list, other, bounds, [](const PixelRect& r) { return boxOf(r); }), std::vector<PixelBox>{other});
}

}  // namespace
}  // namespace engine
