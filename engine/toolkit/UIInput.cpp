/*
 * Turns raw pointer events into named messages for the objects under the pointer. Each event sets
 * the current pointer, position and camera, is dispatched by kind, and has its hit and camera
 * cleared afterwards. A press opens a touch record for its pointer id, moves turn that record into
 * a drag once past the threshold, and the release closes it with a click or a drop. Moves without
 * a record only update the hover. Objects and cameras kept between events are held weakly, since
 * handlers may destroy them.
 */
#include "engine/toolkit/UIInput.h"

#include <algorithm>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/toolkit/BoxCollider.h"
#include "engine/toolkit/Button.h"
#include "engine/toolkit/Widget.h"

namespace engine::ui {

namespace {

WeakRef<UIInput>& installedRouter() {
    static WeakRef<UIInput> router;
    return router;
}

bool insideClip(const GameObject& object, Vec3 world) {
    // Without an inherited clip the whole plane accepts hits.
    const std::optional<Rect> clip = inheritedClip(&object);
    return !clip || clip->contains(world.x, world.y);
}

}  // namespace

UIInput::~UIInput() = default;

UIInput* UIInput::installed() { return installedRouter().get(); }

void UIInput::onEnable() {
    // The router enabled last takes over the engine's input handler.
    installedRouter() = WeakRef<UIInput>(this);
    engine().setInputHandler([this](const InputEvent& event) { handle(event); });
}

void UIInput::onDisable() {
    // A router that has been replaced must not remove its successor's handler, so only the
    // installed one unregisters.
    if (installedRouter().get() == this) {
        installedRouter().reset();
        engine().setInputHandler({});
    }
    touches_.clear();
    hovered_.reset();
}

UIHit UIInput::hit(float screenX, float screenY) const {
    std::vector<Camera*> cameras = engine().cameras();
    // Highest depth first; equal depths keep the later-added camera first, as it draws last.
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth() > b->depth(); });
    const std::vector<BoxCollider*> colliders = engine().findObjectsOfType<BoxCollider>();
    for (Camera* camera : cameras) {
        if (!camera->isActiveAndEnabled() || !camera->viewportContains(screenX, screenY)) continue;
        const Vec3 world = camera->screenToWorld(screenX, screenY);
        UIHit best;
        int bestDepth = 0;
        for (BoxCollider* collider : colliders) {
            const GameObject& object = collider->gameObject();
            if (!collider->isActiveAndEnabled() || !camera->seesLayer(object.layer())) continue;
            if (!collider->containsWorldPoint(world) || !insideClip(object, world)) continue;
            const int depth = collider->hitDepth();
            // Using >= lets the later collider win a tie: depths 3, 5, 5 select the third.
            if (!best || depth >= bestDepth) {
                best = {&collider->gameObject(), collider, camera, world};
                bestDepth = depth;
            }
        }
        // Depths are compared within one camera only; a hit here beats any collider seen by a
        // lower camera, however deep its value.
        if (best) return best;
    }
    return {};
}

std::optional<Vec2> UIInput::tapPoint(const GameObject& object) const {
    const BoxCollider* collider = object.getComponent<BoxCollider>();
    if (!collider || !collider->isActiveAndEnabled()) return std::nullopt;
    const Camera* best = nullptr;
    // Equal camera depths favour the later one, matching the order used by hit.
    for (const Camera* camera : engine().cameras())
        if (camera->isActiveAndEnabled() && camera->seesLayer(object.layer()) && (!best || camera->depth() >= best->depth()))
            best = camera;
    if (!best) return std::nullopt;
    return best->worldToScreen(object.transform().transformPoint(collider->centre()));
}

GameObject* UIInput::pressedObject(int pointerId) const {
    auto touch = touches_.find(pointerId);
    return touch == touches_.end() ? nullptr : touch->second.pressed.get();
}

bool UIInput::isDragging(int pointerId) const {
    auto touch = touches_.find(pointerId);
    return touch != touches_.end() && touch->second.dragging;
}

bool UIInput::acceptsInput(const GameObject& object) {
    // One disabled button is enough to silence the object; an object without buttons accepts
    // input.
    for (const Button* button : object.getComponents<Button>())
        if (!button->isEnabled()) return false;
    return true;
}

Camera* UIInput::topCameraAt(Vec2 position) const {
    Camera* top = nullptr;
    for (Camera* camera : engine().cameras())
        if (camera->isActiveAndEnabled() && camera->viewportContains(position.x, position.y) &&
            (!top || camera->depth() >= top->depth()))
            top = camera;
    return top;
}

void UIInput::handle(const InputEvent& event) {
    currentPointer_ = event.pointerId;
    currentPosition_ = event.position;
    // This is a provisional choice for events that hit nothing; the pointer handlers replace it
    // with the camera of the hit or of the press.
    currentCamera_ = WeakRef<Camera>(topCameraAt(event.position));
    switch (event.kind) {
        case InputKind::PointerDown: pointerDown(event); break;
        case InputKind::PointerMove: pointerMove(event); break;
        case InputKind::PointerUp: pointerUp(event); break;
        case InputKind::Back: break;
    }
    currentHit_ = {};
    currentCamera_.reset();
}

void UIInput::pointerDown(const InputEvent& event) {
    currentHit_ = hit(event.position.x, event.position.y);
    // Touch screens have no hover; a press ends whatever hover a mouse left.
    setHovered(nullptr);
    // The record is made even when the press hits nothing, so later moves of this pointer are not
    // taken for hovering.
    Touch& touch = touches_[event.pointerId];
    // Resets any state left by an earlier press of the same pointer that had no release.
    touch = Touch{};
    touch.pressPosition = event.position;
    touch.dragReported = event.position;
    if (!currentHit_) return;
    currentCamera_ = WeakRef<Camera>(currentHit_.camera);
    touch.camera = currentCamera_;
    touch.pressed = currentHit_.object->weak();
    notify(currentHit_.object, "OnPress", true);
}

void UIInput::pointerMove(const InputEvent& event) {
    auto found = touches_.find(event.pointerId);
    if (found == touches_.end()) {
        currentHit_ = hit(event.position.x, event.position.y);
        if (currentHit_) currentCamera_ = WeakRef<Camera>(currentHit_.camera);
        setHovered(currentHit_.object);
        return;
    }
    Touch& touch = found->second;
    if (touch.camera) currentCamera_ = touch.camera;
    GameObject* pressed = touch.pressed.get();
    // Empty when the press missed or its object has since been destroyed; the gesture then stays
    // silent.
    if (!pressed) return;
    if (!touch.dragging) {
        // The distance is measured straight from the press point, and must exceed the threshold:
        // at 10 pixels, a move of exactly 10 can still become a click.
        if ((event.position - touch.pressPosition).length() <= dragThreshold_) return;
        touch.dragging = true;
        notify(pressed, "OnDragStart");
    }
    // The first delta includes the distance covered before the drag began: a press at x 100 and a
    // move to 112 report 12, then a move to 115 reports 3.
    const Vec2 delta = event.position - touch.dragReported;
    touch.dragReported = event.position;
    notify(pressed, "OnDrag", delta);
}

void UIInput::pointerUp(const InputEvent& event) {
    auto found = touches_.find(event.pointerId);
    if (found == touches_.end()) return;
    // The record is copied and erased before any message goes out, so release handlers already see
    // pressedObject as null and isDragging as false for this pointer.
    const Touch touch = found->second;
    touches_.erase(found);
    currentHit_ = hit(event.position.x, event.position.y);
    if (touch.camera) currentCamera_ = touch.camera;
    GameObject* pressed = touch.pressed.get();
    if (!pressed) return;
    notify(pressed, "OnPress", false);
    if (touch.dragging) {
        if (GameObject* target = currentHit_.object) notify(target, "OnDrop", pressed);
        // The weak reference is read again because the release or drop handler may have destroyed
        // the dragged object.
        if (GameObject* still = touch.pressed.get()) notify(still, "OnDragEnd");
    } else if (currentHit_.object == touch.pressed.get()) {
        notify(currentHit_.object, "OnClick");
    }
}

void UIInput::setHovered(GameObject* object) {
    GameObject* previous = hovered_.get();
    if (previous == object) return;
    // Updated before the messages, so handlers querying hoveredObject see the new object; the old
    // one is told first.
    hovered_ = object ? object->weak() : WeakRef<GameObject>();
    if (previous) notify(previous, "OnHover", false);
    if (object) notify(object, "OnHover", true);
}

void UIInput::notify(GameObject* object, std::string_view message, const MessageArg& arg) {
    if (!object || object->isMarkedForDestroy() || !acceptsInput(*object)) return;
    object->sendMessage(message, arg);
}

}  // namespace engine::ui
