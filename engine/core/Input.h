// Pointer and key input: the back end queues events, the engine delivers them
// once a frame (to the toolkit's handler) and keeps the pointers' state for
// code that polls it. Positions are screen pixels, origin top left.
#pragma once

#include <deque>
#include <map>
#include <vector>

#include "engine/core/Vec.h"

namespace engine {

enum class InputKind { PointerDown = 0, PointerMove = 1, PointerUp = 2, Back = 3 };

struct InputEvent {
    InputKind kind = InputKind::PointerDown;
    Vec2 position;
    int pointerId = 0;
};

class Input {
public:
    void push(const InputEvent& event) { queue_.push_back(event); }
    void pointerDown(float x, float y, int pointerId = 0) { push({InputKind::PointerDown, {x, y}, pointerId}); }
    void pointerMove(float x, float y, int pointerId = 0) { push({InputKind::PointerMove, {x, y}, pointerId}); }
    void pointerUp(float x, float y, int pointerId = 0) { push({InputKind::PointerUp, {x, y}, pointerId}); }
    void back() { push({InputKind::Back, {}, 0}); }
    std::size_t queued() const { return queue_.size(); }

    // State after the events delivered so far.
    bool isPointerDown(int pointerId = 0) const;
    bool anyPointerDown() const;
    Vec2 pointerPosition(int pointerId = 0) const;
    bool pressedThisFrame(int pointerId = 0) const;
    bool releasedThisFrame(int pointerId = 0) const;
    bool backThisFrame() const { return backThisFrame_; }

    // The engine's side: start a frame, take the queue, record each event.
    void beginFrame();
    std::vector<InputEvent> takeQueued();
    void apply(const InputEvent& event);

private:
    struct Pointer {
        Vec2 position;
        bool down = false;
        bool pressed = false;
        bool released = false;
    };
    const Pointer* find(int pointerId) const;

    std::deque<InputEvent> queue_;
    std::map<int, Pointer> pointers_;
    bool backThisFrame_ = false;
};

}  // namespace engine
