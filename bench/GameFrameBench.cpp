// A whole frame of the shipped game scene while rounds are played: the engine's update and the
// drawing of what the cameras see with the software renderer at 1280 × 720 (or, with a second and
// third argument, at that width and height: 1080 × 1920 is a phone held upright, 1080 × 2400 a taller one), frame by frame on the
// fixed 60 Hz step. Reports the median and the 99th percentile of single frames (wall and the
// thread's processor time), for every frame and for the drawn ones alone. With the argument 1 a
// popup that opens (a level up, say) is closed a second later, as a player would; with 0 it
// stays open over the table, the costliest picture of play. With a fourth argument of 1 the
// squeeze is on (each face-down card peeled open over half a second, as a finger would) and a
// collect of 500 credits every ten seconds sends its coins to the counter, for the frame cost of
// both beside the same play without them. A fifth argument of 2 draws the frames at twice the
// pixels each way, as a HiDPI window does.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "art/ProceduralArt.h"
#include "app/App.h"
#include "app/BaccaratApp.h"
#include "base/Log.h"
#include "base/Random.h"
#include "engine/core/Engine.h"
#include "engine/core/Preferences.h"
#include "engine/driver/HeadlessDriver.h"
#include "engine/render/SceneRenderer.h"
#include "engine/platform/sdl/SdlBackend.h"
#include "scenes/GameAssets.h"
#include "scenes/GameScene.h"
#include "scenes/GameState.h"
#include "scenes/RoundRecorder.h"
#include "scenes/Scenes.h"
#include "app/NotificationCenter.h"
#include "table/Baccarat.h"
#include "table/CardSqueeze.h"
#include "table/SqueezeSetting.h"
#include "table/ResourceManager.h"
#include "table/TablePresenter.h"

namespace {

using Clock = std::chrono::steady_clock;

// The calling thread's processor time: a frame's own cost, without the time the shared
// machine gave to other processes in the middle of it.
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double percentile(std::vector<double> v, int p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, v.size() * p / 100)];
}

// The floor a frame is measured against: filling one screen of that size with memset, the
// median of a few hundred, in the same run.
double fullScreenMemsetMs(int width, int height) {
    std::vector<std::uint32_t> screen(static_cast<std::size_t>(width) * height);
    std::vector<double> times;
    for (int i = 0; i < 300; ++i) {
        const auto start = Clock::now();
        std::memset(screen.data(), i & 0xFF, screen.size() * sizeof(std::uint32_t));
        benchmark::DoNotOptimize(screen.data());
        benchmark::ClobberMemory();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return percentile(times, 50);
}

void BM_GameFrameDrawnDuringRounds(benchmark::State& state) {
    engine::ScopedPrefs prefs;
    base::LogCapture quiet;
    engine::Engine engine;
    base::Random::seedShared(5);
    engine::Prefs::setInt(Baccarat::TUTORIAL_PREF, 1);
    const bool squeezeAndCoins = state.range(3) != 0;
    engine::Prefs::setInt(SqueezeSetting::OFFERED_PREF, 1);
    engine::Prefs::setInt(SqueezeSetting::PREF, squeezeAndCoins ? 1 : 0);

    engine::SdlBackend backend(engine::SdlBackend::Options::headless(ProceduralArt::painters()));
    backend.loadAllArt();
    engine::SceneRenderer renderer(backend);
    renderer.mapTexture("UIImages/Background", "table", "felt");
    renderer.syncCatalogue();
    const int width = state.range(1);
    const int height = state.range(2);
    const int scale = static_cast<int>(state.range(4));
    backend.setLogicalSize(width, height);
    engine.screen().setSize(width, height);
    engine::DrawList list;
    double drawMs = 0;
    engine.setDrawCallback([&] {
        const double start = threadCpuMs();
        list.clear();
        renderer.build(engine, list);
        backend.renderOffscreen(list, width * scale, height * scale);
        drawMs += threadCpuMs() - start;
    });

    registerScenes(engine);
    engine.sceneManager().loadScene(GameScene::INDEX);
    engine.runFrames(2);
    Baccarat* table = engine.findObjectOfType<Baccarat>();
    if (!table || !App::Player()) {
        state.SkipWithError("the game scene has no table or no player");
        return;
    }
    for (int i = 0; i < 60 * 10 && table->isGameLocked(); ++i) engine.frame();
    App::Player()->SetCredits(1'000'000'000);
    engine.advance(1.0);  // text cache and scaled sprites warm

    const bool closePopups = state.range(0) != 0;
    engine::HeadlessDriver driver(engine);  // only to find where a popup's button is on the screen
    GameState report(engine);
    int popupFrames = 0;
    std::optional<engine::Vec2> release;

    std::vector<double> wall, cpu, drawnWall, drawnCpu, drawCpu;
    int round = 0;
    int frameNumber = 0;
    int collectFrames = 0;
    for (auto _ : state) {
        if (release) {
            engine.input().pointerUp(release->x, release->y);
            release.reset();
        } else if (closePopups && ++frameNumber % 30 == 0) {
            const nlohmann::json window = report.report()["window"];
            popupFrames = window.is_string() ? popupFrames + 30 : 0;
            if (popupFrames >= 60) {
                for (const char* suffix : {"Collect", "Close"}) {
                    const nlohmann::json found = driver.execute("find \"" + window.get<std::string>() + suffix + "\"");
                    if (!found.value("ok", false) || !found["rect"].is_object()) continue;
                    const nlohmann::json& r = found["rect"];
                    const engine::Vec2 at{r["x"].get<float>() + r["width"].get<float>() / 2,
                                          r["y"].get<float>() + r["height"].get<float>() / 2};
                    engine.input().pointerDown(at.x, at.y);
                    release = at;
                    break;
                }
            }
        }
        if (squeezeAndCoins) {
            for (engine::GameObject* card : table->view().squeezeCards())
                if (auto* squeeze = card->getComponent<CardSqueeze>())
                    squeeze->peel(PeelEdge::Bottom, squeeze->fraction() + 1.0f / 30);
            if (++collectFrames % 600 == 0) {
                App::Player()->AddCredits(500);
                NotificationCenter::DefaultCenter().PostNotification(nullptr, "UpdatePlayerStats");
            }
        }
        if (!table->bets().isBettingDisabled && !table->isGameLocked()) {
            table->betFlyoutSelected(round % 4);
            table->betClicked(round % 2 == 0 ? BET_CHOICE_PLAYER : BET_CHOICE_BANKER);
            table->betDrawClicked();
            table->dealButtonPressed();
            ++round;
        }
        const std::uint64_t drawsBefore = engine.drawCount();
        drawMs = 0;
        const auto start = Clock::now();
        const double cpuStart = threadCpuMs();
        engine.frame();
        const double cpuMs = threadCpuMs() - cpuStart;
        const double wallMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        wall.push_back(wallMs);
        cpu.push_back(cpuMs);
        if (engine.drawCount() != drawsBefore) {
            drawnWall.push_back(wallMs);
            drawnCpu.push_back(cpuMs);
            drawCpu.push_back(drawMs);
        }
    }
    state.counters["median_ms"] = percentile(wall, 50);
    state.counters["p99_ms"] = percentile(wall, 99);
    state.counters["max_ms"] = percentile(wall, 100);
    state.counters["cpu_median_ms"] = percentile(cpu, 50);
    state.counters["cpu_p99_ms"] = percentile(cpu, 99);
    state.counters["drawn_median_ms"] = percentile(drawnWall, 50);
    state.counters["drawn_p99_ms"] = percentile(drawnWall, 99);
    state.counters["drawn_cpu_p99_ms"] = percentile(drawnCpu, 99);
    state.counters["draw_only_cpu_median_ms"] = percentile(drawCpu, 50);
    state.counters["drawn_share"] = wall.empty() ? 0 : static_cast<double>(drawnWall.size()) / wall.size();
    state.counters["rounds"] = static_cast<double>(table->roundsSettled());
    state.counters["commands"] = static_cast<double>(list.size());
    state.counters["memset_ms"] = fullScreenMemsetMs(width * scale, height * scale);
    state.SetLabel(std::to_string(width) + "x" + std::to_string(height) +
                   (scale != 1 ? " at " + std::to_string(scale) + "x" : std::string()) +
                   (closePopups ? ", popups closed after a second" : ", popups left open") +
                   (squeezeAndCoins ? ", squeezed cards and collect coins" : ""));
}
// 60 s of play on the fixed step: about eight rounds with their deals, settlements and payouts.
BENCHMARK(BM_GameFrameDrawnDuringRounds)
    ->Args({1, 1280, 720, 0, 1})
    ->Args({1, 1280, 720, 1, 1})
    ->Args({0, 1280, 720, 0, 1})
    ->Args({1, 1080, 1920, 0, 1})
    ->Args({1, 1080, 1920, 1, 1})
    ->Args({0, 1080, 1920, 0, 1})
    // A tall phone upright, where the table also shows the roads band.
    ->Args({1, 1080, 2400, 0, 1})
    // A HiDPI window: the desktop's table drawn at two output pixels a logical one.
    ->Args({1, 1280, 720, 0, 2})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3600);

// The table at rest, waiting for a bet, while the credits counter ticks (a collect counting up
// once its coins have landed): each drawn frame changes that counter alone, so only its few
// pixels are drawn again. Reports the drawn frames' median and 99th percentile beside a
// full-screen memset of the same size, and how many frames the table took to come to rest.
// With a third argument of 1 each rise is a collect whose coins fly to the counter first.
void BM_GameFrameCounterTicks(benchmark::State& state) {
    engine::ScopedPrefs prefs;
    base::LogCapture quiet;
    engine::Engine engine;
    base::Random::seedShared(5);
    engine::Prefs::setInt(Baccarat::TUTORIAL_PREF, 1);
    engine::SdlBackend backend(engine::SdlBackend::Options::headless(ProceduralArt::painters()));
    backend.loadAllArt();
    engine::SceneRenderer renderer(backend);
    renderer.mapTexture("UIImages/Background", "table", "felt");
    renderer.syncCatalogue();
    const int width = state.range(0);
    const int height = state.range(1);
    const bool coinsFly = state.range(2) != 0;
    backend.setLogicalSize(width, height);
    engine.screen().setSize(width, height);
    engine::DrawList list;
    double drawnPixels = 0;
    double drawMs = 0;
    engine.setDrawCallback([&] {
        const double start = threadCpuMs();
        list.clear();
        renderer.build(engine, list);
        backend.renderOffscreen(list, width, height);
        for (const engine::PixelBox& box : backend.lastOffscreenBoxes()) drawnPixels += static_cast<double>(box.area());
        drawMs += threadCpuMs() - start;
        if (std::getenv("SHOW_BOXES") && threadCpuMs() - start > 0.5) {
            std::string line;
            for (const engine::PixelBox& box : backend.lastOffscreenBoxes()) line += std::to_string(box.x0) + "," + std::to_string(box.y0) + "-" + std::to_string(box.x1) + "," + std::to_string(box.y1) + " ";
            std::fprintf(stderr, "slow %.2f ms: %s\n", threadCpuMs() - start, line.c_str());
        }
    });
    registerScenes(engine);
    engine.sceneManager().loadScene(GameScene::INDEX);
    engine.runFrames(2);
    Baccarat* table = engine.findObjectOfType<Baccarat>();
    if (!table || !App::Player()) {
        state.SkipWithError("the game scene has no table or no player");
        return;
    }
    for (int i = 0; i < 60 * 10 && table->isGameLocked(); ++i) engine.frame();
    App::Player()->SetCredits(1'000'000);
    ResourceManager* counter = ResourceManager::Instance();
    if (!counter) {
        state.SkipWithError("the game scene has no credits counter");
        return;
    }
    counter->UpdateGuiDisplay();
    // The table at rest: the shuffle over, the counter counted, nothing drawn for half a second.
    int quietFrames = 0;
    int settleFrames = 0;
    for (; settleFrames < 60 * 60 && quietFrames < 30; ++settleFrames) {
        const std::uint64_t before = engine.drawCount();
        engine.frame();
        quietFrames = engine.drawCount() == before ? quietFrames + 1 : 0;
    }
    if (quietFrames < 30) {
        state.SkipWithError("the table never comes to rest");
        return;
    }

    std::vector<double> drawnWall, drawCpu;
    std::uint64_t frames = 0;
    drawnPixels = 0;
    for (auto _ : state) {
        if (frames++ % 30 == 0) {
            App::Player()->AddCredits(7);
            if (coinsFly)
                NotificationCenter::DefaultCenter().PostNotification(nullptr, "UpdatePlayerStats");
            else
                counter->UpdateGuiDisplay();  // counted up as when a collect's coins have landed
        }
        const std::uint64_t drawsBefore = engine.drawCount();
        drawMs = 0;
        const auto start = Clock::now();
        engine.frame();
        const double wallMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (engine.drawCount() != drawsBefore) {
            drawnWall.push_back(wallMs);
            drawCpu.push_back(drawMs);
        }
    }
    state.counters["drawn_median_ms"] = percentile(drawnWall, 50);
    state.counters["drawn_p99_ms"] = percentile(drawnWall, 99);
    // The drawing alone (the draw list built, compared and the changes drawn), without the
    // game's own work of the frame.
    state.counters["draw_only_cpu_median_ms"] = percentile(drawCpu, 50);
    state.counters["draw_only_cpu_p99_ms"] = percentile(drawCpu, 99);
    state.counters["drawn_frames"] = static_cast<double>(drawnWall.size());
    state.counters["drawn_share_of_screen"] =
        drawnWall.empty() ? 0 : drawnPixels / (static_cast<double>(drawnWall.size()) * width * height);
    state.counters["settle_frames"] = settleFrames;
    state.counters["memset_ms"] = fullScreenMemsetMs(width, height);
    state.SetLabel(std::to_string(width) + "x" + std::to_string(height) +
                   (coinsFly ? ", a collect's coins fly to the counter" : ", only the credits counter changes"));
}
BENCHMARK(BM_GameFrameCounterTicks)
    ->Args({1280, 720, 0})
    ->Args({1080, 1920, 0})
    // The same with each rise sent as a collect, its coins flying to the counter first.
    ->Args({1280, 720, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1200);

}  // namespace
