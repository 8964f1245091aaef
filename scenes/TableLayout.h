// Where the table scene puts what a player sees and touches, in UI units of the
// 720-unit-high reference screen (origin at the felt's centre, y up; one unit
// is one felt pixel and 0.002 world units of the table camera). One set of
// values per arrangement, so a portrait arrangement can be added beside the
// landscape one without touching the scene code.
#pragma once

#include <array>

#include "engine/core/Vec.h"

struct UiBox {
    engine::Vec2 centre;
    engine::Vec2 size;
    float left() const { return centre.x - size.x * 0.5f; }
    float right() const { return centre.x + size.x * 0.5f; }
    float bottom() const { return centre.y - size.y * 0.5f; }
    float top() const { return centre.y + size.y * 0.5f; }
};

// A box from its edges.
constexpr UiBox boxFromEdges(float left, float bottom, float right, float top) {
    return {{(left + right) * 0.5f, (bottom + top) * 0.5f}, {right - left, top - bottom}};
}

struct TableLayout {
    // The table camera's half-height in world units, and UI units per world unit.
    static constexpr float CAMERA_HALF_HEIGHT = 0.72f;
    static constexpr float UI_UNITS_PER_WORLD = 500.0f;
    static constexpr int REFERENCE_HEIGHT = 720;
    static constexpr float FELT_WIDTH = 1280;
    static constexpr float FELT_HEIGHT = 720;
    // On a phone on its side (about 2.16 times as wide as high) the wide table
    // shows the felt and a column beside it each side for the top bar's buttons.
    static constexpr float SIDEWAYS_WIDTH = 1558;
    static constexpr float SIDEWAYS_COLUMN = (SIDEWAYS_WIDTH - FELT_WIDTH) * 0.5f;

    // The touch areas of the five spots a chip can be dropped on, by spot
    // number (Player, Banker, Tie, Player pair, Banker pair): each spot's
    // first box carries its name; the others are its wings.
    std::array<std::array<UiBox, 3>, 5> spotBoxes;
    std::array<int, 5> spotBoxCount;

    // Where each spot's chip stack stands (six, with the natural side bet).
    std::array<engine::Vec2, 6> stackPositions;

    // The rack: four chip positions along the table's edge, its arrows and the
    // tutorial pointer's track over it (scale and offset of the pointer's stops).
    std::array<engine::Vec2, 4> rackChips;
    float rackChipDiameter;
    engine::Vec2 rackLeft;
    engine::Vec2 rackRight;
    float pointerTrackScale;
    engine::Vec2 pointerTrackOffset;

    // Hands: where the cards of each hand start, and where they come from.
    std::array<engine::Vec2, 2> handOrigins;
    std::array<engine::Vec2, 2> handScores;
    engine::Vec2 shoe;
    engine::Vec2 dealer;  // where the dealer's chips come from and go

    // Controls.
    UiBox dealButton;
    UiBox clearButton;
    UiBox doubleButton;
    UiBox betAllButton;
    UiBox betButton;       // shows the chip value and opens the flyout
    engine::Vec2 betFlyoutTop;  // the first entry; the others stack below
    engine::Vec2 flyoutEntrySize;
    UiBox sideBetButton;
    engine::Vec2 sideBetFlyoutTop;
    UiBox historyButton;

    // The heads-up display.
    UiBox credits;
    UiBox level;
    UiBox expBar;
    UiBox totalBet;
    engine::Vec2 cardsLeft;
    engine::Vec2 gameNo;

    static const TableLayout& landscape();
};
