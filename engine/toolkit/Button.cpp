/*
 * Turns pointer messages into handler calls and a look that follows the state. The messages update
 * pressed_ and hovered_, setState() drops repeats, and apply() alone writes colour and sprite to
 * the target. Changing the target, or the colour or sprite of the current state, goes straight to
 * apply() because the state itself has not changed.
 */
#include "engine/toolkit/Button.h"

#include "engine/core/GameObject.h"
#include "engine/toolkit/Sprite.h"
#include "engine/toolkit/Widget.h"

namespace engine::ui {

Widget* Button::target() const {
    if (Widget* widget = target_.get()) return widget;
    return gameObject().getComponent<Widget>();
}

void Button::setTarget(Widget* widget) {
    target_ = WeakRef<Widget>(widget);
    apply();
}

void Button::setStateColor(ButtonState state, const Color& color) {
    colors_[static_cast<int>(state)] = color;
    // Keeps apply() from replacing this colour with the widget's own.
    if (state == ButtonState::Normal) normalColorSet_ = true;
    if (state == state_) apply();
}

void Button::takeNormalColorFromTarget() {
    if (Widget* widget = target()) {
        colors_[static_cast<int>(ButtonState::Normal)] = widget->color();
        normalColorSet_ = true;
    }
}

void Button::setStateSprite(ButtonState state, std::string spriteName) {
    sprites_[static_cast<int>(state)] = std::move(spriteName);
    if (state == state_) apply();
}

void Button::setIsEnabled(bool enabled) {
    // Enabling an enabled button must not reset a hover or press in progress to Normal.
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (!enabled) pressed_ = hovered_ = false;
    setState(enabled ? ButtonState::Normal : ButtonState::Disabled);
}

void Button::click() {
    if (!enabled_) return;
    // A handler may add or remove handlers; run the ones present at the tap.
    const std::vector<ClickHandler> handlers = onClick;
    for (const ClickHandler& handler : handlers)
        if (handler) handler();
}

const MessageTable& Button::messages() const {
    return MessageTable::of<Button>(Component::messages(), [](auto& t) {
        t.handle("OnClick", &Button::OnClick);
        t.handle("OnPress", &Button::OnPress);
        t.handle("OnHover", &Button::OnHover);
        t.handle("OnDrag", &Button::OnDrag);
    });
}

void Button::OnClick() {
    if (!isActiveAndEnabled()) return;
    click();
}

void Button::OnPress(bool pressed) {
    if (!isActiveAndEnabled() || !enabled_) return;
    pressed_ = pressed;
    // On release the look depends on the pointer: Hover if hovered_ is still set, otherwise
    // Normal.
    setState(pressed ? ButtonState::Pressed : hovered_ ? ButtonState::Hover : ButtonState::Normal);
    const std::vector<PressHandler> handlers = onPress;
    for (const PressHandler& handler : handlers)
        if (handler) handler(pressed);
}

void Button::OnHover(bool over) {
    if (!isActiveAndEnabled() || !enabled_) return;
    hovered_ = over;
    // While pressed, the hover is only recorded; OnPress() reads it at release.
    if (!pressed_) setState(over ? ButtonState::Hover : ButtonState::Normal);
}

void Button::OnDrag(Vec2 delta) {
    if (!isActiveAndEnabled() || !enabled_) return;
    const std::vector<DragHandler> handlers = onDrag;
    for (const DragHandler& handler : handlers)
        if (handler) handler(delta);
}

void Button::onEnable() {
    pressed_ = hovered_ = false;
    setState(enabled_ ? ButtonState::Normal : ButtonState::Disabled);
    // setState() does nothing when the state is unchanged, as on a first enable with state_
    // already Normal, so the look is applied here regardless.
    apply();
}

void Button::onDisable() {
    pressed_ = hovered_ = false;
    // A disabled button keeps its Disabled state; state_ is written directly because apply()
    // follows in both cases.
    if (enabled_) state_ = ButtonState::Normal;
    apply();
}

void Button::setState(ButtonState state) {
    if (state == state_) return;
    state_ = state;
    apply();
}

void Button::apply() {
    Widget* widget = target();
    if (!widget) return;
    // Until told otherwise, the normal look is the colour the widget was authored with.
    if (!normalColorSet_) takeNormalColorFromTarget();
    widget->setColor(colors_[static_cast<int>(state_)]);
    const std::string& spriteName = sprites_[static_cast<int>(state_)];
    // A target that is not a Sprite takes only the colour.
    if (!spriteName.empty())
        if (auto* sprite = dynamic_cast<Sprite*>(widget)) sprite->setSpriteName(spriteName);
}

}  // namespace engine::ui
