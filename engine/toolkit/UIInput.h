// The input router: installed as the engine's input handler, it finds the
// collider under each pointer event and tells that object through named
// messages, which every component of the object with a handler of that name
// receives:
//   "OnHover" (bool)   the pointer moved onto (true) or off (false) it, no button held;
//   "OnPress" (bool)   pressed on it (true), and released (false, to the pressed object);
//   "OnClick" ()       pressed and released on it without dragging;
//   "OnDragStart" ()   the pointer moved beyond the drag threshold while pressed;
//   "OnDrag" (Vec2)    each move after that, in screen pixels, to the pressed object;
//   "OnDragEnd" ()     released after a drag, to the pressed object;
//   "OnDrop" (GameObject*)  released after a drag over it, with the dragged object.
// An object whose button is disabled still catches the pointer but hears nothing.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Input.h"
#include "engine/core/Vec.h"
#include "engine/core/WeakRef.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace engine::ui {

class BoxCollider;

struct UIHit {
    GameObject* object = nullptr;
    BoxCollider* collider = nullptr;
    Camera* camera = nullptr;
    Vec3 worldPoint;
    explicit operator bool() const { return object != nullptr; }
};

class UIInput : public Component {
public:
    static constexpr float DEFAULT_DRAG_THRESHOLD_PIXELS = 10.0f;

    ~UIInput() override;

    // The router that is currently the engine's input handler, if any.
    static UIInput* installed();

    // The object a tap at this screen point reaches: through the enabled
    // cameras from the highest depth down (the first camera with a hit wins),
    // the collider on an active object, inside its panels' clip, seen by that
    // camera, with the highest hit depth; on a tie the one later in the scene.
    GameObject* hitTest(float screenX, float screenY) const { return hit(screenX, screenY).object; }
    UIHit hit(float screenX, float screenY) const;

    // Where to tap an object: the screen point of its collider's centre, through
    // the highest enabled camera that sees its layer; none without an active,
    // enabled collider or a camera. Something above may still cover that point:
    // hitTest there tells who a tap would really reach.
    std::optional<Vec2> tapPoint(const GameObject& object) const;

    // Movement a press may make and still count as a click.
    float dragThresholdPixels() const { return dragThreshold_; }
    void setDragThresholdPixels(float pixels) { dragThreshold_ = pixels; }

    // The event being delivered (valid inside a handler): its hit, which pointer,
    // where, and for a pressed pointer where the press began.
    const UIHit& currentHit() const { return currentHit_; }
    // The camera the event goes through: the hit's, or for a drag the camera
    // of the press; otherwise the highest enabled camera over the point.
    Camera* currentCamera() const { return currentCamera_.get(); }
    int currentPointerId() const { return currentPointer_; }
    Vec2 currentPosition() const { return currentPosition_; }
    GameObject* pressedObject(int pointerId = 0) const;
    GameObject* hoveredObject() const { return hovered_.get(); }
    bool isDragging(int pointerId = 0) const;

    // Handles one event as the engine would (the engine calls this once installed).
    void handle(const InputEvent& event);

    // Whether an object takes pointer messages (not a disabled button).
    static bool acceptsInput(const GameObject& object);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    struct Touch {
        WeakRef<GameObject> pressed;
        WeakRef<Camera> camera;
        Vec2 pressPosition;
        Vec2 dragReported;  // where the last drag delta ended
        bool dragging = false;
    };

    void pointerDown(const InputEvent& event);
    void pointerMove(const InputEvent& event);
    void pointerUp(const InputEvent& event);
    void setHovered(GameObject* object);
    void notify(GameObject* object, std::string_view message, const MessageArg& arg = {});

    float dragThreshold_ = DEFAULT_DRAG_THRESHOLD_PIXELS;
    std::map<int, Touch> touches_;
    WeakRef<GameObject> hovered_;
    Camera* topCameraAt(Vec2 position) const;

    UIHit currentHit_;
    WeakRef<Camera> currentCamera_;
    int currentPointer_ = 0;
    Vec2 currentPosition_;
};

}  // namespace engine::ui
