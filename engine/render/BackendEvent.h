// Input as the back end reports it, in the logical pixels of the drawing (top-left origin):
// pointer presses, moves and releases from the mouse or a finger, the back key, a request to
// close, a change of the window that needs the frame drawn again, and a new size of the
// drawing (the window resized or the device turned: x and y are the new width and height).
#pragma once

#include <cstdint>

namespace engine {

struct BackendEvent {
    enum class Type : std::uint8_t { PointerDown, PointerMove, PointerUp, Back, Quit, Redraw, Resize };

    Type type = Type::Redraw;
    float x = 0;
    float y = 0;
    int pointerId = 0;  // 0 for the mouse, 1 and up for fingers
};

}  // namespace engine
