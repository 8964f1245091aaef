// Puts the game's own background behind the table: when it starts, it clears
// its children and makes the scene template "game/<name>/Background_<name>"
// under itself.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"

class GameBackgroundSwitcher : public engine::Component {
public:
    // "game/" + name + "/Background_" + name.
    static std::string templatePath(std::string_view gameName);

    void LoadBackground(std::string_view gameName);

protected:
    void start() override;
};
