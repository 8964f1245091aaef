// Hands one back-end event to the engine, the same way on every platform: pointers and the
// back key into the input queue, a close into a quit, and a frame drawn after any input.
#pragma once

#include "engine/render/BackendEvent.h"

namespace engine {

class Engine;

void deliverEvent(const BackendEvent& event, Engine& engine);

}  // namespace engine
