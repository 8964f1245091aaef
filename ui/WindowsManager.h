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

    const std::vector<WindowAttributes>& queuedWindows() const { return queuedWindows_; }
    engine::GameObject* displayedWindow() const { return displayedWindow_.get(); }
    // The first queued entry's popup, or null.
    engine::GameObject* topWindow() const;

protected:
    void update() override;

private:
    void showTopWindow();
    void closeDisplayedWindow();

    std::vector<WindowAttributes> queuedWindows_;
    engine::WeakRef<engine::GameObject> displayedWindow_;
    bool displaying_ = false;  // tells a destroyed displayed popup from none
};
