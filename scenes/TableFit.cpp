#include "scenes/TableFit.h"

#include <algorithm>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

float TableFit::fittedHalfHeight(float halfHeight, float halfWidth, int screenWidth, int screenHeight) {
    if (screenWidth <= 0 || screenHeight <= 0) return halfHeight;
    const float aspect = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
    return std::max(halfHeight, halfWidth / aspect);
}

void TableFit::fit() {
    engine::Camera* camera = gameObject().getComponent<engine::Camera>();
    if (!camera) return;
    const engine::Screen& screen = engine().screen();
    camera->setOrthographicSize(fittedHalfHeight(halfHeight, halfWidth, screen.width(), screen.height()));
    engine().requestRedraw();
}

void TableFit::onEnable() {
    fit();
    engine::WeakRef<TableFit> self(this);
    listener_ = engine().screen().addResizeListener([self](int, int) {
        if (TableFit* fitter = self.get()) fitter->fit();
    });
}

void TableFit::onDisable() {
    if (listener_) engine().screen().removeResizeListener(listener_);
    listener_ = 0;
}
