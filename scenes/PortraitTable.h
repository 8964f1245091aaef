// The table scene's portrait arrangement: every element that moves when the
// screen is taller than wide carries a layout component holding its landscape
// place (where the builders put it) and its portrait place (below), and the
// layouts manager switches between them. In portrait the UI shows 720 units
// across and at least 1280 down: the top bar in three rows, on a taller screen
// the roads band, the dealer's side with larger cards, the felt's betting area
// across the full width (scaled to 0.5625), then the controls and the chip rack
// at the bottom.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

struct GameSceneObjects;
class UISavedLayoutsManager;

class PortraitTable {
public:
    static constexpr float LOGICAL_WIDTH = 720;
    static constexpr float LOGICAL_HEIGHT = 1280;
    // The felt's betting area: its scale and where its centre goes.
    static constexpr float FELT_SCALE = 0.5625f;
    static constexpr float FELT_CENTRE_Y = -42.5f;
    // Popups wider than this are scaled down to it in portrait.
    static constexpr float POPUP_MAX_WIDTH = 700;

    // Adds the layout components to the scene built last (the game scene, after
    // every builder has placed its objects in landscape).
    static void arrange(GameSceneObjects& objects);
};

// On a portrait screen taller than the arrangement's 1280 units (most phones),
// keeps an element as far from the screen's top (or bottom) edge as it is on a
// 720 by 1280 screen, rather than from the middle: the top bar stays at the top;
// the dealer's side, the felt, the controls and the rack keep to the bottom, so
// that the room left between the top bar and the dealer's side is one band
// (the roads band's). Applied
// after the element's UISavedLayoutTransform (it was added after it).
class PortraitEdge : public engine::Component {
public:
    int edge = 0;            // 1 the top, -1 the bottom
    float parentScale = 1;   // the parent's scale relative to the table (an element under the scaled felt)
    // Half the height a screen shows beyond 1280 units in portrait; 0 in landscape.
    static float extraHalfHeight(int screenWidth, int screenHeight);
    void apply();

protected:
    void awake() override;
    void onEnable() override { apply(); }
    void onDestroy() override;

private:
    engine::WeakRef<UISavedLayoutsManager> manager_;
    int subscription_ = 0;
};
