// Cost of the toolkit's per-event and per-draw walks over a table-sized scene:
// hit testing a tap and ordering the widgets for drawing.
#include <benchmark/benchmark.h>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/toolkit/BoxCollider.h"
#include "engine/toolkit/DrawOrder.h"
#include "engine/toolkit/Sprite.h"
#include "engine/toolkit/UIInput.h"
#include "engine/toolkit/UIRoot.h"

namespace {

// About what the game scene holds: the history roads' marks, chip stacks,
// labels, and a few dozen buttons.
struct TableScene {
    explicit TableScene(int widgets, int buttons) {
        engine.createObject("camera")->addComponent<engine::Camera>();
        engine::GameObject* root = engine.createObject("root");
        root->addComponent<engine::ui::UIRoot>();
        input = &root->addComponent<engine::ui::UIInput>();
        for (int i = 0; i < widgets; ++i) {
            engine::GameObject* o = root->createChild("mark" + std::to_string(i));
            o->transform().setLocalPosition({static_cast<float>(i % 40) * 15 - 300, static_cast<float>(i / 40) * 15, 0});
            o->addComponent<engine::ui::Sprite>().setDepth(i % 30);
        }
        for (int i = 0; i < buttons; ++i) {
            engine::GameObject* o = root->createChild("button" + std::to_string(i));
            o->transform().setLocalPosition({static_cast<float>(i % 8) * 120 - 480, static_cast<float>(i / 8) * 80 - 300, 0});
            auto& sprite = o->addComponent<engine::ui::Sprite>();
            sprite.setSize(100, 60);
            o->addComponent<engine::ui::BoxCollider>().fitToWidget();
        }
    }
    engine::Engine engine;
    engine::ui::UIInput* input = nullptr;
};

void BM_HitTest(benchmark::State& state) {
    TableScene scene(static_cast<int>(state.range(0)), 40);
    for (auto _ : state) benchmark::DoNotOptimize(scene.input->hitTest(160, 660));
}
BENCHMARK(BM_HitTest)->Arg(200)->Arg(1000);

void BM_DrawOrder(benchmark::State& state) {
    TableScene scene(static_cast<int>(state.range(0)), 40);
    const engine::Camera& camera = *scene.engine.cameras().front();
    for (auto _ : state) benchmark::DoNotOptimize(engine::ui::drawOrder(scene.engine, camera));
}
BENCHMARK(BM_DrawOrder)->Arg(200)->Arg(1000);

}  // namespace
