// Costs of the SDL back end: painting the start-up art, the time to the first drawn frame,
// drawing a full table frame with the software renderer at 1280 × 720, and encoding that
// frame as a screenshot's PNG.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

#include "art/ProceduralArt.h"
#include "art/SampleTableFrame.h"
#include "engine/platform/sdl/FontLibrary.h"
#include "engine/platform/sdl/SdlBackend.h"
#include "engine/render/PngWriter.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

// The calling thread's processor time: a frame's own cost, without the time the shared
// machine gave to other processes in the middle of it.
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

void BM_BuildArtAll(benchmark::State& state) {
    FontLibrary fonts(FontLibrary::defaultDirectory());
    for (auto _ : state) benchmark::DoNotOptimize(ProceduralArt::build(fonts));
}
void BM_BuildArtTable(benchmark::State& state) {
    FontLibrary fonts(FontLibrary::defaultDirectory());
    for (auto _ : state) benchmark::DoNotOptimize(ProceduralArt::buildTable(fonts));
}
void BM_BuildArtCards(benchmark::State& state) {
    FontLibrary fonts(FontLibrary::defaultDirectory());
    for (auto _ : state) benchmark::DoNotOptimize(ProceduralArt::buildCards(fonts));
}
void BM_BuildArtChips(benchmark::State& state) {
    FontLibrary fonts(FontLibrary::defaultDirectory());
    for (auto _ : state) benchmark::DoNotOptimize(ProceduralArt::buildChips(fonts));
}
void BM_BuildArtUi(benchmark::State& state) {
    FontLibrary fonts(FontLibrary::defaultDirectory());
    for (auto _ : state) benchmark::DoNotOptimize(ProceduralArt::buildUi(fonts));
}
void BM_BuildArtStore(benchmark::State& state) {
    FontLibrary fonts(FontLibrary::defaultDirectory());
    for (auto _ : state) benchmark::DoNotOptimize(ProceduralArt::buildStore(fonts));
}

// From nothing to the first frame of the loading screen: the back end with its fonts, the
// interface atlas (painted first; the rest follows while the loading screen shows), and one
// frame drawn by the software renderer.
void BM_StartToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        SdlBackend backend(SdlBackend::Options::headless(ProceduralArt::painters()));
        backend.loadNextAtlas();
        DrawList list;
        list.setClearColor(Rgba{8, 40, 22, 255});
        list.sprite(SpriteCommand{"ui", "panel", PixelRect{340, 250, 600, 220}, Rgba{}, 0, true, false});
        list.sprite(SpriteCommand{"ui", "bar_frame", PixelRect{400, 400, 480, 30}, Rgba{}, 0, true, false});
        list.text("LOADING", PixelRect{340, 280, 600, 80}, 48, Rgba{240, 208, 120, 255});
        benchmark::DoNotOptimize(backend.drawOffscreen(list, 1280, 720));
    }
}

// A full table frame; reports the median and the 99th percentile of single frames.
void BM_DrawTableFrameSoftware(benchmark::State& state) {
    SdlBackend backend(SdlBackend::Options::headless(ProceduralArt::painters()));
    backend.loadAllArt();
    DrawList list;
    SampleTableFrame::build(list);
    backend.drawOffscreen(list, 1280, 720);  // text cache and surfaces warm
    std::vector<double> ms;
    std::vector<double> cpu;
    for (auto _ : state) {
        auto start = Clock::now();
        double cpuStart = threadCpuMs();
        benchmark::DoNotOptimize(backend.renderOffscreen(list, 1280, 720));
        cpu.push_back(threadCpuMs() - cpuStart);
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    auto percentile = [](std::vector<double>& v, int p) {
        std::sort(v.begin(), v.end());
        return v[std::min(v.size() - 1, v.size() * p / 100)];
    };
    state.counters["median_ms"] = percentile(ms, 50);
    state.counters["p99_ms"] = percentile(ms, 99);
    state.counters["cpu_median_ms"] = percentile(cpu, 50);
    state.counters["cpu_p99_ms"] = percentile(cpu, 99);
    state.counters["commands"] = static_cast<double>(list.size());
}

// A screenshot's encoding of the table frame; reports the file's size.
void BM_EncodeTableFramePng(benchmark::State& state) {
    SdlBackend backend(SdlBackend::Options::headless(ProceduralArt::painters()));
    backend.loadAllArt();
    DrawList list;
    SampleTableFrame::build(list);
    const RgbaImage image = backend.drawOffscreen(list, 1280, 720);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::vector<std::uint8_t> png = PngWriter::encode(image.width, image.height, image.rgba);
        bytes = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["png_bytes"] = static_cast<double>(bytes);
}

BENCHMARK(BM_BuildArtAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildArtTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildArtCards)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildArtChips)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildArtUi)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildArtStore)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawTableFrameSoftware)->Unit(benchmark::kMillisecond)->Iterations(1000);
BENCHMARK(BM_EncodeTableFramePng)->Unit(benchmark::kMillisecond);

}  // namespace
