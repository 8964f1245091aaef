// Watches the screen's shape and tells the layout components which of their
// two authored arrangements to apply: landscape when the screen is wider than
// tall, portrait when taller than wide (a square screen keeps what it had).
// One manager per game session; it survives scene loads.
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

    // The orientation in force for the game's session.
    static UISavedLayoutType currentLayoutType();
    static void setCurrentLayoutType(UISavedLayoutType layout);
    static constexpr int numberOfLayouts = 2;

    // The manager in the scene (cached); none, with one warning per session, when there is none.
    static UISavedLayoutsManager* Instance();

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

    struct State {
        UISavedLayoutType currentLayoutType = UISavedLayoutType::Landscape;
        bool warnedOnce = false;
        engine::WeakRef<UISavedLayoutsManager> instance;
    };
    static State& state();
    std::vector<std::pair<int, Handler>> onLayoutChanged_;
    int nextId_ = 1;
    int screenListener_ = 0;
};
