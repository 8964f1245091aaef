// A tappable control: tints its target widget by state (normal, hover,
// pressed, disabled), optionally swaps the target sprite by state, and calls
// its handlers on click, press and drag. A disabled button ignores the pointer
// (the input router delivers nothing to its object) and shows the disabled look.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vec.h"
#include "engine/core/WeakRef.h"

namespace engine::ui {

class Widget;

enum class ButtonState { Normal = 0, Hover = 1, Pressed = 2, Disabled = 3 };

class Button : public Component {
public:
    using ClickHandler = std::function<void()>;
    using PressHandler = std::function<void(bool pressed)>;
    using DragHandler = std::function<void(Vec2 deltaPixels)>;

    // The widget tinted by state; without one set, the widget on the button's object.
    Widget* target() const;
    void setTarget(Widget* widget);

    Color stateColor(ButtonState state) const { return colors_[static_cast<int>(state)]; }
    void setStateColor(ButtonState state, const Color& color);
    // The target's colour as the normal colour (what a button takes when it
    // first tints, unless a normal colour was set).
    void takeNormalColorFromTarget();
    // Sprite names per state; empty keeps the target's sprite.
    void setStateSprite(ButtonState state, std::string spriteName);

    bool isEnabled() const { return enabled_; }
    void setIsEnabled(bool enabled);
    ButtonState state() const { return state_; }

    std::vector<ClickHandler> onClick;
    std::vector<PressHandler> onPress;
    std::vector<DragHandler> onDrag;

    // Runs the click handlers as a tap would (ignored while disabled).
    void click();

    const MessageTable& messages() const override;

    // The pointer messages (public so code can forward them).
    void OnClick();
    void OnPress(bool pressed);
    void OnHover(bool over);
    void OnDrag(Vec2 delta);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void setState(ButtonState state);
    void apply();

    WeakRef<Widget> target_;
    Color colors_[4] = {Color::white(), {0.88f, 0.88f, 0.88f, 1}, {0.72f, 0.72f, 0.72f, 1}, {0.5f, 0.5f, 0.5f, 1}};
    std::string sprites_[4];
    bool normalColorSet_ = false;
    bool enabled_ = true;
    bool hovered_ = false;
    bool pressed_ = false;
    ButtonState state_ = ButtonState::Normal;
};

}  // namespace engine::ui
