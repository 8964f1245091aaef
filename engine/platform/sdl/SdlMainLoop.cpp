/*
 * Drives the engine turn by turn and draws when the engine calls the callback installed by the
 * constructor. A turn hands queued events to the engine, runs its frame, loads at most one atlas
 * and then waits as the pacer decides. The callback and the turn share the frame count and the art
 * flag, so work that depends on a drawn picture can tell when there has been one.
 */
#include "engine/platform/sdl/SdlMainLoop.h"

#include <chrono>
#include <cmath>
#include <string>
#include <utility>

#include "base/Log.h"
#include "engine/core/Engine.h"
#include "engine/platform/sdl/SdlBackend.h"
#include "engine/render/EventDelivery.h"

namespace engine {

namespace {

// Taken while the program's statics are set up, before main: the start-up lines count from here.
const std::chrono::steady_clock::time_point PROGRAM_START = std::chrono::steady_clock::now();

std::string millisecondsSinceStart() {
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - PROGRAM_START).count();
    return std::to_string(static_cast<long>(std::lround(ms))) + " ms";
}

}  // namespace

SdlMainLoop::SdlMainLoop(Engine& engine, SdlBackend& backend, FrameBuilder buildFrame)
    : engine_(engine), backend_(backend), buildFrame_(std::move(buildFrame)) {
    engine_.screen().setSize(backend_.logicalWidth(), backend_.logicalHeight());
    engine_.setDrawCallback([this] {
        list_.clear();
        if (buildFrame_) buildFrame_(list_);
        backend_.drawFrame(list_);
        ++framesDrawn_;
        if (framesDrawn_ == 1) base::Log::info("SdlMainLoop :: first frame drawn " + millisecondsSinceStart() + " after start");
        if (artJustLoaded_) {
            artJustLoaded_ = false;
            base::Log::info("SdlMainLoop :: frame with all the art drawn " + millisecondsSinceStart() + " after start");
        }
    });
}

// The callback captures this, so it is taken out before the members it uses go away. The engine
// must therefore outlive the loop.
SdlMainLoop::~SdlMainLoop() { engine_.setDrawCallback({}); }

void SdlMainLoop::deliver(const BackendEvent& event, Engine& engine) { deliverEvent(event, engine); }

void SdlMainLoop::runOnce(bool allowWait) {
    for (const BackendEvent& event : backend_.pollEvents()) deliver(event, engine_);
    ++turns_;
    pacer_.frameRan(backend_.nowSeconds());
    engine_.frame();
    bool painting = false;
    if (!backend_.artLoaded()) {
        backend_.loadNextAtlas();
        engine_.requestRedraw();  // sprites that were missing can now be drawn
        painting = true;
        // Set after this turn's frame has run, so the log line belongs to the next frame drawn,
        // the first that can use the last atlas.
        artJustLoaded_ = backend_.artLoaded();
    }
    // The member is emptied before the work is called, so the work runs once and may register a
    // successor without losing it.
    if (framesDrawn_ > 0 && afterFirstFrame_) std::exchange(afterFirstFrame_, {})();
    const std::optional<double> next = engine_.secondsUntilNextFrame();
    // With nothing painting, a next frame due in 0.25 s gives the pacer a wake time of now + 0.25.
    // One due at 0, or any painting, makes the turn busy and gives no wake time.
    busy_ = painting || (next && *next <= 0);
    const double now = backend_.nowSeconds();
    plannedWait_ = pacer_.waitSeconds(now, busy_, busy_ || !next ? std::nullopt : std::optional<double>(now + *next));
    if (!allowWait || engine_.quitRequested()) return;
    backend_.waitForInput(plannedWait_);
    // A planned sleep is no stall: the next frame's step covers it, so timers come on time.
    if (plannedWait_) engine_.clock().allowGap(*plannedWait_);
}

void SdlMainLoop::run() {
    while (!engine_.quitRequested()) runOnce(true);
}

}  // namespace engine
