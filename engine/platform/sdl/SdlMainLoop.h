// Runs the engine under the SDL back end: the back end's events go into the engine's input,
// the engine runs a frame (drawing only when something asked for it), and the loop then
// sleeps: to the next 60 Hz frame while something moves, until the next timed call or
// routine when only those wait, until input when nothing changes. The art not yet painted
// is painted between the first frames. The first frame and the first with all the art say
// in the log when they were drawn, counted from the program's start.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/render/BackendEvent.h"
#include "engine/render/DrawList.h"
#include "engine/render/FramePacer.h"

namespace engine {

class Engine;
class SdlBackend;

class SdlMainLoop {
public:
    // `buildFrame` fills the list for the frame being drawn (the scene walker, usually).
    using FrameBuilder = std::function<void(DrawList&)>;

    SdlMainLoop(Engine& engine, SdlBackend& backend, FrameBuilder buildFrame);
    ~SdlMainLoop();
    SdlMainLoop(const SdlMainLoop&) = delete;
    SdlMainLoop& operator=(const SdlMainLoop&) = delete;

    // Work the first picture does not need (opening the sound device, say) runs once, right
    // after the first frame is drawn, so the window shows something sooner.
    void afterFirstFrame(std::function<void()> work) { afterFirstFrame_ = std::move(work); }

    // One turn: events, a frame, a step of art painting, then the wait.
    void runOnce(bool allowWait = true);
    // Turns until the engine is asked to quit.
    void run();

    std::uint64_t framesDrawn() const { return framesDrawn_; }
    std::uint64_t turns() const { return turns_; }
    // Whether the next frame was needed at once after the last turn, so it comes at the frame rate.
    bool busy() const { return busy_; }
    // How long the last turn meant to sleep for input (nothing: until input came).
    std::optional<double> plannedWaitSeconds() const { return plannedWait_; }

    // Hands one back-end event to the engine.
    static void deliver(const BackendEvent& event, Engine& engine);

private:
    Engine& engine_;
    SdlBackend& backend_;
    FrameBuilder buildFrame_;
    DrawList list_;
    FramePacer pacer_;
    std::uint64_t framesDrawn_ = 0;
    std::uint64_t turns_ = 0;
    bool busy_ = true;
    bool artJustLoaded_ = false;
    std::function<void()> afterFirstFrame_;  // the next frame is the first with every atlas
    std::optional<double> plannedWait_;
};

}  // namespace engine
