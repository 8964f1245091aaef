// Engine costs that bound the game's frame: message delivery, a frame over a
// scene of mostly static objects, and many pending timed calls.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace {

// Builds small scenes in a fresh engine for each benchmark and times message delivery, whole
// frames or the queueing of timed calls. Observer receives both the messages, with a Notification
// as payload, and the calls queued by invoke, while Idle and Busy supply components without and
// with per-frame work. Setup stays outside the timed loop, or inside a paused section where the
// queue must be emptied or refilled between iterations.
struct Notification {
    std::string name;
};

class Observer : public engine::Component {
public:
    int heard = 0;
    const engine::MessageTable& messages() const override {
        // These strings must match the names given to sendMessage and invoke below, since handlers
        // are chosen by name.
        return engine::MessageTable::of<Observer>([](auto& t) {
            t.handle("OnDataReady", &Observer::OnDataReady);
            t.handle("tick", &Observer::tick);
        });
    }
    // The handler only counts, so the measured time is nearly all delivery.
    void OnDataReady(const Notification&) { ++heard; }
    void tick() { ++heard; }
};

class Idle : public engine::Component {};

class Busy : public engine::Component {
public:
    int frames = 0;

protected:
    void update() override { ++frames; }
};

void BM_MessageToThousandObservers(benchmark::State& state) {
    engine::Engine engine;
    std::vector<engine::GameObject*> observers;
    for (int i = 0; i < 1000; ++i) {
        engine::GameObject* o = engine.createObject("observer");
        // Added ahead of Observer so that every object also holds a component that registers no
        // handler for the message.
        o->addComponent<Idle>();
        o->addComponent<Observer>();
        observers.push_back(o);
    }
    // Built once, so that creating the string and wrapping it are not charged to delivery.
    const engine::MessageArg note = Notification{"OnDataReady"};
    for (auto _ : state)
        for (engine::GameObject* o : observers) benchmark::DoNotOptimize(o->sendMessage("OnDataReady", note));
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_MessageToThousandObservers);

void BM_FrameTwoThousandObjectsTwoHundredUpdating(benchmark::State& state) {
    engine::Engine engine;
    for (int i = 0; i < 2000; ++i) {
        engine::GameObject* o = engine.createObject("object");
        // Every tenth object updates: 200 Busy against 1,800 Idle.
        if (i % 10 == 0)
            o->addComponent<Busy>();
        else
            o->addComponent<Idle>();
    }
    engine.runFrames(2);  // everything started; idle components have left the frame lists
    for (auto _ : state) engine.frame();
}
BENCHMARK(BM_FrameTwoThousandObjectsTwoHundredUpdating);

void BM_ScheduleTenThousandTimedCalls(benchmark::State& state) {
    engine::Engine engine;
    auto& observer = engine.createObject("o")->addComponent<Observer>();
    for (auto _ : state) {
        // Delays run from 1.0 to 10.999 seconds, and no frame runs here, so nothing comes due
        // while calls are being added.
        for (int i = 0; i < 10000; ++i) observer.invoke("tick", 1.0 + i * 0.001);
        state.PauseTiming();
        // Empties the queue off the clock. Otherwise each iteration would add to the 10,000 calls
        // left by the one before.
        observer.cancelInvoke();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_ScheduleTenThousandTimedCalls);

// One frame with 10,000 calls pending, none of them due yet.
void BM_FrameWithTenThousandPending(benchmark::State& state) {
    engine::Engine engine;
    auto& observer = engine.createObject("o")->addComponent<Observer>();
    // The earliest call is a million seconds away, over eleven days of engine time, so the queue
    // stays full throughout.
    for (int i = 0; i < 10000; ++i) observer.invoke("tick", 1e6 + i);
    // Takes the new component's first frame out of the measurement.
    engine.frame();
    for (auto _ : state) engine.frame();
}
BENCHMARK(BM_FrameWithTenThousandPending);

// One frame that runs all 10,000 pending calls.
void BM_FrameRunningTenThousandDue(benchmark::State& state) {
    engine::Engine engine;
    auto& observer = engine.createObject("o")->addComponent<Observer>();
    engine.frame();
    for (auto _ : state) {
        state.PauseTiming();
        // The timed frame uses up the calls, so the queue is refilled before each one, with no
        // delay to make them due at once.
        for (int i = 0; i < 10000; ++i) observer.invoke("tick", 0);
        state.ResumeTiming();
        engine.frame();
    }
    // Makes the reported rate one per call rather than one per frame.
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_FrameRunningTenThousandDue);

}  // namespace
