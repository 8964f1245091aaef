/*
 * Asks the host to switch fullscreen, and rewrites the caption only when the reported state
 * differs from the one last shown.
 */
#include "app/FullscreenButton.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/toolkit/LocalizedLabel.h"

void FullscreenButton::toggle() {
    const engine::Screen& screen = engine::Engine::current().screen();
    screen.requestFullscreen(!screen.fullscreen());
}

void FullscreenButton::show() {
    const bool fullscreen = engine::Engine::current().screen().fullscreen();
    if (shown_ == static_cast<int>(fullscreen)) return;
    engine::GameObject* caption = gameObject().findChild("Label");
    // Returning before shown_ is set makes the next frame look for the label again.
    if (!caption) return;
    engine::ui::LocalizedLabel::on(*caption).setKey(captionKey(fullscreen));
    shown_ = fullscreen;
}
