// The table scene's portrait arrangement: every element that moves when the
// screen is taller than wide carries a layout component holding its landscape
// place (where the builders put it) and its portrait place (below), and the
// layouts manager switches between them. In portrait the UI shows 720 units
// across and at least 1280 down: the top bar in three rows, the dealer's
// side with larger cards, the felt's betting area across the full width
// (scaled to 0.5625), then the controls and the chip rack at the bottom.
#pragma once

struct GameSceneObjects;

class PortraitTable {
public:
    static constexpr float LOGICAL_WIDTH = 720;
    static constexpr float LOGICAL_HEIGHT = 1280;
    // The felt's betting area: its scale and where its centre goes.
    static constexpr float FELT_SCALE = 0.5625f;
    static constexpr float FELT_CENTRE_Y = -42.5f;
    // Popups wider than this are scaled down to it in portrait.
    static constexpr float POPUP_MAX_WIDTH = 690;

    // Adds the layout components to the scene built last (the game scene, after
    // every builder has placed its objects in landscape).
    static void arrange(GameSceneObjects& objects);
};
