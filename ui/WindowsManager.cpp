/*
 * Runs two sets of popups: a queue that shows one at a time by priority, and a stack shown at once
 * above whatever is in front. Each update first forgets closed stack popups, then clears a
 * destroyed queue entry, shows the next queued popup if the stack is empty, and finally drops a
 * displayed popup that has deactivated itself. The displayed popup keeps its queue entry, at the
 * front, until it closes. Windows are held by weak reference, so each step allows for one being
 * destroyed elsewhere.
 */
#include "ui/WindowsManager.h"

#include <algorithm>

#include "engine/toolkit/Panel.h"

namespace {

engine::ui::Panel* panelOf(engine::GameObject* window) {
    return window ? window->getComponent<engine::ui::Panel>() : nullptr;
}

}  // namespace

void WindowsManager::AddToQueue(engine::GameObject* window, int priority) {
    if (!window) return;
    // Queuing a popup twice is ignored, and the first entry keeps its priority.
    if (displaying_ && displayedWindow_.get() == window) return;
    const bool queued = std::any_of(queuedWindows_.begin(), queuedWindows_.end(),
                                    [window](const WindowAttributes& w) { return w.windowObject == window; });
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

void WindowsManager::ShowAtOnce(engine::GameObject* window) {
    if (!window) return;
    // Must run before the depth is read: a popup that closed since the last update still has its
    // raised offset, which would otherwise be saved as its own.
    dropClosedAtOnce();
    const bool shown = std::any_of(atOnce_.begin(), atOnce_.end(), [window](const AtOnce& a) { return a.window == window; });
    if (shown || (displaying_ && displayedWindow_.get() == window)) {
        window->setActive(true);
        return;
    }
    // Above the popup in front, whole: its shade then takes every tap meant for what is below.
    engine::ui::Panel* panel = panelOf(window);
    const int own = panel ? panel->depthOffset() : 0;
    if (panel) {
        // Starting one step under its own offset means a popup with nothing in front keeps that
        // offset. With own offset 0 and a front popup at 0 it gets 100, and the next gets 200; an
        // own offset of 250 over a front at 100 stays 250.
        int below = own - AT_ONCE_DEPTH_STEP;
        if (engine::ui::Panel* front = panelOf(frontWindow())) below = std::max(below, front->depthOffset());
        panel->setDepthOffset(below + AT_ONCE_DEPTH_STEP);
    }
    atOnce_.push_back({window->weak(), own});
    window->setActive(true);
}

engine::GameObject* WindowsManager::frontWindow() const {
    for (auto it = atOnce_.rbegin(); it != atOnce_.rend(); ++it)
        if (engine::GameObject* window = it->window.get(); window && window->activeSelf()) return window;
    return displaying_ ? displayedWindow_.get() : nullptr;
}

void WindowsManager::dropClosedAtOnce() {
    for (auto it = atOnce_.begin(); it != atOnce_.end();) {
        engine::GameObject* window = it->window.get();
        if (window && window->activeSelf()) {
            ++it;
            continue;
        }
        if (engine::ui::Panel* panel = panelOf(window)) panel->setDepthOffset(it->depthOffset);
        it = atOnce_.erase(it);
    }
}

void WindowsManager::update() {
    dropClosedAtOnce();
    if (!queuedWindows_.empty() && !queuedWindows_.front().windowObject) {
        auto gone = std::find_if(queuedWindows_.begin(), queuedWindows_.end(),
                                 [](const WindowAttributes& w) { return !w.windowObject; });
        if (gone != queuedWindows_.end()) {
            // Without this reset the next popup's showTopWindow would treat the destroyed one as
            // still displayed.
            if (displaying_ && !displayedWindow_) displaying_ = false;  // the shown popup was destroyed
            queuedWindows_.erase(gone);
        }
    }
    // A popup shown at once holds the queue: what is queued waits for it to close.
    if (!queuedWindows_.empty() && atOnce_.empty() && (!displaying_ || displayedWindow_.get() != topWindow()))
        showTopWindow();
    // The closed popup leaves the queue here, after the show step, so its successor appears on the
    // next update.
    if (displaying_ && displayedWindow_ && !displayedWindow_->activeSelf()) closeDisplayedWindow();
}

void WindowsManager::showTopWindow() {
    closeDisplayedWindow();
    // Lower priorityIndex comes first and equal ones keep their order of arrival: 5, 2, 5 becomes
    // 2, 5, 5. Sorting happens just when a new popup is due, so a more urgent arrival doesn't
    // interrupt the one on display.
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
    // A null window would match any entry whose popup was destroyed, hence the check before
    // erasing.
    if (window && it != queuedWindows_.end()) queuedWindows_.erase(it);
    displayedWindow_.reset();
    displaying_ = false;
}
