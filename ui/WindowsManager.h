// Shows queued popups one at a time: each frame the most urgent queued popup
// is activated, and a popup that deactivates itself (its close or collect
// button) is dropped so that the next one can show.
#pragma once

#include <vector>

#include "ui/AbstractWindowsManager.h"

class WindowsManager : public AbstractWindowsManager {
public:
    using AbstractWindowsManager::AddToQueue;
    void AddToQueue(engine::GameObject* window, int priority) override;
    void RemoveFromQueue(engine::GameObject* window) override;
    void ShowAtOnce(engine::GameObject* window) override;

    const std::vector<WindowAttributes>& queuedWindows() const { return queuedWindows_; }
    engine::GameObject* displayedWindow() const { return displayedWindow_.get(); }
    // The first queued entry's popup, or null.
    engine::GameObject* topWindow() const;
    // The popup in front: the last one shown at once that still shows, else
    // the displayed one; null when none shows.
    engine::GameObject* frontWindow() const;

    // How far a popup shown at once is drawn above the one under it: more than
    // any popup's own depths.
    static constexpr int AT_ONCE_DEPTH_STEP = 100;

protected:
    void update() override;

private:
    void showTopWindow();
    void closeDisplayedWindow();
    // Forgets the popups shown at once that have closed, putting back their depths.
    void dropClosedAtOnce();

    struct AtOnce {
        engine::WeakRef<engine::GameObject> window;
        int depthOffset = 0;  // its own, given back when it closes
    };
    std::vector<AtOnce> atOnce_;

    std::vector<WindowAttributes> queuedWindows_;
    engine::WeakRef<engine::GameObject> displayedWindow_;
    bool displaying_ = false;  // tells a destroyed displayed popup from none
};
