// The software back end's loops against the blend they promise, pixel by pixel: each channel
// becomes (s × a + d × (255 − a)) / 255 and the alpha a + d × (255 − a) / 255, rounded to the
// nearest, with the source first multiplied by a tint. The loops work on several pixels at a
// time and finish a row one by one, so every row length from 1 to 13 and a start off the
// target's first column are drawn, over pixels of every kind (empty, opaque, translucent, in
// runs and mixed). A stretched picture is checked against the plain bilinear mix, and a turned
// one against where quarter turns and mirrors take each pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/sdl/PixelLoops.h"

namespace engine {
namespace {

constexpr int W = 16;
constexpr int H = 3;

int rounded(int x) { return (2 * x + 255) / 510; }  // x / 255 to the nearest (never a tie)

int channel(std::uint32_t p, int shift) { return static_cast<int>((p >> shift) & 0xFF); }

// The straight-alpha blend of one source pixel (channels already tinted) over a target pixel.
std::uint32_t blended(std::uint32_t d, int r, int g, int b, int a) {
    auto mix = [&](int s, int dc) { return static_cast<std::uint32_t>(rounded(s * a + dc * (255 - a))); };
    return mix(255, channel(d, 24)) << 24 | mix(r, channel(d, 16)) << 16 | mix(g, channel(d, 8)) << 8 | mix(b, channel(d, 0));
}

// Pixels of every kind, four-pixel runs of empty and of opaque ones among them.
std::uint32_t samplePixel(int i) {
    const int kind = (i / 4) % 4;
    const std::uint32_t colour = static_cast<std::uint32_t>((i * 53) & 0xFF) << 16 |
                                 static_cast<std::uint32_t>((i * 97 + 11) & 0xFF) << 8 |
                                 static_cast<std::uint32_t>((i * 31 + 200) & 0xFF);
    const std::uint32_t alpha = kind == 0 ? 0 : kind == 1 ? 255 : static_cast<std::uint32_t>((i * 37) & 0xFF);
    return alpha << 24 | colour;
}

std::vector<std::uint32_t> sampleTarget() {
    std::vector<std::uint32_t> t(W * H);
    for (int i = 0; i < W * H; ++i) t[static_cast<std::size_t>(i)] = samplePixel(i * 7 + 3) | 0x40000000u;
    return t;
}

struct Row {
    int x0;
    int count;
};

std::vector<Row> rows() {
    std::vector<Row> out;
    for (int count = 1; count <= 13; ++count) out.push_back(Row{count % 3, count});
    return out;
}

// Checks every pixel of the target: inside the drawn row it must be `expected`, outside unchanged.
template <class Expected>
void expectRow(const std::vector<std::uint32_t>& before, const std::vector<std::uint32_t>& after, const Row& row,
               const std::string& what, Expected expected) {
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * W + x;
            const bool inside = y == 1 && x >= row.x0 && x < row.x0 + row.count;
            const std::uint32_t want = inside ? expected(before[at], x - row.x0) : before[at];
            ASSERT_EQ(after[at], want) << what << ", row of " << row.count << " from " << row.x0 << ", pixel " << x
                                       << "," << y;
        }
    }
}

TEST(PixelLoopsTest, FillsBlendTheirColourByItsAlpha) {
    for (const int alpha : {0, 1, 77, 128, 200, 254, 255}) {
        const Rgba colour{250, 16, 130, static_cast<std::uint8_t>(alpha)};
        for (const Row& row : rows()) {
            std::vector<std::uint32_t> target = sampleTarget();
            const std::vector<std::uint32_t> before = target;
            pixels::fill(pixels::Plane{target.data(), W, W, H}, PixelBox{row.x0, 1, row.x0 + row.count, 2}, colour);
            expectRow(before, target, row, "alpha " + std::to_string(alpha), [&](std::uint32_t d, int) {
                if (alpha == 0) return d;
                if (alpha == 255) return 0xFF000000u | 250u << 16 | 16u << 8 | 130u;
                return blended(d, 250, 16, 130, alpha);
            });
        }
    }
}

TEST(PixelLoopsTest, PicturesBlendEachPixelInTheirTint) {
    struct Case {
        const char* name;
        Rgba tint;
    };
    const Case cases[] = {
        {"untinted", Rgba{255, 255, 255, 255}},
        {"faded", Rgba{255, 255, 255, 128}},
        {"tinted", Rgba{200, 255, 90, 255}},
        {"tinted and faded", Rgba{10, 180, 255, 33}},
    };
    std::vector<std::uint32_t> picture(W * H);
    for (int i = 0; i < W * H; ++i) picture[static_cast<std::size_t>(i)] = samplePixel(i);
    const pixels::Plane source{picture.data(), W, W, H};
    for (const Case& c : cases) {
        for (const Row& row : rows()) {
            std::vector<std::uint32_t> target = sampleTarget();
            const std::vector<std::uint32_t> before = target;
            const PixelBox place{row.x0, 1, row.x0 + row.count, 2};
            // The picture's second row, from its first column (whole runs of empty and opaque
            // pixels) or from its sixth (runs cut across).
            const int from = row.count % 2 == 0 ? 0 : 5;
            pixels::picture(pixels::Plane{target.data(), W, W, H}, place, place, source,
                            pixels::SourceRect{from, 1, row.count, 1}, c.tint, false);
            expectRow(before, target, row, c.name, [&](std::uint32_t d, int i) {
                const std::uint32_t s = picture[static_cast<std::size_t>(W + from + i)];
                return blended(d, rounded(channel(s, 16) * c.tint.r), rounded(channel(s, 8) * c.tint.g),
                               rounded(channel(s, 0) * c.tint.b), rounded(channel(s, 24) * c.tint.a));
            });
        }
    }
}

TEST(PixelLoopsTest, TextCoverageBlendsTheColourByCoverageAndAlpha) {
    std::vector<std::uint8_t> mask(W);
    for (int i = 0; i < W; ++i) mask[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i < 4 ? 0 : i < 8 ? 255 : i * 41);
    for (const int alpha : {255, 190, 1}) {
        const Rgba colour{255, 230, 140, static_cast<std::uint8_t>(alpha)};
        for (const Row& row : rows()) {
            std::vector<std::uint32_t> target = sampleTarget();
            const std::vector<std::uint32_t> before = target;
            // The mask placed at the target's first column and cut to the row.
            pixels::coverage(pixels::Plane{target.data(), W, W, H}, 0, 1, mask.data(), W, 1,
                             PixelBox{row.x0, 1, row.x0 + row.count, 2}, colour);
            expectRow(before, target, row, "alpha " + std::to_string(alpha), [&](std::uint32_t d, int i) {
                const int m = mask[static_cast<std::size_t>(row.x0 + i)];
                return blended(d, 255, 230, 140, rounded(m * alpha));
            });
        }
    }
}

// The plain bilinear stretch: output pixel centres matched to the source's, each channel mixed
// across the two nearest columns (cut to a whole value), then down the two nearest rows (rounded).
std::uint32_t stretchedAt(const std::vector<std::uint32_t>& picture, int pw, int ph, int ow, int oh, int x, int y) {
    struct Near {
        int first, second, weight;
    };
    auto nearest = [](int i, int out, int size) {
        if (out == size) return Near{i, i, 0};
        const double centre = (i + 0.5) * size / out - 0.5;
        const std::int64_t fixed = std::clamp<std::int64_t>(
            static_cast<std::int64_t>(std::floor(centre * 65536 + 1e-9)), 0, static_cast<std::int64_t>(size - 1) * 65536);
        const int first = static_cast<int>(fixed >> 16);
        return Near{first, std::min(first + 1, size - 1), static_cast<int>((fixed >> 8) & 0xFF)};
    };
    const Near u = nearest(x, ow, pw), v = nearest(y, oh, ph);
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        auto across = [&](int row) {
            const int a = channel(picture[static_cast<std::size_t>(row) * pw + u.first], shift);
            const int b = channel(picture[static_cast<std::size_t>(row) * pw + u.second], shift);
            return (a * (256 - u.weight) + b * u.weight) >> 8;
        };
        out |= static_cast<std::uint32_t>((across(v.first) * (256 - v.weight) + across(v.second) * v.weight + 128) >> 8) << shift;
    }
    return out;
}

TEST(PixelLoopsTest, StretchedPicturesMixTheirNearestPixels) {
    struct Case {
        const char* name;
        int width, height;
    };
    const Case cases[] = {
        {"grown both ways", 37, 29}, {"shrunk both ways", 5, 3}, {"one column", 1, 17},
        {"wider, as tall", 23, 7},   {"narrower, taller", 6, 40},
    };
    constexpr int PW = 11;
    constexpr int PH = 7;
    std::vector<std::uint32_t> picture(PW * PH);
    for (int i = 0; i < PW * PH; ++i) picture[static_cast<std::size_t>(i)] = samplePixel(i * 5 + 1);
    const pixels::Plane source{picture.data(), PW, PW, PH};
    for (const Case& c : cases) {
        std::vector<std::uint32_t> out(static_cast<std::size_t>(c.width) * c.height, 0);
        pixels::stretchInto(pixels::Plane{out.data(), c.width, c.width, c.height}, source, pixels::SourceRect{0, 0, PW, PH});
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                ASSERT_EQ(out[static_cast<std::size_t>(y) * c.width + x], stretchedAt(picture, PW, PH, c.width, c.height, x, y))
                    << c.name << ", pixel " << x << "," << y;
    }
}

// Turned by quarter turns or mirrored, every pixel centre falls on a source pixel's centre:
// each source pixel lands whole where the turn takes it, and nothing else is drawn.
TEST(PixelLoopsTest, QuarterTurnsAndMirrorsMoveEachPixelWhole) {
    struct Case {
        const char* name;
        float degrees;
        bool mirrored;
        // Where the pixel centre at (dx, dy) from the picture's centre lands, from the centre.
        std::pair<float, float> (*lands)(float dx, float dy);
    };
    const Case cases[] = {
        {"mirrored", 0, true, [](float dx, float dy) { return std::pair{-dx, dy}; }},
        {"a quarter turn clockwise", 90, false, [](float dx, float dy) { return std::pair{-dy, dx}; }},
        {"a half turn", 180, false, [](float dx, float dy) { return std::pair{-dx, -dy}; }},
        {"a quarter turn back, mirrored", -90, true, [](float dx, float dy) { return std::pair{dy, dx}; }},
    };
    constexpr int PW = 6;
    constexpr int PH = 4;
    constexpr int SIZE = 16;
    std::vector<std::uint32_t> picture(PW * PH);
    for (int i = 0; i < PW * PH; ++i) picture[static_cast<std::size_t>(i)] = 0xFF000000u | static_cast<std::uint32_t>(i * 0x0A0B07);
    const pixels::Plane source{picture.data(), PW, PW, PH};
    for (const Case& c : cases) {
        std::vector<std::uint32_t> target(SIZE * SIZE, 0xFF102030u);
        const pixels::Turn turn{5, 6, PW, PH, c.degrees, c.mirrored};
        pixels::turnedPicture(pixels::Plane{target.data(), SIZE, SIZE, SIZE}, PixelBox{0, 0, SIZE, SIZE}, source,
                              pixels::SourceRect{0, 0, PW, PH}, turn, Rgba{255, 255, 255, 255});
        std::vector<std::uint32_t> expected(SIZE * SIZE, 0xFF102030u);
        for (int j = 0; j < PH; ++j) {
            for (int i = 0; i < PW; ++i) {
                const auto [x, y] = c.lands(i + 0.5f - PW / 2.0f, j + 0.5f - PH / 2.0f);
                const int ox = static_cast<int>(std::floor(turn.x + PW / 2.0f + x));
                const int oy = static_cast<int>(std::floor(turn.y + PH / 2.0f + y));
                expected[static_cast<std::size_t>(oy) * SIZE + ox] = picture[static_cast<std::size_t>(j) * PW + i];
            }
        }
        for (int y = 0; y < SIZE; ++y)
            for (int x = 0; x < SIZE; ++x)
                ASSERT_EQ(target[static_cast<std::size_t>(y) * SIZE + x], expected[static_cast<std::size_t>(y) * SIZE + x])
                    << c.name << ", pixel " << x << "," << y;
    }
}

}  // namespace
}  // namespace engine
