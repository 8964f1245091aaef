// Runs the engine in the page: the page calls turn() from requestAnimationFrame, and a turn
// hands the queued input to the engine, runs a frame (drawing only when something asked for
// it), paints one more atlas while any is left, and says when the next turn is needed: at the
// next animation frame while something moves, after a delay when only timed calls or
// routines wait, and not until input when nothing changes, so an idle table costs nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/render/DrawList.h"
#include "engine/render/FramePacer.h"

namespace engine {

class Engine;
class WebBackend;

class WebMainLoop {
public:
    using FrameBuilder = std::function<void(DrawList&)>;
    // What turn() answers when the next turn waits for input alone.
    static constexpr double UNTIL_INPUT = -1;

    WebMainLoop(Engine& engine, WebBackend& backend, FrameBuilder buildFrame);
    ~WebMainLoop();
    WebMainLoop(const WebMainLoop&) = delete;
    WebMainLoop& operator=(const WebMainLoop&) = delete;

    // Work the first picture does not need runs once, right after the first frame is drawn.
    void afterFirstFrame(std::function<void()> work) { afterFirstFrame_ = std::move(work); }

    // One turn; answers the milliseconds until the next is needed (0: the next animation
    // frame; UNTIL_INPUT: not until input comes).
    double turn();

    std::uint64_t framesDrawn() const { return framesDrawn_; }
    // The list the last frame was drawn from.
    const DrawList& lastList() const { return list_; }
    std::uint64_t turns() const { return turns_; }

private:
    Engine& engine_;
    WebBackend& backend_;
    FrameBuilder buildFrame_;
    DrawList list_;
    FramePacer pacer_;
    std::uint64_t framesDrawn_ = 0;
    bool artReported_ = false;  // the page was told every atlas is painted (once: repaints come later)
    std::uint64_t turns_ = 0;
    std::optional<double> plannedWait_;
    std::function<void()> afterFirstFrame_;
};

}  // namespace engine
