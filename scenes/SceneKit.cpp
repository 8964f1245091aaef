/*
 * Turns short calls into finished UI objects: object() makes a child, spriteOn(), label() and
 * collider() put parts on it, and button(), iconButton() and popup() combine these. Fonts and
 * button touch areas pass through readable() and fingertip(), so a caller may ask for less and
 * still gets the phone's minimum. Taps reach their action through onTap(), by way of a Button or a
 * TouchAction, or as an "OnClick" message handled by ClosePopup and ToggleObject. Order matters
 * inside the builders: a Button has to exist before onTap() looks for it, and a popup is hidden
 * only once its own parts are in place.
 */
#include "scenes/SceneKit.h"

#include <algorithm>
#include <cctype>

#include "engine/toolkit/LocalizedLabel.h"
#include "engine/toolkit/Panel.h"
#include "ui/GameColorTheme.h"

namespace scenekit {

using engine::GameObject;
using engine::Vec2;
namespace ui = engine::ui;

GameObject* object(GameObject* parent, std::string name, Vec2 at) {
    GameObject* o = parent->createChild(std::move(name));
    o->transform().setLocalPosition({at.x, at.y, 0});
    return o;
}

ui::Sprite& spriteOn(GameObject* o, const std::string& atlas, const std::string& spriteName, Vec2 size, int depth,
                     ui::SpriteType type) {
    auto& s = o->addComponent<ui::Sprite>();
    s.setAtlasName(atlas);
    s.setSpriteName(spriteName);
    s.setType(type);
    s.setSize(size.x, size.y);
    s.setDepth(depth);
    return s;
}

ui::Sprite& sprite(GameObject* parent, std::string name, const std::string& atlas, const std::string& spriteName,
                   Vec2 at, Vec2 size, int depth, ui::SpriteType type) {
    return spriteOn(object(parent, std::move(name), at), atlas, spriteName, size, depth, type);
}

TextStyle style(int size, engine::Color color, ui::TextAlignment alignment) {
    TextStyle s;
    s.fontSize = size;
    s.color = color;
    s.alignment = alignment;
    return s;
}

TextStyle plain(int size, engine::Color color) {
    TextStyle s = style(size, color);
    s.effect = ui::LabelEffect::None;
    return s;
}

ui::Label& label(GameObject* parent, std::string name, std::string text, Vec2 at, Vec2 size, int depth,
                 const TextStyle& style) {
    auto& l = object(parent, std::move(name), at)->addComponent<ui::Label>();
    // A caption with words in it is a localisation key (its English text); one of
    // figures only ("0", "0%") is a value that code fills in.
    const bool words =
        std::any_of(text.begin(), text.end(), [](unsigned char c) { return std::isalpha(c) != 0; });
    // Kept apart: an active label localises itself the moment its key component arrives.
    std::string key = words ? text : std::string();
    // The text is moved away here, so `words` and `key` have to be worked out before this line.
    l.setText(std::move(text));
    const int fontSize = readable(style.fontSize);
    l.setFontSize(fontSize);
    l.setColor(style.color);
    l.setAlignment(style.alignment);
    l.setEffect(style.effect);
    l.setEffectColor(style.effectColor);
    l.setOverflow(ui::LabelOverflow::ShrinkContent);
    // A box lower than its line is raised, or ShrinkContent would draw the font below the size
    // just set: size 24 in a box 32 high becomes size 28 in one 28 * 1.3 = 36.4 high. The width is
    // left as asked, so a caption too long for it can still shrink.
    l.setSize(size.x, std::max(size.y, phone::lineHeight(fontSize)));
    l.setDepth(depth);
    // Empty captions and captions of figures get no key, which leaves their text to whatever code
    // fills them in.
    if (words) ui::LocalizedLabel::on(l.gameObject()).setKey(std::move(key));
    return l;
}

ui::BoxCollider& collider(GameObject* o, Vec2 size, Vec2 centre) {
    auto& c = o->addComponent<ui::BoxCollider>();
    c.setSize({size.x, size.y, 1});
    c.setCentre({centre.x, centre.y, 0});
    return c;
}

ui::ButtonMessage& message(GameObject* o, GameObject* target, std::string functionName, ui::ButtonTrigger trigger) {
    auto& m = o->addComponent<ui::ButtonMessage>();
    m.setTarget(target);
    m.functionName = std::move(functionName);
    m.trigger = trigger;
    return m;
}

// An empty action is ignored, so builders can pass on an optional one unchecked. With a Button,
// actions add up in the order they were given; without one, a later call replaces the earlier
// action. The choice is made at the time of the call, so add the Button first.
void onTap(GameObject* object, std::function<void()> act) {
    if (!object || !act) return;
    if (auto* button = object->getComponent<ui::Button>())
        button->onClick.push_back(std::move(act));
    else
        touchAction(object).onTap = std::move(act);
}

// Reuses the TouchAction already there, so press, release and tap handlers set by different
// callers share one component.
ui::TouchAction& touchAction(GameObject* object) {
    if (auto* touch = object->getComponent<ui::TouchAction>()) return *touch;
    return object->addComponent<ui::TouchAction>();
}

// The fields are filled in before ApplyColorScheme(), which paints at once with what they hold.
// Each call adds another painter component to the object.
ApplyGameColorTheme& paint(GameObject* object, GameColorThemeSettings part, bool setSprite, bool preserveAlpha) {
    auto& painter = object->addComponent<ApplyGameColorTheme>();
    painter.applyColor = part;
    painter.setSprite = setSprite;
    painter.preserveAlpha = preserveAlpha;
    painter.ApplyColorScheme();
    return painter;
}

// Multiplies channel by channel: a base red of 0.5 under a window red of 0.8 gives 0.4. Without a
// theme the factor is white, which leaves the base as it is, and the alpha is the base's own
// either way.
void paintPlate(ui::Sprite& plate, engine::Color base) {
    const GameColorTheme* theme = GameColorTheme::currentGameColorTheme();
    const engine::Color window = theme ? theme->GetColor(GameColorThemeSettings::Window) : engine::Color::white();
    plate.setColor({base.r * window.r, base.g * window.g, base.b * window.b, base.a});
}

GameColorThemeSettings buttonPart(const std::string& faceSprite) {
    if (faceSprite == "button_green") return GameColorThemeSettings::Button;
    if (faceSprite == "button_gold") return GameColorThemeSettings::ButtonBold;
    return GameColorThemeSettings::None;
}

// An empty caption makes no label and leaves `parts.text` null, so callers must check it. The face
// keeps the size asked for while the touch area may be larger: a 200 by 56 button is touchable
// over 200 by 82.
ButtonParts button(GameObject* parent, std::string name, const std::string& faceSprite, std::string caption, Vec2 at,
                   Vec2 size, int depth, std::function<void()> act, int fontSize) {
    ButtonParts parts;
    parts.object = object(parent, std::move(name), at);
    parts.face = &spriteOn(parts.object, "ui", faceSprite, size, depth, ui::SpriteType::Sliced);
    if (!caption.empty()) {
        TextStyle style;
        style.fontSize = fontSize;
        parts.text = &label(parts.object, "Label", std::move(caption), {0, 2}, {size.x - 16, size.y - 8}, depth + 1,
                            style);
    }
    collider(parts.object, fingertip(size));
    parts.button = &parts.object->addComponent<ui::Button>();
    // The button is given its face before the theme is applied below, as the painter dresses the
    // object's widget and its button together.
    parts.button->setTarget(parts.face);
    // The face keeps its alpha through the states, so a disabled button stays opaque and greyed.
    if (const GameColorThemeSettings part = buttonPart(faceSprite); part != GameColorThemeSettings::None) {
        paint(parts.object, part, true, true);
        if (parts.text) paint(&parts.text->gameObject(), part);
    }
    // Comes after the Button is added; earlier, onTap() would find none and put the action on a
    // TouchAction, which does not heed the disabled state.
    onTap(parts.object, std::move(act));
    return parts;
}

// The blue face has no part in buttonPart(), so nothing is painted here. A diameter of 60 gives an
// icon 37.2 across and a touch area of 82 by 82.
ButtonParts iconButton(GameObject* parent, std::string name, const std::string& iconSprite, Vec2 at, float diameter,
                       int depth, std::function<void()> act) {
    ButtonParts parts;
    parts.object = object(parent, std::move(name), at);
    parts.face = &spriteOn(parts.object, "ui", "button_blue", {diameter, diameter}, depth, ui::SpriteType::Sliced);
    sprite(parts.object, "Icon", "ui", iconSprite, {0, 0}, {diameter * 0.62f, diameter * 0.62f}, depth + 1);
    collider(parts.object, fingertip({diameter, diameter}));
    parts.button = &parts.object->addComponent<ui::Button>();
    parts.button->setTarget(parts.face);
    onTap(parts.object, std::move(act));
    return parts;
}

// Adds "OnClick" to the messages the base component handles; a message reaches the method by this
// string, so it must match the name the sender uses.
const engine::MessageTable& ClosePopup::messages() const {
    return engine::MessageTable::of<ClosePopup>(Component::messages(),
                                                [](auto& t) { t.handle("OnClick", &ClosePopup::OnClick); });
}

void ClosePopup::OnClick() {
    // The popup is held weakly, so a tap after it is gone does nothing.
    if (GameObject* o = popup.get()) o->setActive(false);
}

const engine::MessageTable& ToggleObject::messages() const {
    return engine::MessageTable::of<ToggleObject>(Component::messages(),
                                                  [](auto& t) { t.handle("OnClick", &ToggleObject::OnClick); });
}

void ToggleObject::OnClick() {
    if (GameObject* o = target.get()) o->setActive(!o->activeSelf());
}

// A call left from an earlier showing is cancelled first, or it could hide the object before the
// new showing has had its full `seconds`.
void AutoHide::onEnable() {
    cancelCall(hideCall_);
    hideCall_ = callLater(seconds, [this] { hide(); });
}

// Height is the steps between entries, plus one entry, plus both margins: three entries with
// cellHeight 50, entryHeight 44 and margin 10 give 2 * 50 + 44 + 20 = 164. With a topEdge of 100
// the centre then goes to 100 - 82 = 18, which keeps the top edge still. With no entries only the
// two margins remain.
void FlyoutFit::fit() {
    auto* grid = gameObject().getComponent<engine::ui::Grid>();
    auto* backing = gameObject().getComponent<engine::ui::Sprite>();
    if (!grid || !backing) return;
    const int shown = static_cast<int>(grid->layoutChildren().size());
    // Recorded only once both grid and backing are found; until then update() sees a count that
    // differs from `fitted_` and tries again.
    fitted_ = shown;
    // The grid centres its block on the object, so the object sits at the middle of the backing.
    grid->reposition();
    const float height = (shown > 0 ? (shown - 1) * grid->cellHeight + entryHeight : 0) + 2 * margin;
    backing->setHeight(height);
    engine::Transform& t = gameObject().transform();
    const engine::Vec3 at = t.localPosition();
    t.setLocalPosition({at.x, topEdge - height * 0.5f, at.z});
}

// Compares only the number of entries laid out, so the layout and the backing are redone when that
// number changes and not on every update.
void FlyoutFit::update() {
    auto* grid = gameObject().getComponent<engine::ui::Grid>();
    if (grid && static_cast<int>(grid->layoutChildren().size()) != fitted_) fit();
}

void AutoHide::hide() { gameObject().setActive(false); }

// Depths inside the popup run shade 0, window 1, title 3 and closeButton() 4, so content added by
// callers has to fit between or above them. The title sits 48 below the window's top edge: at y
// 312 in a window 720 high. An empty title leaves `parts.title` null.
PopupParts popup(GameObject* parent, std::string name, Vec2 windowSize, std::string title, int depthOffset) {
    PopupParts parts;
    parts.root = object(parent, std::move(name));
    parts.root->addComponent<ui::Panel>().setDepthOffset(depthOffset);
    // The dimmed table behind the window catches every tap.
    auto& shade = sprite(parts.root, "Shade", "ui", "white", {0, 0}, {4000, 4000}, 0, ui::SpriteType::Sliced);
    shade.setColor({0, 0, 0, 0.55f});
    paint(&shade.gameObject(), GameColorThemeSettings::WindowBackground);
    collider(&shade.gameObject(), {4000, 4000});
    parts.window = &sprite(parts.root, "Window", "ui", "panel", {0, 0}, windowSize, 1, ui::SpriteType::Sliced);
    paint(&parts.window->gameObject(), GameColorThemeSettings::Window, true);
    if (!title.empty()) {
        TextStyle style;
        style.fontSize = 40;
        style.color = {1.0f, 0.85f, 0.35f, 1};
        parts.title = &label(parts.root, "Title", std::move(title), {0, windowSize.y * 0.5f - 48},
                             {windowSize.x - 40, 56}, 3, style);
        paint(&parts.title->gameObject(), GameColorThemeSettings::Window);
    }
    // Hidden last, so the parts above are made and painted before the popup is switched off;
    // anything callers add afterwards goes under an inactive root.
    parts.root->setActive(false);
    return parts;
}

ButtonParts closeButton(const PopupParts& popup, std::string name, std::string caption, Vec2 at, Vec2 size,
                        const std::string& faceSprite, std::function<void()> act) {
    ButtonParts parts =
        button(popup.root, std::move(name), faceSprite, std::move(caption), at, size, 4, std::move(act));
    // Only the root is needed from `popup`, both as the button's parent and as what the tap hides.
    parts.object->addComponent<ClosePopup>().popup = popup.root;
    return parts;
}

}  // namespace scenekit
