// The settings' fullscreen button: a tap enters the whole screen, or leaves it
// while the game fills it, and the caption says which the next tap does. It
// follows what the host reports (a browser may refuse, or the player may leave
// with the browser's own key), not what was asked.
#pragma once

#include "engine/core/Component.h"

namespace engine::ui {
class LocalizedLabel;
}

class FullscreenButton : public engine::Component {
public:
    static constexpr const char* ENTER = "FULL SCREEN";
    static constexpr const char* LEAVE = "LEAVE FULL SCREEN";

    // The caption's key for the screen as it is.
    static const char* captionKey(bool fullscreen) { return fullscreen ? LEAVE : ENTER; }
    // Asks the host for the other state.
    void toggle();

protected:
    void onEnable() override { show(); }
    void update() override { show(); }

private:
    void show();
    int shown_ = -1;  // the state the caption says: 1 fullscreen, 0 not, -1 not yet shown
};
