/*
 * Sizes an orthographic camera so that a table of given half extents fits the screen, and can turn
 * the picture a quarter. All paths end in fit(): enabling, a screen change reported by the
 * subscription, or update() noticing that the wanted turn differs from the camera's.
 */
#include "scenes/TableFit.h"

#include <algorithm>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "ui/UISavedLayoutsManager.h"

float TableFit::fittedHalfHeight(float halfHeight, float halfWidth, int screenWidth, int screenHeight) {
    if (screenWidth <= 0 || screenHeight <= 0) return halfHeight;
    const float aspect = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
    // With half extents 0.72 and 1.28, a 1280 by 720 screen keeps 0.72, while 720 by 1280 needs
    // 1.28 / 0.5625, about 2.28.
    return std::max(halfHeight, halfWidth / aspect);
}

bool TableFit::uprightTouchScreen(engine::Engine& engine) {
    const engine::Screen& screen = engine.screen();
    return engine.device().touchScreen() && screen.height() > screen.width();
}

void TableFit::fit() {
    engine::Camera* camera = gameObject().getComponent<engine::Camera>();
    if (!camera) return;
    const engine::Screen& screen = engine().screen();
    const bool turned = turnWhen && turnWhen();
    camera->setQuarterTurned(turned);
    // A turned picture runs along the screen's long side, so 720 by 1280 is fitted as 1280 by 720.
    const int width = turned ? screen.height() : screen.width();
    const int height = turned ? screen.width() : screen.height();
    const UISavedLayoutType layout =
        followsOrientation_ ? UISavedLayoutsManager::currentLayoutType() : UISavedLayoutType::Landscape;
    const float wide =
        layout == UISavedLayoutType::Sideways ? std::max(halfWidth, sidewaysHalfWidth) : halfWidth;
    camera->setOrthographicSize(layout == UISavedLayoutType::Portrait
                                    ? fittedHalfHeight(halfWidth, halfHeight, width, height)
                                    : fittedHalfHeight(halfHeight, wide, width, height));
    engine().requestRedraw();
}

void TableFit::update() {
    // The device's kind, or what the turn follows, can change without a resize.
    if (!turnWhen) {
        Component::update();  // nothing to follow: no more calls
        return;
    }
    const engine::Camera* camera = gameObject().getComponent<engine::Camera>();
    // Comparing with the camera's present turn avoids refitting and redrawing on every update.
    if (camera && camera->quarterTurned() != turnWhen()) fit();
}

void TableFit::setFollowsOrientation(bool follows) {
    if (follows == followsOrientation_) return;
    followsOrientation_ = follows;
    // The subscription receives the flag when it is made, so a change needs a new one. While
    // disabled, storing the flag is enough, since onEnable() fits and subscribes.
    if (isActiveAndEnabled()) {
        unsubscribe();
        subscribe();
        fit();
    }
}

void TableFit::onEnable() {
    fit();
    subscribe();
}

void TableFit::onDisable() { unsubscribe(); }

void TableFit::subscribe() {
    // The weak reference makes a late callback do nothing once the component is gone.
    engine::WeakRef<TableFit> self(this);
    screenChanges_.subscribe(
        engine(), [self] {
            if (TableFit* fitter = self.get()) fitter->fit();
        },
        followsOrientation_);
}

void TableFit::unsubscribe() { screenChanges_.unsubscribe(engine()); }
