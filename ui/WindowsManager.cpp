/*
 * Runs a queue of popups of which one is shown at a time. The shown popup keeps its entry in the
 * queue until closeDisplayedWindow() hides it and erases that entry. update() does the work in
 * order: drop a destroyed front entry, show the next popup, then close one that has hidden itself.
 */
#include "ui/WindowsManager.h"

#include <algorithm>

void WindowsManager::AddToQueue(engine::GameObject* window, int priority) {
    if (!window) return;
    if (displaying_ && displayedWindow_.get() == window) return;
    const bool queued = std::any_of(queuedWindows_.begin(), queuedWindows_.end(),
                                    [window](const WindowAttributes& w) { return w.windowObject == window; });
    // A popup already shown or queued keeps its place and its first priority.
    if (queued) return;
    queuedWindows_.emplace_back(window, priority);
}

void WindowsManager::RemoveFromQueue(engine::GameObject* window) {
    if (!window) return;
    if (displaying_ && displayedWindow_.get() == window) {
        closeDisplayedWindow();
        return;
    }
    auto it = std::find_if(queuedWindows_.begin(), queuedWindows_.end(),
                           [window](const WindowAttributes& w) { return w.windowObject == window; });
    if (it != queuedWindows_.end()) queuedWindows_.erase(it);
}

engine::GameObject* WindowsManager::topWindow() const {
    return queuedWindows_.empty() ? nullptr : queuedWindows_.front().windowObject.get();
}

void WindowsManager::update() {
    // Destroyed entries further back stay until they reach the front.
    if (!queuedWindows_.empty() && !queuedWindows_.front().windowObject) {
        auto gone = std::find_if(queuedWindows_.begin(), queuedWindows_.end(),
                                 [](const WindowAttributes& w) { return !w.windowObject; });
        if (gone != queuedWindows_.end()) {
            if (displaying_ && !displayedWindow_) displaying_ = false;  // the shown popup was destroyed
            queuedWindows_.erase(gone);
        }
    }
    if (!queuedWindows_.empty() && (!displaying_ || displayedWindow_.get() != topWindow())) showTopWindow();
    // This comes after the show step, so the successor appears on the next update.
    if (displaying_ && displayedWindow_ && !displayedWindow_->activeSelf()) closeDisplayedWindow();
}

void WindowsManager::showTopWindow() {
    closeDisplayedWindow();
    // Lower numbers go first, and the stable sort keeps equal ones in order of arrival: 5, 1, 1
    // shows the earlier 1. Sorting happens only here, so an urgent newcomer waits for the shown
    // popup to close.
    std::stable_sort(queuedWindows_.begin(), queuedWindows_.end(),
                     [](const WindowAttributes& a, const WindowAttributes& b) { return a.priorityIndex < b.priorityIndex; });
    displayedWindow_ = queuedWindows_.front().windowObject;
    displaying_ = true;
    if (engine::GameObject* window = displayedWindow_.get()) window->setActive(true);
}

void WindowsManager::closeDisplayedWindow() {
    if (!displaying_) return;
    engine::GameObject* window = displayedWindow_.get();
    if (window) window->setActive(false);
    auto it = std::find_if(queuedWindows_.begin(), queuedWindows_.end(), [window](const WindowAttributes& w) {
        return w.windowObject.get() == window;
    });
    // A null window would match any destroyed entry in the search above, so nothing is erased for
    // it.
    if (window && it != queuedWindows_.end()) queuedWindows_.erase(it);
    displayedWindow_.reset();
    displaying_ = false;
}
