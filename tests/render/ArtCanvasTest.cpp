/*
 * Checks the canvas that shapes, alpha masks and whole pictures are painted on. A shape is a
 * signed distance function, negative inside, and fill turns the distance at a pixel's centre into
 * coverage: about 0.5 minus the distance, held between 0 and 1. Layers composite over each other,
 * and toRgba8 hands the result out as straight-alpha bytes. The last test paints one picture
 * window by window and demands the same bytes as painting it whole.
 */
#include "engine/render/ArtCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace engine {
namespace {

const ColorF RED{1, 0, 0, 1};

// Pixel (30, 20) has its centre at (30.5, 20.5), about 10.51 from the circle's centre. Less the
// radius of 10.3, that is 0.21 outside, so the pixel is covered in part.
TEST(ArtCanvasTest, CircleEdgesArePartlyCovered) {
    ArtCanvas c(40, 40);
    c.fill(0, 0, 40, 40, [](float x, float y) { return sdf::circle(x, y, 20, 20, 10.3f); }, RED);
    EXPECT_FLOAT_EQ(c.pixel(20, 20).a, 1.0f);
    EXPECT_FLOAT_EQ(c.pixel(2, 2).a, 0.0f);
    // The pixel whose centre lies 0.2 px outside the edge is covered by roughly 0.3.
    float edge = c.pixel(30, 20).a;
    EXPECT_GT(edge, 0.1f);
    EXPECT_LT(edge, 0.9f);
}

TEST(ArtCanvasTest, PartlyCoveredPixelsKeepTheirColour) {
    // Straight alpha out: an edge pixel is the shape's colour, faded, never darkened.
    ArtCanvas c(4, 1);
    c.fill(0, 0, 4, 1, [](float x, float) { return x - 2.0f; }, ColorF{0.8f, 0.4f, 0.2f, 1});
    auto bytes = c.toRgba8();
    // Pixel 2 (centre 2.5) is outside by 0.5 px: coverage 0. Pixel 1 fully in.
    EXPECT_EQ(bytes[1 * 4 + 3], 255);
    EXPECT_EQ(bytes[2 * 4 + 3], 0);
    // The centre of the single pixel is at 0.5, right on the edge, so coverage is a half: alpha
    // 128, while red stays 0.8 * 255 = 204 and green 0.4 * 255 = 102.
    ArtCanvas half(1, 1);
    half.fill(0, 0, 1, 1, [](float x, float) { return x - 0.5f; }, ColorF{0.8f, 0.4f, 0.2f, 1});
    auto h = half.toRgba8();
    EXPECT_NEAR(h[3], 128, 1);
    EXPECT_NEAR(h[0], 204, 1);
    EXPECT_NEAR(h[1], 102, 1);
}

TEST(ArtCanvasTest, ShapesAreSignedInsideAndOutside) {
    const PointF triangle[] = {{0, 0}, {10, 0}, {0, 10}};
    struct Case {
        const char* name;
        float inside;
        float outside;
    };
    // Some outside points are still within the shape's bounds: (0.2, 0.2) is in the rectangle but
    // about 0.96 beyond its rounded corner, and (9, 9) is past the triangle's slanted side. The
    // sector spans angles 1.2 to 1.9, so (0, 15), at about 1.57, is in and (15, 0), at 0, is out.
    const Case cases[] = {
        {"polygon", sdf::polygon(2, 2, triangle, 3), sdf::polygon(9, 9, triangle, 3)},
        {"rounded rect", sdf::roundedRect(5, 5, 0, 0, 10, 10, 3), sdf::roundedRect(0.2f, 0.2f, 0, 0, 10, 10, 3)},
        {"ellipse", sdf::ellipse(5, 5, 5, 5, 8, 3), sdf::ellipse(5, 9, 5, 5, 8, 3)},
        {"sector", sdf::annularSector(0, 15, 0, 0, 10, 20, 1.2f, 1.9f), sdf::annularSector(15, 0, 0, 0, 10, 20, 1.2f, 1.9f)},
    };
    for (const Case& c : cases) {
        EXPECT_LT(c.inside, 0.0f) << c.name;
        EXPECT_GT(c.outside, 0.0f) << c.name;
    }
    // Distances are in pixels near the edge, which the anti-aliasing relies on.
    EXPECT_NEAR(sdf::ellipse(13, 5, 5, 5, 8, 3), 0.0f, 0.01f);
    EXPECT_NEAR(sdf::ellipse(14, 5, 5, 5, 8, 3), 1.0f, 0.05f);
}

TEST(ArtCanvasTest, MasksAndCanvasesCompositeOver) {
    AlphaMask mask{2, 1, {255, 0}};
    ArtCanvas c(3, 3);
    c.drawMask(mask, 1, 1, RED);
    EXPECT_FLOAT_EQ(c.pixel(1, 1).a, 1.0f);
    EXPECT_FLOAT_EQ(c.pixel(2, 1).a, 0.0f);

    // Half-transparent blue over opaque red mixes to 0.5 of each and stays opaque.
    ArtCanvas top(1, 1);
    top.fill(0, 0, 1, 1, [](float, float) { return -1.0f; }, ColorF{0, 0, 1, 0.5f});
    c.drawCanvas(top, 1, 1);
    ColorF mixed = c.pixel(1, 1);
    EXPECT_NEAR(mixed.r, 0.5f, 1e-4);
    EXPECT_NEAR(mixed.b, 0.5f, 1e-4);
    EXPECT_FLOAT_EQ(mixed.a, 1.0f);

    // A turned mask lands where it was turned to: a bar along x turned a quarter is along y.
    AlphaMask bar{5, 1, {255, 255, 255, 255, 255}};
    // The bar is centred on (4.5, 4.5). Unturned it would cover x 2 to 7 in row 4; turned it
    // covers y 2 to 7 in column 4, so pixel (4, 2) fills and (2, 4) stays empty.
    ArtCanvas turned(9, 9);
    turned.drawMaskTransformed(bar, 4.5f, 4.5f, 3.14159265f * 0.5f, 1.0f, RED);
    EXPECT_GT(turned.pixel(4, 2).a, 0.9f);
    EXPECT_LT(turned.pixel(2, 4).a, 0.1f);

    ArtCanvas squashed(4, 2);
    ArtCanvas solid(4, 4);
    solid.fill(0, 0, 4, 4, [](float, float) { return -1.0f; }, RED);
    squashed.drawCanvasScaled(solid, 0, 0, 4, 2);
    EXPECT_GT(squashed.pixel(1, 1).a, 0.99f);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Paints a little of everything a canvas does, at the picture's coordinates.
void paintSample(ArtCanvas& c, const ArtCanvas& stamp, const AlphaMask& mask) {
    c.paintAll([](float x, float y) { return ColorF{x / 64.0f, y / 48.0f, 0.3f, 1}; });
    c.fill(5, 3, 40, 30, [](float x, float y) { return sdf::circle(x, y, 22, 16, 12.6f); }, ColorF{1, 0.2f, 0, 0.7f});
    c.drawMask(mask, 30, 20, ColorF{0, 0, 1, 0.8f});
    c.drawMaskTransformed(mask, 18, 34, 0.6f, 1.7f, ColorF{1, 1, 0, 0.9f});
    c.drawCanvas(stamp, 44, 9, 0.8f);
    c.drawCanvasScaled(stamp, 3.5f, 25.25f, 21.0f, 13.0f);
    c.shade([](float x, float y) { return 0.8f + 0.004f * (x + y); });
}

TEST(ArtCanvasTest, APicturePaintedWindowByWindowEqualsItPaintedWhole) {
    ArtCanvas stamp(12, 9);
    stamp.fill(0, 0, 12, 9, [](float x, float y) { return sdf::roundedRect(x, y, 1, 1, 11, 8, 3); }, ColorF{0, 1, 0, 1});
    AlphaMask mask{7, 5, {}};
    // Runs from 0 to 34 * 7 = 238, so the mask's pixels all differ and none overflows a byte.
    for (int i = 0; i < 35; ++i) mask.alpha.push_back(static_cast<std::uint8_t>(i * 7));
    constexpr int W = 64;
    constexpr int H = 48;
    ArtCanvas whole(W, H);
    paintSample(whole, stamp, mask);
    const std::vector<std::uint8_t> expected = whole.toRgba8();
    // Bands of rows as the atlas paints them, and windows that cut through columns too.
    struct Window {
        int x, y, w, h;
    };
    for (const Window& step : {Window{0, 0, W, 7}, Window{0, 0, 17, 11}, Window{0, 0, W, 1}}) {
        std::vector<std::uint8_t> joined(expected.size(), 0);
        for (int y = 0; y < H; y += step.h) {
            for (int x = 0; x < W; x += step.w) {
                const int w = std::min(step.w, W - x);
                const int h = std::min(step.h, H - y);
                // The window's origin goes along, so paintSample can use the same picture
                // coordinates in every window. The last window of a row may be narrower: steps of
                // 17 leave 64 - 51 = 13 columns.
                ArtCanvas window(w, h, x, y);
                paintSample(window, stamp, mask);
                const std::vector<std::uint8_t> bytes = window.toRgba8();
                for (int row = 0; row < h; ++row)
                    std::copy_n(&bytes[static_cast<std::size_t>(row) * w * 4], w * 4,
                                &joined[(static_cast<std::size_t>(y + row) * W + x) * 4]);
            }
        }
        EXPECT_EQ(joined, expected) << "windows of " << step.w << " x " << step.h;
    }
}

}  // namespace
}  // namespace engine
