// Small builders the scene code uses to make its objects: sprites, labels,
// touchable areas, buttons, the typed actions that wire them to what they do,
// and popups that close themselves. Positions and sizes are UI units of the
// table's 720-unit-high reference screen, origin at the centre, y up.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Vec.h"
#include "engine/core/WeakRef.h"
#include "engine/toolkit/BoxCollider.h"
#include "engine/toolkit/Button.h"
#include "engine/toolkit/ButtonMessage.h"
#include "engine/toolkit/Grid.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/Sprite.h"
#include "engine/toolkit/TouchAction.h"
#include "ui/ApplyGameColorTheme.h"

namespace scenekit {

// An empty object at a local position.
engine::GameObject* object(engine::GameObject* parent, std::string name, engine::Vec2 at = {});

engine::ui::Sprite& sprite(engine::GameObject* parent, std::string name, const std::string& atlas,
                           const std::string& spriteName, engine::Vec2 at, engine::Vec2 size, int depth,
                           engine::ui::SpriteType type = engine::ui::SpriteType::Simple);
// The same sprite drawn on an object that already exists.
engine::ui::Sprite& spriteOn(engine::GameObject* object, const std::string& atlas, const std::string& spriteName,
                             engine::Vec2 size, int depth,
                             engine::ui::SpriteType type = engine::ui::SpriteType::Simple);

// What a phone needs, as one rule every window follows. The UI shows 720 units
// across its screen's short side in either arrangement, which on a phone
// 390 points wide makes a point 720 / 390 units: a capital letter at least
// 11 points high is a font of 28 units, a fingertip 44 points is 82 units.
// Every label the kit makes prints at least that large, and every touch area
// it makes is at least that wide and high (the face drawn may be smaller).
namespace phone {
inline constexpr float UNITS_PER_POINT = 720.0f / 390.0f;
inline constexpr int MIN_FONT_SIZE = 28;
inline constexpr float MIN_TOUCH = 82;
// The line a font of `fontSize` needs: what its box must be at least, so that
// the text is not shrunk below its size.
inline constexpr float lineHeight(int fontSize) { return fontSize * 1.3f; }
}  // namespace phone

// A font size held to the phone's least.
inline int readable(int fontSize) { return fontSize < phone::MIN_FONT_SIZE ? phone::MIN_FONT_SIZE : fontSize; }
// A touch area held to a fingertip either way.
inline engine::Vec2 fingertip(engine::Vec2 size) {
    return {size.x < phone::MIN_TOUCH ? phone::MIN_TOUCH : size.x, size.y < phone::MIN_TOUCH ? phone::MIN_TOUCH : size.y};
}

struct TextStyle {
    int fontSize = 24;
    engine::Color color = engine::Color::white();
    engine::ui::TextAlignment alignment = engine::ui::TextAlignment::Center;
    engine::ui::LabelEffect effect = engine::ui::LabelEffect::Shadow;
    engine::Color effectColor = {0, 0, 0, 0.6f};
};

// The colours the game's windows share.
namespace palette {
inline constexpr engine::Color GOLD = {1.0f, 0.84f, 0.36f, 1};
inline constexpr engine::Color CREAM = {0.97f, 0.94f, 0.86f, 1};
inline constexpr engine::Color INK = {0.16f, 0.12f, 0.08f, 1};
inline constexpr engine::Color MUTED = {0.75f, 0.8f, 0.74f, 1};
}  // namespace palette

// A caption's look: its size and colour (cream by default), with the usual shadow.
TextStyle style(int size, engine::Color color = palette::CREAM,
                engine::ui::TextAlignment alignment = engine::ui::TextAlignment::Center);
// The same without the shadow, for dark text on light faces.
TextStyle plain(int size, engine::Color color);

// A caption with letters in it is kept in the player's language: it is the key
// of its text in the localisation tables (LocalizedLabel). Its font is held to
// readable() and its box to the line that font needs.
engine::ui::Label& label(engine::GameObject* parent, std::string name, std::string text, engine::Vec2 at,
                         engine::Vec2 size, int depth, const TextStyle& style = {});

// A touch area of `size` around the object's origin (offset by `centre`); the
// buttons' areas are held to a fingertip (button, iconButton).
engine::ui::BoxCollider& collider(engine::GameObject* object, engine::Vec2 size, engine::Vec2 centre = {});

// Sends `functionName` to `target` when `object` is tapped (or pressed, or
// released): for a button whose message is a name that changes as it is used.
engine::ui::ButtonMessage& message(engine::GameObject* object, engine::GameObject* target, std::string functionName,
                                   engine::ui::ButtonTrigger trigger = engine::ui::ButtonTrigger::OnClick);

// An action on a component that does nothing once the component is gone:
// `what` is a member function or a callable taking the component.
template <class C, class What>
std::function<void()> action(C& component, What what) {
    return [target = engine::WeakRef<C>(&component), what] {
        if (C* c = target.get()) std::invoke(what, *c);
    };
}

// Runs `act` when `object` is tapped: through its Button, which does nothing
// while disabled, or through a TouchAction on an object that is no button.
void onTap(engine::GameObject* object, std::function<void()> act);
// The touch area's own actions, for presses and releases as well as taps.
engine::ui::TouchAction& touchAction(engine::GameObject* object);

// Paints an object from the game's colour theme at once (its label, or its
// widget and button): the one way scene code dresses what the theme decides.
ApplyGameColorTheme& paint(engine::GameObject* object, GameColorThemeSettings part, bool setSprite = false,
                           bool preserveAlpha = false);
// An opaque plate behind a window's frame: its colour `base` under the theme's
// window colour, so a theme's windows keep their hue inside the frame too.
void paintPlate(engine::ui::Sprite& plate, engine::Color base);
// The part of the theme a button face asks for: the green face is the theme's
// button, the gold one its bold button; other faces keep their own colour.
GameColorThemeSettings buttonPart(const std::string& faceSprite);

struct ButtonParts {
    engine::GameObject* object = nullptr;
    engine::ui::Sprite* face = nullptr;
    engine::ui::Label* text = nullptr;
    engine::ui::Button* button = nullptr;
};

// A sliced button face with a centred caption and a touch area of its size;
// a tap runs `act`, when one is given. A face the theme dresses (buttonPart)
// is painted with its caption.
ButtonParts button(engine::GameObject* parent, std::string name, const std::string& faceSprite, std::string caption,
                   engine::Vec2 at, engine::Vec2 size, int depth, std::function<void()> act = {}, int fontSize = 24);

// A round icon button from the "ui" atlas.
ButtonParts iconButton(engine::GameObject* parent, std::string name, const std::string& iconSprite, engine::Vec2 at,
                       float diameter, int depth, std::function<void()> act = {});

// Hides the popup it names when its object is tapped: the close and collect
// buttons of popups, which the window manager then takes off its queue.
class ClosePopup : public engine::Component {
public:
    engine::WeakRef<engine::GameObject> popup;
    const engine::MessageTable& messages() const override;
    void OnClick();
};

// Shows or hides its target on each tap (flyouts that open from a button and
// close when one of their entries is chosen).
class ToggleObject : public engine::Component {
public:
    engine::WeakRef<engine::GameObject> target;
    const engine::MessageTable& messages() const override;
    void OnClick();
};

// Hides its object a while after it shows (effects that close themselves).
class AutoHide : public engine::Component {
public:
    double seconds = 3;
    void hide();

protected:
    void onEnable() override;

private:
    engine::TimerId hideCall_;
};

// Keeps a flyout's backing (the sprite on its object) as tall as the entries its
// grid shows, inactive ones taking no row, with the top edge where it was put,
// so a flyout offering fewer entries leaves no blank block below them.
class FlyoutFit : public engine::Component {
public:
    float topEdge = 0;  // y of the backing's top edge in the parent's space
    float margin = 0;   // above the first entry and below the last one
    float entryHeight = 0;

    // Lays the shown entries out again and resizes the backing to them.
    void fit();

protected:
    void onEnable() override { fit(); }
    // Entries are shown or hidden while the flyout is open, too.
    void update() override;

private:
    int fitted_ = -1;
};

// A popup object: hidden, above the table (its panel lifts its depth), with a
// full-screen blocker behind its window so taps do not reach the table. The
// theme paints the blocker's dim, the window and the title.
struct PopupParts {
    engine::GameObject* root = nullptr;
    engine::ui::Sprite* window = nullptr;
    engine::ui::Label* title = nullptr;
};
PopupParts popup(engine::GameObject* parent, std::string name, engine::Vec2 windowSize, std::string title,
                 int depthOffset);
// A close (or collect) button on a popup that hides it when tapped, after the
// actions of its Button have run (those given here and those added later): a
// hidden button would run nothing.
ButtonParts closeButton(const PopupParts& popup, std::string name, std::string caption, engine::Vec2 at,
                        engine::Vec2 size, const std::string& faceSprite = "button_green",
                        std::function<void()> act = {});

}  // namespace scenekit
