/*
 * Records drawing calls in a DrawList and reads them back by kind and through the accessor for
 * each payload. Clip depth is state of the list: it decides whether a pop is recorded, and clear
 * resets it along with the commands.
 */
#include "engine/render/DrawList.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(DrawListTest, CommandsKeepTheirOrderAndUnbalancedPopsAreDropped) {
    DrawList list;
    list.popClip();  // nothing to pop: ignored
    list.fill(PixelRect{0, 0, 1, 1}, Rgba{1, 2, 3, 4});
    list.pushClip(PixelRect{0, 0, 5, 5});
    list.sprite("ui", "red_dot", PixelRect{1, 1, 2, 2});
    list.text("7", PixelRect{0, 0, 9, 9}, 12, Rgba{});
    list.popClip();
    list.popClip();  // one more than pushed: ignored
    // Of the seven calls above, the first and the last pop are ignored, which leaves five.
    ASSERT_EQ(list.size(), 5u);
    const auto& c = list.commands();
    EXPECT_EQ(c[0].kind, DrawCommand::Kind::Fill);
    EXPECT_EQ(c[1].kind, DrawCommand::Kind::ClipPush);
    EXPECT_EQ(list.spriteAt(c[2]).sprite, "red_dot");
    EXPECT_EQ(list.textAt(c[3]).text, "7");
    EXPECT_EQ(c[4].kind, DrawCommand::Kind::ClipPop);

    list.pushClip(PixelRect{});
    list.clear();
    EXPECT_TRUE(list.empty());
    list.popClip();  // the clip pushed before the clear is gone with it
    EXPECT_TRUE(list.empty());
}

TEST(DrawListTest, ColoursConvertFromFloatsAndFade) {
    // Channels are rounded, not truncated: 0.5 × 255 = 127.5 becomes 128.
    EXPECT_EQ(Rgba::fromFloats(1, 0.5f, 0, 1), (Rgba{255, 128, 0, 255}));
    EXPECT_EQ(Rgba::fromFloats(2, -1, 0.0f, 0.78431374f), (Rgba{255, 0, 0, 200}));
    EXPECT_EQ((Rgba{10, 20, 30, 200}).withAlpha(0.5f).a, 100);
}

}  // namespace
}  // namespace engine
