// Input as the back end reports it, in the logical pixels of the drawing (top-left origin):
// pointer presses, moves and releases from the mouse or a finger, the back key, a request to
// close, and a change of the window that needs the frame drawn again.
#pragma once

#include <cstdint>

namespace engine {

struct BackendEvent {
    enum class Type : std::uint8_t { PointerDown, PointerMove, PointerUp, Back, Quit, Redraw };

    Type type = Type::Redraw;
    float x = 0;
    float y = 0;
    int pointerId = 0;  // 0 for the mouse, 1 and up for fingers
};

}  // namespace engine
