// The windowed game as a player runs it, on the real clock: the window and its renderer, the
// loading screen, the art painted between the first frames, then rounds bet and dealt as
// soon as the table takes bets (a popup that opens is closed a second later). Reports the
// time from making the back end to the first drawn frame, the peak resident memory and the
// thread count, and the processor share of the whole process while the rounds play. Needs a
// display (a virtual X server will do: `Xvfb :99 & DISPLAY=:99 bench_WindowedGameBench`);
// skipped without one. BACCARAT_RENDERER chooses the renderer as in the game.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "app/App.h"
#include "app/BaccaratApp.h"
#include "art/ProceduralArt.h"
#include "base/Log.h"
#include "base/Random.h"
#include "engine/core/Engine.h"
#include "engine/core/Preferences.h"
#include "engine/driver/HeadlessDriver.h"
#include "engine/platform/sdl/SdlBackend.h"
#include "engine/platform/sdl/SdlMainLoop.h"
#include "engine/render/SceneRenderer.h"
#include "scenes/GameScene.h"
#include "scenes/GameState.h"
#include "scenes/Scenes.h"
#include "table/Baccarat.h"

namespace {

using Clock = std::chrono::steady_clock;

// A figure from /proc/self/status ("VmHWM", "Threads"), in its own unit (kB for memory).
double statusField(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0) return std::atof(line.c_str() + field.size() + 1);
    }
    return 0;
}

double processCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec + usage.ru_stime.tv_usec / 1e6;
}

void BM_WindowedGameRounds(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("no display (run under Xvfb)");
        return;
    }
    const int rounds = static_cast<int>(state.range(0));
    for (auto _ : state) {
        engine::ScopedPrefs prefs;
        base::LogCapture quiet;
        base::Random::seedShared(5);
        engine::Prefs::setInt(Baccarat::TUTORIAL_PREF, 1);
        engine::Engine engine(engine::ClockMode::RealTime);
        engine.screen().setSize(1280, 720);

        const auto start = Clock::now();
        engine::SdlBackend::Options options;
        options.art = ProceduralArt::painters();
        engine::SdlBackend backend(options);
        if (!backend.ok()) {
            state.SkipWithError("the window could not be opened");
            return;
        }
        engine::SceneRenderer renderer(backend);
        renderer.mapTexture("UIImages/Background", "table", "felt");
        renderer.syncCatalogue();
        registerScenes(engine);
        engine::SdlMainLoop loop(engine, backend, [&](engine::DrawList& list) { renderer.build(engine, list); });
        engine.sceneManager().loadScene(0);
        while (loop.framesDrawn() == 0) loop.runOnce(true);
        const double firstFrameMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();

        Baccarat* table = nullptr;
        const auto giveUp = Clock::now() + std::chrono::seconds(30);
        while (!table && Clock::now() < giveUp) {
            loop.runOnce(true);
            table = engine.findObjectOfType<Baccarat>();
        }
        if (!table || !App::Player()) {
            state.SkipWithError("the game scene did not open");
            return;
        }
        App::Player()->SetCredits(1'000'000'000);
        engine::HeadlessDriver driver(engine);  // only to find where a popup's button is
        GameState report(engine);

        const auto playStart = Clock::now();
        const double cpuStart = processCpuSeconds();
        int placed = 0;
        std::optional<Clock::time_point> popupSince;
        std::optional<engine::Vec2> release;
        const auto deadline = playStart + std::chrono::seconds(30 + 20 * rounds);
        while (table->roundsSettled() < rounds && Clock::now() < deadline) {
            loop.runOnce(true);
            if (release) {
                engine.input().pointerUp(release->x, release->y);
                engine.requestRedraw();
                release.reset();
                continue;
            }
            const nlohmann::json window = report.report()["window"];
            if (window.is_string()) {
                if (!popupSince) popupSince = Clock::now();
                if (Clock::now() - *popupSince < std::chrono::seconds(1)) continue;
                popupSince.reset();
                for (const char* suffix : {"Collect", "Close"}) {
                    const nlohmann::json found = driver.execute("find \"" + window.get<std::string>() + suffix + "\"");
                    if (!found.value("ok", false) || !found["rect"].is_object()) continue;
                    const nlohmann::json& r = found["rect"];
                    const engine::Vec2 at{r["x"].get<float>() + r["width"].get<float>() / 2,
                                          r["y"].get<float>() + r["height"].get<float>() / 2};
                    engine.input().pointerDown(at.x, at.y);
                    engine.requestRedraw();
                    release = at;
                    break;
                }
                continue;
            }
            if (!table->bets().isBettingDisabled && !table->isGameLocked()) {
                table->betFlyoutSelected(placed % 4);
                table->betClicked(placed % 2 == 0 ? BET_CHOICE_PLAYER : BET_CHOICE_BANKER);
                table->betDrawClicked();
                table->dealButtonPressed();
                engine.requestRedraw();
                ++placed;
            }
        }
        const double playSeconds = std::chrono::duration<double>(Clock::now() - playStart).count();
        state.counters["first_frame_ms"] = firstFrameMs;
        state.counters["cpu_percent_playing"] = 100.0 * (processCpuSeconds() - cpuStart) / playSeconds;
        state.counters["peak_rss_mb"] = statusField("VmHWM") / 1024.0;
        state.counters["threads"] = statusField("Threads");
        state.counters["rounds"] = table->roundsSettled();
        state.counters["frames"] = static_cast<double>(loop.framesDrawn());
    }
}
BENCHMARK(BM_WindowedGameRounds)->Arg(5)->Arg(10)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
