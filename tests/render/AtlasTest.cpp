/*
 * Packs small solid-colour canvases through an AtlasBuilder and inspects the Atlas that build
 * returns. The first case compares the frames pairwise and then samples rgba, so both the layout
 * and the copied pixels are covered. The second reads the captured log, which must be started
 * before build to see the message.
 */
#include "engine/render/Atlas.h"

#include <gtest/gtest.h>

#include "base/Log.h"

namespace engine {
namespace {

ArtCanvas solid(int w, int h, ColorF c) {
    ArtCanvas canvas(w, h);
    // The shape function answers -1 at any point, which counts as inside, so the colour covers the
    // whole canvas.
    canvas.fill(0, 0, static_cast<float>(w), static_cast<float>(h), [](float, float) { return -1.0f; }, c);
    return canvas;
}

TEST(AtlasTest, PackedSpritesDoNotOverlapAndKeepTheirPixels) {
    AtlasBuilder builder("test");
    const int sizes[][2] = {{30, 20}, {50, 10}, {8, 40}, {64, 64}, {12, 12}, {100, 5}, {3, 3}};
    for (int i = 0; i < 7; ++i) {
        builder.add("s" + std::to_string(i), solid(sizes[i][0], sizes[i][1], ColorF{i / 7.0f, 0.5f, 1, 1}));
    }
    builder.addSliced("frame", solid(20, 20, ColorF{1, 1, 1, 1}), 6);
    // The widest sprite is 100 pixels and takes 102 with its repeated edges, which still fits the
    // limit of 128.
    Atlas atlas = builder.build(128);
    ASSERT_EQ(atlas.names.size(), 8u);
    EXPECT_LE(atlas.width, 128);
    for (const auto& [name, a] : atlas.frames) {
        EXPECT_GE(a.x, 1);
        EXPECT_GE(a.y, 1);
        EXPECT_LE(a.x + a.w + 1, atlas.width) << name;
        EXPECT_LE(a.y + a.h + 1, atlas.height) << name;
        for (const auto& [other, b] : atlas.frames) {
            if (name == other) continue;
            // Including the one-pixel repeated edge, rectangles stay apart.
            bool apart = a.x + a.w + 1 <= b.x - 1 || b.x + b.w + 1 <= a.x - 1 || a.y + a.h + 1 <= b.y - 1 ||
                         b.y + b.h + 1 <= a.y - 1;
            EXPECT_TRUE(apart) << name << " and " << other;
        }
    }
    const SpriteFrame* s3 = atlas.find("s3");
    ASSERT_NE(s3, nullptr);
    // Rows follow one another with four bytes to a pixel, so index 2 is blue and index 3 is alpha.
    auto at = [&](int x, int y) { return &atlas.rgba[(static_cast<std::size_t>(y) * atlas.width + x) * 4]; };
    EXPECT_EQ(at(s3->x + 10, s3->y + 10)[2], 255);
    EXPECT_EQ(at(s3->x - 1, s3->y + 10)[3], 255);  // the repeated edge
    EXPECT_EQ(atlas.find("frame")->left, 6);
    EXPECT_EQ(atlas.find("missing"), nullptr);
}

TEST(AtlasTest, ANameGivenTwiceIsReported) {
    base::LogCapture log;
    AtlasBuilder builder("twice");
    builder.add("a", solid(2, 2, ColorF{}));
    builder.add("a", solid(3, 3, ColorF{}));
    builder.build();
    EXPECT_TRUE(log.contains("Atlas :: sprite named twice: a"));
}

}  // namespace
}  // namespace engine
