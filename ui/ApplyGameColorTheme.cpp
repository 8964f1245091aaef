/*
 * Paints one object from the current theme, trying its parts in a fixed order. A label takes the
 * text look and ends the work; otherwise a widget gets its colour and perhaps a sprite, and a
 * button on the same object then gets its state colours. Waking triggers the painting unless
 * ApplyColorScheme was already called. The theme is held weakly, so a painted object does not keep
 * it alive.
 */
#include "ui/ApplyGameColorTheme.h"

#include <typeinfo>

#include "base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/toolkit/Button.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/Sprite.h"
#include "engine/toolkit/Widget.h"

namespace {

using engine::Color;
using Setting = GameColorThemeSettings;

// An empty result means the part has no sprite in the theme, and the caller then leaves the
// current sprite alone.
std::string themeSpriteName(const GameColorTheme& theme, Setting setting) {
    switch (setting) {
        case Setting::Button:
        case Setting::VIP: return theme.buttonSpriteName;
        case Setting::ButtonBold: return theme.buttonBoldSpriteName;
        case Setting::Trough: return theme.troughSpriteName;
        case Setting::Window:
        case Setting::WindowBackground:
        case Setting::VIPBackground: return theme.windowSpriteName;
        case Setting::BevelOverlay: return theme.bevelOverlaySprite;
        default: return {};
    }
}

Color times(const Color& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a * k}; }

}  // namespace

GameColorTheme* ApplyGameColorTheme::CurrentScheme() {
    // The theme used for painting is returned while something else keeps it alive; after that the
    // current one takes its place.
    if (auto held = currentScheme.lock()) return held.get();
    std::shared_ptr<GameColorTheme> current = GameColorTheme::currentShared();
    currentScheme = current;
    return current.get();
}

void ApplyGameColorTheme::awake() {
    if (!applied_) ApplyColorScheme();
}

void ApplyGameColorTheme::ApplyColorScheme() {
    // Set before the theme is checked, so waking does not try again after a call that found no
    // theme.
    applied_ = true;
    std::shared_ptr<GameColorTheme> theme = GameColorTheme::currentShared();
    currentScheme = theme;
    if (!theme) {
        // Said once for the game, with the first object left undressed.
        if (GameColorTheme::firstUndressed())
            base::Log::warning("No current color scheme for " + gameObject().name() + " in game " +
                               GameColorTheme::gamePathName());
        return;
    }
    if (applyColor == Setting::None) return;
    const float m = colorMultiply;

    if (auto* label = gameObject().getComponent<engine::ui::Label>()) {
        const TextColorSetting& text = theme->GetTextColorSetting(applyColor);
        const float alpha = preserveAlpha ? label->color().a : text.color.a;
        // The multiplier is applied twice to the text colour but once to its alpha: with 0.5, a
        // red of 0.8 becomes 0.2 and an alpha of 1 becomes 0.5.
        label->setColor({text.color.r * m * m, text.color.g * m * m, text.color.b * m * m, alpha * m});
        label->setEffectColor(times(text.effectColor, m));
        label->setEffectDistance(text.effectDistance);
        label->setEffect(text.effect);
        return;
    }

    auto* button = gameObject().getComponent<engine::ui::Button>();
    if (auto* widget = gameObject().getComponent<engine::ui::Widget>()) {
        const Color c = theme->GetColor(applyColor);
        // Unlike the label's, a widget's alpha is not multiplied.
        widget->setColor({c.r * m, c.g * m, c.b * m, preserveAlpha ? widget->color().a : c.a});
        if (setSprite) {
            const std::string name = themeSpriteName(*theme, applyColor);
            auto* sprite = dynamic_cast<engine::ui::Sprite*>(widget);
            // The exact type check shuts out classes derived from Sprite, and sprites that are
            // neither simple nor sliced keep their picture.
            const bool plainAtlasSprite = sprite && typeid(*sprite) == typeid(engine::ui::Sprite) &&
                                          (sprite->type() == engine::ui::SpriteType::Simple ||
                                           sprite->type() == engine::ui::SpriteType::Sliced);
            // Comparing with the last name applied means a repaint does not overwrite a sprite set
            // by other code since then.
            if (!name.empty() && name != lastSpriteUsed && plainAtlasSprite) {
                sprite->setSpriteName(name);
                lastSpriteUsed = name;
            }
        }
    }

    if (button) {
        const Color c = theme->GetColor(applyColor);
        const Color normal{c.r * m, c.g * m, c.b * m, preserveAlpha ? 1.0f : c.a};
        // The disabled colour is half as bright at a multiplier of 1, and the multiplier counts
        // twice: at 0.5 the factor is 0.125.
        const float dim = m * m * 0.5f;
        const Color disabled{c.r * dim, c.g * dim, c.b * dim, preserveAlpha ? 1.0f : c.a * 0.5f};
        button->setStateColor(engine::ui::ButtonState::Disabled, disabled);
        button->setStateColor(engine::ui::ButtonState::Pressed, times(normal, 1.5f));
        button->setStateColor(engine::ui::ButtonState::Hover, times(normal, 1.25f));
        button->setStateColor(engine::ui::ButtonState::Normal, normal);
    }
}
