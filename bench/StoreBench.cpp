// The store's costs a player can feel: the grant of one purchase (credits, VIP
// share, statistics and the consumed transaction id, with the preferences'
// flush to disk), and opening the store from the table to its first drawn
// frame (the software renderer at 1280 × 720).
#include <benchmark/benchmark.h>

#include <string>

#include "art/ProceduralArt.h"
#include "base/Log.h"
#include "base/Random.h"
#include "engine/core/Engine.h"
#include "engine/core/Preferences.h"
#include "engine/platform/sdl/SdlBackend.h"
#include "engine/render/SceneRenderer.h"
#include "scenes/GameScene.h"
#include "scenes/Scenes.h"
#include "storage/Player.h"
#include "store/PurchaseFulfillment.h"
#include "store/StoreRoot.h"
#include "store/StoreViewUI.h"
#include "table/Baccarat.h"

namespace {

// Measures one grant per iteration against a single player whose state carries over, so later
// grants land on top of the earlier ones.
void BM_GrantOnePurchaseWithFlush(benchmark::State& state) {
    engine::ScopedPrefs prefs;
    base::LogCapture quiet;
    halvorn::storage::Player player;
    player.Initialize();
    // Read once outside the loop, so all grants share one timestamp and the clock call is not
    // timed.
    const base::DateTime now = base::DateTime::systemUtcNow();
    // Raised before use, so the ids run bench-1, bench-2 and on; no transaction id repeats within
    // a run.
    long long n = 0;
    for (auto _ : state) {
        const auto result =
            PurchaseFulfillment::grant("bench-" + std::to_string(++n), "baccarat_credits2", player, now);
        if (result.outcome != PurchaseFulfillment::Outcome::Granted) state.SkipWithError("the grant was not saved");
    }
}
BENCHMARK(BM_GrantOnePurchaseWithFlush)->Unit(benchmark::kMillisecond);

void BM_OpenStoreToFirstDrawnFrame(benchmark::State& state) {
    engine::ScopedPrefs prefs;
    base::LogCapture quiet;
    engine::Engine engine;
    base::Random::seedShared(5);
    engine::Prefs::setInt(Baccarat::TUTORIAL_PREF, 1);
    engine::SdlBackend backend(engine::SdlBackend::Options::headless(ProceduralArt::painters()));
    // Art is painted here, ahead of the loop, to keep its cost out of the timed opening.
    backend.loadAllArt();
    engine::SceneRenderer renderer(backend);
    for (const ProceduralArt::TexturePicture& picture : ProceduralArt::texturePictures())
        renderer.mapTexture(picture.path, picture.atlas, picture.sprite);
    renderer.syncCatalogue();
    engine.screen().setSize(1280, 720);
    engine::DrawList list;
    bool drawn = false;
    // Holds references to the locals above and raises drawn only after the software renderer has
    // finished the frame.
    engine.setDrawCallback([&] {
        list.clear();
        renderer.build(engine, list);
        backend.renderOffscreen(list, 1280, 720);
        drawn = true;
    });
    registerScenes(engine);
    engine.sceneManager().loadScene(GameScene::INDEX);
    engine.runFrames(30);
    // Existing() is tested first, so Instance() is not called when there is no store root.
    StoreViewUI* view = StoreRoot::Existing() ? StoreViewUI::Instance() : nullptr;
    if (!view) {
        state.SkipWithError("the game scene has no store");
        return;
    }
    for (auto _ : state) {
        // The setup and closing frames can leave this true; without the reset the wait below would
        // end before a single frame ran.
        drawn = false;
        view->OpenStore(Consumable::credits);
        while (!drawn) engine.frame();
        // Closing the store and the 30 frames after it are untimed, and they return the scene to
        // the table for the next opening.
        state.PauseTiming();
        view->CloseStore();
        engine.runFrames(30);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenStoreToFirstDrawnFrame)->Unit(benchmark::kMillisecond);

}  // namespace
