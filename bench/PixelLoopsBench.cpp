// The software back end's pixel loops, each over one 1280 × 720 screen, beside a memset of the
// same screen: a translucent fill (a popup's dim), a picture blended at its own size, tinted,
// stretched, turned, and text coverage. Reported as pixels a second.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/platform/sdl/PixelLoops.h"

namespace {

using namespace engine;

constexpr int W = 1280;
constexpr int H = 720;

// A picture with every kind of pixel a sprite has: opaque, translucent and empty.
std::vector<std::uint32_t> samplePicture(int w, int h) {
    std::vector<std::uint32_t> p(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint32_t a = static_cast<std::uint32_t>((x * 7 + y * 3) % 3 == 0 ? 255 : (x + y) % 256);
            p[static_cast<std::size_t>(y) * w + x] = a << 24 | static_cast<std::uint32_t>(x & 0xFF) << 16 |
                                                     static_cast<std::uint32_t>(y & 0xFF) << 8 | 0x40u;
        }
    return p;
}

struct Screen {
    std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(static_cast<std::size_t>(W) * H, 0xFF204030u);
    pixels::Plane plane{pixels.data(), W, W, H};
};

// Pixels a second, the figure to compare between the loops.
void perPixel(benchmark::State& state) { state.SetItemsProcessed(state.iterations() * W * H); }

void BM_Memset(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) {
        std::memset(screen.pixels.data(), 0x30, screen.pixels.size() * 4);
        benchmark::ClobberMemory();
    }
    perPixel(state);
}

void BM_FillTranslucent(benchmark::State& state) {
    Screen screen;
    int alpha = 0;
    for (auto _ : state) {
        pixels::fill(screen.plane, screen.plane.box(), Rgba{0, 0, 0, static_cast<std::uint8_t>(20 + (alpha++ & 127))});
        benchmark::ClobberMemory();
    }
    perPixel(state);
}

void BM_PictureBlended(benchmark::State& state) {
    Screen screen;
    const bool tinted = state.range(0) != 0;
    std::vector<std::uint32_t> picture = samplePicture(W, H);
    const pixels::Plane source{picture.data(), W, W, H};
    const Rgba tint = tinted ? Rgba{255, 200, 160, 200} : Rgba{255, 255, 255, 255};
    for (auto _ : state) {
        pixels::picture(screen.plane, screen.plane.box(), screen.plane.box(), source, pixels::SourceRect{0, 0, W, H},
                        tint, false);
        benchmark::ClobberMemory();
    }
    perPixel(state);
}

void BM_PictureStretched(benchmark::State& state) {
    Screen screen;
    std::vector<std::uint32_t> picture = samplePicture(320, 180);
    const pixels::Plane source{picture.data(), 320, 320, 180};
    for (auto _ : state) {
        pixels::picture(screen.plane, screen.plane.box(), screen.plane.box(), source, pixels::SourceRect{0, 0, 320, 180},
                        Rgba{255, 255, 255, 235}, false);
        benchmark::ClobberMemory();
    }
    perPixel(state);
}

void BM_PictureTurned(benchmark::State& state) {
    Screen screen;
    std::vector<std::uint32_t> picture = samplePicture(320, 180);
    const pixels::Plane source{picture.data(), 320, 320, 180};
    // Covering the screen, turned by a few degrees as a dealt card is.
    const pixels::Turn turn{-40, -40, W + 80, H + 80, 4, false};
    for (auto _ : state) {
        pixels::turnedPicture(screen.plane, screen.plane.box(), source, pixels::SourceRect{0, 0, 320, 180}, turn,
                              Rgba{255, 255, 255, 235});
        benchmark::ClobberMemory();
    }
    perPixel(state);
}

void BM_Coverage(benchmark::State& state) {
    Screen screen;
    std::vector<std::uint8_t> mask(static_cast<std::size_t>(W) * H);
    for (std::size_t i = 0; i < mask.size(); ++i) mask[i] = static_cast<std::uint8_t>(i % 5 == 0 ? 255 : i % 3 == 0 ? 0 : i & 0xFF);
    for (auto _ : state) {
        pixels::coverage(screen.plane, 0, 0, mask.data(), W, H, screen.plane.box(), Rgba{250, 230, 140, 220});
        benchmark::ClobberMemory();
    }
    perPixel(state);
}

BENCHMARK(BM_Memset)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FillTranslucent)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PictureBlended)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PictureStretched)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PictureTurned)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Coverage)->Unit(benchmark::kMicrosecond);

}  // namespace
