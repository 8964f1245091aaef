// Watches the screen's shape and size and tells the layout components which of
// their authored arrangements to apply: portrait when the screen is taller than
// wide, landscape when wider than tall (a square screen keeps what it had), and
// of landscape screens, those less than SIDEWAYS_HEIGHT points high (a phone on
// its side) take the sideways arrangement, which falls back to the landscape one
// wherever a component has none of its own. The screen's size is in points (a
// desktop window's, a browser page's CSS pixels).
// One manager per game session; it survives scene loads.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

enum class UISavedLayoutType { Landscape = 0, Portrait = 1, Sideways = 2 };

// The screen's orientation: "portrait", or "landscape" (sideways too).
const char* layoutTypeName(UISavedLayoutType type);
// The arrangement's own name: "landscape", "portrait" or "sideways".
const char* arrangementName(UISavedLayoutType type);

class UISavedLayoutsManager : public engine::Component {
public:
    using Handler = std::function<void(UISavedLayoutsManager& sender)>;

    // The orientation in force for the game's session.
    static UISavedLayoutType currentLayoutType();
    static void setCurrentLayoutType(UISavedLayoutType layout);
    // Phones on their side are 320 to 440 points high, the smallest tablet on its side 744.
    static constexpr int SIDEWAYS_HEIGHT = 600;
    // The arrangement for a screen of that size; a square one keeps `current`.
    static UISavedLayoutType layoutFor(int width, int height, UISavedLayoutType current);

    // The manager in the scene (cached); none, with one warning per session, when there is none.
    static UISavedLayoutsManager* Instance();

    int lastScreenSizeX = 0;
    int lastScreenSizeY = 0;

    // Subscriptions: the id removes it again.
    int addLayoutChanged(Handler handler);
    void removeLayoutChanged(int id);

    // The other orientation (portrait after either landscape), then notify.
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
