/*
 * Queues events until the engine takes them, then folds each one into the per-pointer state that
 * the queries read. A frame needs beginFrame first, then takeQueued, then apply for each event;
 * calling beginFrame later would wipe the presses just recorded.
 */
#include "engine/core/Input.h"

namespace engine {

const Input::Pointer* Input::find(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

bool Input::isPointerDown(int pointerId) const {
    const Pointer* p = find(pointerId);
    return p && p->down;
}

bool Input::anyPointerDown() const {
    for (const auto& [id, p] : pointers_)
        if (p.down) return true;
    return false;
}

Vec2 Input::pointerPosition(int pointerId) const {
    const Pointer* p = find(pointerId);
    return p ? p->position : Vec2{};
}

bool Input::pressedThisFrame(int pointerId) const {
    const Pointer* p = find(pointerId);
    return p && p->pressed;
}

bool Input::releasedThisFrame(int pointerId) const {
    const Pointer* p = find(pointerId);
    return p && p->released;
}

void Input::beginFrame() {
    backThisFrame_ = false;
    for (auto& [id, p] : pointers_) p.pressed = p.released = false;
}

std::vector<InputEvent> Input::takeQueued() {
    std::vector<InputEvent> events(queue_.begin(), queue_.end());
    // Events pushed while the returned batch is being handled wait for the next call.
    queue_.clear();
    return events;
}

void Input::apply(const InputEvent& event) {
    if (event.kind == InputKind::Back) {
        backThisFrame_ = true;
        return;
    }
    // Creates the pointer on its first event; entries are not erased, so the last position stays
    // readable after release.
    Pointer& p = pointers_[event.pointerId];
    p.position = event.position;
    if (event.kind == InputKind::PointerDown) {
        p.down = true;
        // Kept apart from down: a press and release within one frame leave down false but both
        // flags true, so polling code still sees the tap.
        p.pressed = true;
    } else if (event.kind == InputKind::PointerUp) {
        p.down = false;
        p.released = true;
    }
}

}  // namespace engine
