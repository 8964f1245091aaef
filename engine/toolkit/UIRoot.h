// The top of a UI tree. The UI is authored for a screen `referenceHeight`
// pixels high; the root scales its object so that this height fills the
// camera's view (`worldHeight` world units: twice the orthographic size), on
// any screen. When the screen changes it tells its tree: "OnScreenResize" to
// every active object below, and the listeners (layouts switch on them).
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class UIRoot : public Component {
public:
    static constexpr int DEFAULT_REFERENCE_HEIGHT = 720;
    static constexpr const char* SCREEN_RESIZE_MESSAGE = "OnScreenResize";

    using ScreenListener = std::function<void(int width, int height)>;

    ~UIRoot() override;

    int referenceHeight() const { return referenceHeight_; }
    void setReferenceHeight(int height);
    float worldHeight() const { return worldHeight_; }
    void setWorldHeight(float height);

    // The height in UI pixels the screen shows (the reference height).
    int activeHeight() const { return referenceHeight_; }
    // UI pixels per screen pixel: multiply a pointer movement by it to move in UI units.
    float pixelSizeAdjustment() const;
    bool isLandscape() const;

    std::vector<ScreenListener> onScreenChange;

    // The root above an object (or on it), if any.
    static UIRoot* find(const GameObject& object);

    // Sets the object's scale for the current reference height.
    void applyScale();

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void screenChanged(int width, int height);

    int referenceHeight_ = DEFAULT_REFERENCE_HEIGHT;
    float worldHeight_ = 2.0f;
    int listenerId_ = 0;
};

}  // namespace engine::ui
