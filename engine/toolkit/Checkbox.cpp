/*
 * Keeps a value, its check mark's alpha and its group in step: a tap reaches setValue(), which
 * clears the group's other boxes, then updates the mark and calls the handlers.
 */
#include "engine/toolkit/Checkbox.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/toolkit/Widget.h"

namespace engine::ui {

void Checkbox::setValue(bool value) {
    if (value == value_) return;
    if (value && group_ != 0) {
        // The nested calls pass false and so skip this branch; the other boxes' handlers run
        // before value_ changes here.
        for (Checkbox* other : engine().findObjectsOfType<Checkbox>(true))
            if (other != this && other->group_ == group_) other->setValue(false);
    }
    value_ = value;
    applyMark();
    const std::vector<ChangeHandler> handlers = onChange;
    for (const ChangeHandler& handler : handlers)
        if (handler) handler(value_);
}

void Checkbox::setCheckMark(Widget* widget) {
    checkMark_ = WeakRef<Widget>(widget);
    applyMark();
}

Checkbox* Checkbox::checkedInGroup(int group) {
    if (group == 0 || !Engine::exists()) return nullptr;
    for (Checkbox* box : Engine::current().findObjectsOfType<Checkbox>(true))
        if (box->group_ == group && box->value_) return box;
    return nullptr;
}

const MessageTable& Checkbox::messages() const {
    return MessageTable::of<Checkbox>(Component::messages(), [](auto& t) { t.handle("OnClick", &Checkbox::OnClick); });
}

void Checkbox::OnClick() {
    if (!isActiveAndEnabled()) return;
    // Unchecking by tap is refused here only; setValue(false) can still leave a group with none
    // checked.
    if (value_ && group_ != 0 && !optionCanBeNone_) return;
    setValue(!value_);
}

void Checkbox::applyMark() {
    if (Widget* mark = checkMark_.get()) mark->setAlpha(value_ ? 1.0f : 0.0f);
}

}  // namespace engine::ui
