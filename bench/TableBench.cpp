// The table's costs: one engine frame of the game scene while rounds are
// played (logic only, headless, on the fixed 60 Hz step), and whole rounds per
// second in turbo (the game clock scaled up, still in fixed steps, no drawing).
#include <benchmark/benchmark.h>

#include "app/App.h"
#include "base/Log.h"
#include "base/Random.h"
#include "engine/core/Preferences.h"
#include "scenes/GameAssets.h"
#include "scenes/GameScene.h"
#include "scenes/RoundRecorder.h"
#include "scenes/Scenes.h"
#include "tests/table/TableScene.h"

namespace {

// The table scene, opened, with a player rich enough never to run dry.
struct OpenTable {
    engine::ScopedPrefs prefs;
    base::LogCapture quiet;
    engine::Engine engine;
    halvorn::storage::Player player;
    ApplicationConfig config{"Baccarat", "Baccarat", ""};
    table_test::SceneRefs refs;

    explicit OpenTable(double timeScale) {
        base::Random::seedShared(5);
        engine::Prefs::setInt(Baccarat::TUTORIAL_PREF, 1);
        engine.sceneManager().registerScene(0, "Game", [this](engine::Scene& scene) {
            table_test::buildTableScene(scene, &player, &config, refs);
        });
        engine.sceneManager().loadScene(0);
        engine.frame();
        while (refs.table->isGameLocked()) engine.frame();
        player.SetCredits(1'000'000'000);
        engine.clock().setTimeScale(timeScale);
    }

    // At an open betting phase: stakes on three spots, then the deal.
    void betAndDeal(int round) {
        Baccarat& t = *refs.table;
        if (t.bets().isBettingDisabled || t.isGameLocked()) return;
        t.betFlyoutSelected(round % 4);
        t.betClicked(round % 2 == 0 ? BET_CHOICE_PLAYER : BET_CHOICE_BANKER);
        t.betDrawClicked();
        t.betPlayerPairClicked();
        t.dealButtonPressed();
    }
};

void BM_TableFrameDuringRounds(benchmark::State& state) {
    OpenTable table(1.0);
    int round = 0;
    for (auto _ : state) {
        if (!table.refs.table->bets().isBettingDisabled && !table.refs.table->isGameLocked())
            table.betAndDeal(round++);
        table.engine.frame();
    }
    state.counters["rounds"] = static_cast<double>(table.refs.table->roundsSettled());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TableFrameDuringRounds)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The shipped game scene (felt, rack, flyouts, hands, stacks, display, history
// panel, popups, tutorial, ad overlay), headless, with rounds played on it.
void BM_GameSceneFrameDuringRounds(benchmark::State& state) {
    engine::ScopedPrefs prefs;
    base::LogCapture quiet;
    engine::Engine engine;
    base::Random::seedShared(5);
    engine::Prefs::setInt(Baccarat::TUTORIAL_PREF, 1);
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
    int round = 0;
    for (auto _ : state) {
        if (!table->bets().isBettingDisabled && !table->isGameLocked()) {
            table->betFlyoutSelected(round % 4);
            table->betClicked(round % 2 == 0 ? BET_CHOICE_PLAYER : BET_CHOICE_BANKER);
            table->betDrawClicked();
            table->dealButtonPressed();
            ++round;
        }
        engine.frame();
    }
    state.counters["rounds"] = static_cast<double>(table->roundsSettled());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GameSceneFrameDuringRounds)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_TurboRounds(benchmark::State& state) {
    OpenTable table(static_cast<double>(state.range(0)));
    int round = 0;
    for (auto _ : state) {
        const int before = table.refs.table->roundsSettled();
        table.betAndDeal(round++);
        while (table.refs.table->roundsSettled() == before || table.refs.table->bets().isBettingDisabled ||
               table.refs.table->isGameLocked())
            table.engine.frame();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TurboRounds)->Arg(1)->Arg(30)->Unit(benchmark::kMillisecond);

}  // namespace
