#include "ui/ScreenChangeSubscription.h"

#include "engine/core/Engine.h"
#include "ui/UISavedLayoutsManager.h"

void ScreenChangeSubscription::subscribe(engine::Engine& engine, std::function<void()> changed,
                                         bool followsArrangement) {
    unsubscribe(engine);
    resizeListener_ = engine.screen().addResizeListener([changed](int, int) { changed(); });
    if (followsArrangement)
        if (UISavedLayoutsManager* manager = UISavedLayoutsManager::Instance())
            layoutSubscription_ = manager->addLayoutChanged([changed](UISavedLayoutsManager&) { changed(); });
}

void ScreenChangeSubscription::unsubscribe(engine::Engine& engine) {
    if (resizeListener_) engine.screen().removeResizeListener(resizeListener_);
    resizeListener_ = 0;
    if (layoutSubscription_)
        if (UISavedLayoutsManager* manager = UISavedLayoutsManager::Instance())
            manager->removeLayoutChanged(layoutSubscription_);
    layoutSubscription_ = 0;
}
