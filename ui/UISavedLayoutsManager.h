// Watches the screen's shape and tells the layout components which of their
// two authored arrangements to apply: landscape when the screen is wider than
// tall, portrait when taller than wide (a square screen keeps what it had).
// One manager per process; it survives scene loads.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

enum class UISavedLayoutType { Landscape = 0, Portrait = 1 };

const char* layoutTypeName(UISavedLayoutType type);  // "landscape", "portrait"

class UISavedLayoutsManager : public engine::Component {
public:
    using Handler = std::function<void(UISavedLayoutsManager& sender)>;

    // The orientation in force, process-wide.
    static inline UISavedLayoutType currentLayoutType = UISavedLayoutType::Landscape;
    static inline bool warnedOnce = false;
    static constexpr int numberOfLayouts = 2;

    // The manager in the scene (cached); none, with one warning per process, when there is none.
    static UISavedLayoutsManager* Instance();
    // Back to the start of a process (tests).
    static void resetProcessState();

    int lastScreenSizeX = 0;
    int lastScreenSizeY = 0;

    // Subscriptions: the id removes it again.
    int addLayoutChanged(Handler handler);
    void removeLayoutChanged(int id);

    // The next orientation (after the last, the first), then notify.
    void ToggleLayouts();
    // Forces an orientation, then notifies.
    void ToggleLayouts(UISavedLayoutType layout);
    // Notifies only.
    void SetLayout(UISavedLayoutType layout);

    // Takes the screen's size; a changed size decides the orientation and notifies.
    void checkScreen();

protected:
    void awake() override;
    void start() override { checkScreen(); }
    void update() override { checkScreen(); }
    void onDestroy() override;

private:
    void notify();

    static inline engine::WeakRef<UISavedLayoutsManager> instance_;
    std::vector<std::pair<int, Handler>> onLayoutChanged_;
    int nextId_ = 1;
    int screenListener_ = 0;
};
