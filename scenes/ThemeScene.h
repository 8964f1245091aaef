// The game's own look that lives in its resources rather than in the scene:
// the backgrounds behind the table, one scene template per game folder
// ("game/<name>/Background_<name>"), and the switcher that puts the running
// game's one behind the felt.
#pragma once

#include "engine/core/GameObject.h"

struct GameSceneObjects;

class ThemeScene {
public:
    static void registerTemplates();
    static void build(GameSceneObjects& o);
};
