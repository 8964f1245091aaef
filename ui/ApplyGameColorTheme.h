// Paints the label, widget or button on its object from the current colour
// theme, once, when it is created: a label takes the text look of its part,
// a widget the part's colour (and with setSprite the theme's sprite), a button
// its four state colours.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "ui/GameColorTheme.h"

class ApplyGameColorTheme : public engine::Component {
public:
    GameColorThemeSettings applyColor = GameColorThemeSettings::None;
    float colorMultiply = 1;
    bool preserveAlpha = false;
    bool setSprite = false;
    std::string lastSpriteUsed;
    std::weak_ptr<GameColorTheme> currentScheme;

    // The theme this object was painted from, or the current one.
    GameColorTheme* CurrentScheme();
    // Paints the object now. Scene code that sets the fields after adding the
    // component calls it; otherwise the component paints itself when it wakes.
    void ApplyColorScheme();

protected:
    void awake() override;

private:
    bool applied_ = false;
};
