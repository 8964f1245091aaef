#include "engine/platform/web/WebMainLoop.h"

#include <emscripten.h>

#include <utility>

#include "engine/core/Engine.h"
#include "engine/platform/web/WebBackend.h"
#include "engine/render/EventDelivery.h"

namespace engine {

WebMainLoop::WebMainLoop(Engine& engine, WebBackend& backend, FrameBuilder buildFrame)
    : engine_(engine), backend_(backend), buildFrame_(std::move(buildFrame)) {
    engine_.setDrawCallback([this] {
        list_.clear();
        if (buildFrame_) buildFrame_(list_);
        backend_.drawFrame(list_);
        ++framesDrawn_;
        EM_ASM({ if (Module.onFrameDrawn) Module.onFrameDrawn(); });
        if (framesDrawn_ == 1) EM_ASM({ if (Module.onFirstFrame) Module.onFirstFrame(); });
    });
}

// The callback captures this object, so it must be removed first; the engine has to be alive
// still.
WebMainLoop::~WebMainLoop() { engine_.setDrawCallback({}); }

double WebMainLoop::turn() {
    // The wait planned after the last turn is no stall: the frame's step covers it, so timers
    // come on time.
    if (plannedWait_) engine_.clock().allowGap(*plannedWait_);
    for (const BackendEvent& event : backend_.pollEvents()) deliverEvent(event, engine_);
    ++turns_;
    const double now = emscripten_get_now() / 1000.0;
    pacer_.frameRan(now);
    engine_.frame();
    bool painting = false;
    if (!backend_.artLoaded()) {
        backend_.loadNextAtlas();
        engine_.requestRedraw();  // sprites that were missing can now be drawn
        painting = true;
        // Once every atlas is painted; later, each time the atlases a late font changed are
        // painted again.
        if (backend_.artLoaded() && !artReported_) {
            artReported_ = true;
            EM_ASM({ if (Module.onArtLoaded) Module.onArtLoaded(); });
        } else if (backend_.artLoaded()) {
            EM_ASM({ if (Module.onArtRepainted) Module.onArtRepainted(); });
        }
    }
    if (framesDrawn_ > 0 && afterFirstFrame_) std::exchange(afterFirstFrame_, {})();
    const std::optional<double> next = engine_.secondsUntilNextFrame();
    const bool busy = painting || (next && *next <= 0);
    const double after = emscripten_get_now() / 1000.0;
    plannedWait_ = pacer_.waitSeconds(after, busy, busy || !next ? std::nullopt : std::optional<double>(after + *next));
    if (busy) return 0;
    if (!plannedWait_) return UNTIL_INPUT;
    return *plannedWait_ * 1000.0;
}

}  // namespace engine
