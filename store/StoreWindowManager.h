// The store's own popup queue: the first queued window is shown in front of
// the store (the main store window hides meanwhile); when it switches itself
// off the next one shows, and with nothing left the main window comes back.
// Behind every store window a dimming background catches the taps meant for
// the table. StoreWindow marks the objects that count as store windows.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"

namespace engine::ui {
class Widget;
class BoxCollider;
}  // namespace engine::ui

class StoreWindow : public engine::Component {};

class StoreWindowManager : public engine::Component {
public:
    static constexpr double FADE_OUT_SECONDS = 0.4;
    static constexpr double FADE_IN_SECONDS = 0.15;
    static constexpr float BACKGROUND_ALPHA = 0.72f;

    static StoreWindowManager* Instance();

    engine::WeakRef<engine::ui::Widget> background;

    // Appends a window (a window queued twice shows twice).
    void Add(engine::GameObject* window);
    void ShowWindow(engine::GameObject* window);
    void CloseCurrentWindow();
    engine::GameObject* GetCurrentWindow() const;
    int GetQueuedWindowCount() const;
    void FadeOutBackground();
    void FadeInBackground();

    const std::vector<engine::WeakRef<engine::GameObject>>& queuedWindows() const { return queuedWindows_; }
    engine::GameObject* currentWindow() const { return currentWindow_.get(); }
    bool anyStoreWindowActive() const;

protected:
    void awake() override;
    void update() override;

private:
    void collectChildren();
    void dropGone();

    std::vector<engine::WeakRef<engine::GameObject>> queuedWindows_;
    engine::WeakRef<engine::GameObject> currentWindow_;
    std::vector<engine::WeakRef<engine::GameObject>> storeWindowChildren_;
    float fadeFrom_ = 0, fadeTo_ = 0;
    double fadeSeconds_ = 0, fadeElapsed_ = 0;
};
