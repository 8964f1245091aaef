/*
 * Scales a UI tree so that the reference height in UI pixels spans the chosen world height. While
 * enabled it holds one resize listener on the screen, and a resize reapplies the scale, then
 * notifies the tree, then the listeners, and finally asks for a redraw. A listener id of 0 means
 * none is registered.
 */
#include "engine/toolkit/UIRoot.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine::ui {

UIRoot::~UIRoot() {
    // The engine may already be gone when the root is destroyed.
    if (listenerId_ != 0 && Engine::exists()) Engine::current().screen().removeResizeListener(listenerId_);
}

void UIRoot::setReferenceHeight(int height) {
    // At least 1, because applyScale divides by it.
    referenceHeight_ = std::max(height, 1);
    applyScale();
}

void UIRoot::setWorldHeight(float height) {
    if (height > 0) worldHeight_ = height;
    applyScale();
}

float UIRoot::pixelSizeAdjustment() const {
    const int screenHeight = engine().screen().height();
    // A reference height of 720 on a 1440 pixel screen gives 0.5.
    return screenHeight > 0 ? static_cast<float>(activeHeight()) / screenHeight : 1.0f;
}

bool UIRoot::isLandscape() const { return engine().screen().isLandscape(); }

UIRoot* UIRoot::find(const GameObject& object) { return object.getComponentInParent<UIRoot>(true); }

void UIRoot::applyScale() {
    const float scale = worldHeight_ / static_cast<float>(activeHeight());
    transform().setLocalScale({scale, scale, scale});
}

void UIRoot::onEnable() {
    applyScale();
    if (listenerId_ == 0)
        listenerId_ = engine().screen().addResizeListener([this](int width, int height) { screenChanged(width, height); });
}

void UIRoot::onDisable() {
    if (listenerId_ != 0) engine().screen().removeResizeListener(listenerId_);
    listenerId_ = 0;
}

void UIRoot::screenChanged(int width, int height) {
    applyScale();
    gameObject().broadcastMessage(SCREEN_RESIZE_MESSAGE);
    // Copied so that a listener may add or remove entries during the loop.
    const auto listeners = onScreenChange;
    for (const auto& listener : listeners)
        if (listener) listener(width, height);
    engine().requestRedraw();
}

}  // namespace engine::ui
