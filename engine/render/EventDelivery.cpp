/*
 * Translates each back-end event into one call on the engine, its input or its screen, then asks
 * for a frame unless the event was a quit.
 */
#include "engine/render/EventDelivery.h"

#include "engine/core/Engine.h"

namespace engine {

void deliverEvent(const BackendEvent& event, Engine& engine) {
    Input& input = engine.input();
    switch (event.type) {
        case BackendEvent::Type::PointerDown: input.pointerDown(event.x, event.y, event.pointerId); break;
        case BackendEvent::Type::PointerMove: input.pointerMove(event.x, event.y, event.pointerId); break;
        case BackendEvent::Type::PointerUp: input.pointerUp(event.x, event.y, event.pointerId); break;
        case BackendEvent::Type::Back: input.back(); break;
        case BackendEvent::Type::Quit: engine.quit(); break;
        case BackendEvent::Type::Redraw: engine.requestRedraw(); break;
        case BackendEvent::Type::Resize:
            // For this type x and y carry the new width and height, not a position; the casts drop
            // any fraction, so 799.6 becomes 799.
            engine.screen().setSize(static_cast<int>(event.x), static_cast<int>(event.y));
            break;
    }
    // Input changes what is shown more often than not; the frame after it is drawn.
    if (event.type != BackendEvent::Type::Quit) engine.requestRedraw();
}

}  // namespace engine
