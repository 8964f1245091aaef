// The size of the screen in pixels, settable (window resize, device turn, tests),
// and whether the game fills the whole screen: the host that can switch that
// (a desktop window, a browser page) hands over its switch, and tells the
// screen what came of a request, which the host may refuse or undo itself.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

class Screen {
public:
    using ResizeListener = std::function<void(int width, int height)>;

    int width() const { return width_; }
    int height() const { return height_; }
    bool isLandscape() const { return width_ >= height_; }
    float aspect() const { return height_ > 0 ? static_cast<float>(width_) / height_ : 1.0f; }

    // The orientation the game asks the device to hold while a landscape-only
    // view shows (the store); a platform that can turn the screen does, one
    // that cannot ignores it. The platform's handler hears each change.
    enum class Hold { Free, Landscape };
    Hold orientationHold() const { return hold_; }
    void holdOrientation(Hold hold) {
        if (hold == hold_) return;
        hold_ = hold;
        if (holdHandler_) holdHandler_(hold);
    }
    void setOrientationHoldHandler(std::function<void(Hold)> handler) { holdHandler_ = std::move(handler); }

    // Listeners hear every change (the layout switch when the screen turns).
    void setSize(int width, int height);
    int addResizeListener(ResizeListener listener);
    void removeResizeListener(int id);

    using FullscreenSwitch = std::function<void(bool fullscreen)>;
    // The host's way to enter or leave the whole screen; none where it cannot (a
    // phone app, a browser without the fullscreen interface), and the game then offers no switch.
    void setFullscreenSwitch(FullscreenSwitch fullscreenSwitch) { fullscreenSwitch_ = std::move(fullscreenSwitch); }
    bool canSwitchFullscreen() const { return static_cast<bool>(fullscreenSwitch_); }
    // Asks the host; fullscreen() changes only once the host reports that it did.
    void requestFullscreen(bool fullscreen) const {
        if (fullscreenSwitch_) fullscreenSwitch_(fullscreen);
    }
    bool fullscreen() const { return fullscreen_; }
    // What the host reports: the whole screen entered or left, asked for or not.
    void setFullscreen(bool fullscreen) { fullscreen_ = fullscreen; }

private:
    int width_ = 1280;
    int height_ = 720;
    int nextId_ = 1;
    std::vector<std::pair<int, ResizeListener>> listeners_;
    Hold hold_ = Hold::Free;
    std::function<void(Hold)> holdHandler_;
    FullscreenSwitch fullscreenSwitch_;
    bool fullscreen_ = false;
};

}  // namespace engine
