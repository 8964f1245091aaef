// Calls back whenever the screen changes size and, when asked, whenever the
// arrangement changes without a resize (a forced switch of orientation): the
// one subscription of the parts that fit themselves to the screen.
#pragma once

#include <functional>

namespace engine {
class Engine;
}

class ScreenChangeSubscription {
public:
    void subscribe(engine::Engine& engine, std::function<void()> changed, bool followsArrangement);
    void unsubscribe(engine::Engine& engine);

private:
    int resizeListener_ = 0;
    int layoutSubscription_ = 0;
};
