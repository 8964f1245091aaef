// The game's own look that lives in its resources rather than in the scene:
// the backgrounds behind the table, one scene template per game folder
// ("game/<name>/Background_<name>"), and the switcher that puts the running
// game's one behind the felt.
#pragma once

#include "engine/core/GameObject.h"

struct GameSceneObjects;

class ThemeScene {
public:
    // The depth of the background, under the felt (the table's first child).
    static constexpr int BACKGROUND_DEPTH = -100;
    // Over the felt's cloth (and the hands' frames drawn with it), under the cards and chips.
    static constexpr int DEALER_SKY_DEPTH = 1;

    static void registerTemplates();
    static void build(GameSceneObjects& o);
};
