// Start-up art and full-frame drawing costs of the SDL back end.
#include <benchmark/benchmark.h>

#include "engine/render/FontLibrary.h"
#include "engine/render/ProceduralArt.h"

namespace {

using engine::FontLibrary;
using engine::ProceduralArt;

void BM_BuildArtTable(benchmark::State& state) {
    FontLibrary fonts(FontLibrary::defaultDirectory());
    for (auto _ : state) benchmark::DoNotOptimize(ProceduralArt::buildTable(fonts));
    state.SetLabel("ms per build");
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
BENCHMARK(BM_BuildArtTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildArtCards)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildArtChips)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildArtUi)->Unit(benchmark::kMillisecond);

}  // namespace
