#include "scenes/TableLayout.h"

#include "art/TableFeltLayout.h"

namespace {

// The felt's pixels (origin top left, y down) as UI units.
constexpr engine::Vec2 felt(float x, float y) { return {x - 640.0f, 360.0f - y}; }

TableLayout makeLandscape() {
    TableLayout l{};
    // The spots' touch areas are the felt's drop regions for chips.
    l.spotBoxCount = {};
    for (const TableFeltLayout::DropBox& region : TableFeltLayout::dropRegions()) {
        const engine::PixelRect& r = region.box;
        const engine::Vec2 topLeft = felt(r.x, r.y);
        const engine::Vec2 bottomRight = felt(r.x + r.w, r.y + r.h);
        l.spotBoxes[region.spot][l.spotBoxCount[region.spot]++] =
            boxFromEdges(topLeft.x, bottomRight.y, bottomRight.x, topLeft.y);
    }

    // Stacks sit on the painted spots, in front of their labels.
    l.stackPositions = {felt(540, 548), felt(740, 548), felt(640, 420), felt(286, 290), felt(994, 290),
                        felt(640, 238)};

    // The rack follows the lower edge of the band in the bottom-left corner,
    // on the same curve as the tutorial pointer's stops (scaled by 0.8).
    l.pointerTrackScale = 0.8f;
    l.rackChips = {felt(150.4f, 589.6f), felt(242.4f, 630.8f), felt(339.2f, 662.0f), felt(440.0f, 678.0f)};
    l.pointerTrackOffset = {felt(440.0f, 678.0f).x - 0.8f * -44.0f, felt(440.0f, 678.0f).y - 0.8f * -292.5f};
    l.rackChipDiameter = 80;
    l.rackLeft = felt(62, 560);
    l.rackRight = felt(522, 692);

    l.handOrigins = {felt(352, 120), felt(752, 120)};
    l.handScores = {felt(440, 24), felt(840, 24)};
    l.shoe = felt(1046, 100);  // clear of the odds button on its right
    l.dealer = felt(640, -60);

    l.dealButton = {felt(1166, 654), {190, 72}};
    // Beside the total bet it clears, away from the strip of coming features.
    l.clearButton = {felt(252, 146), {112, 40}};
    l.doubleButton = {felt(1166, 572), {150, 52}};
    // Under the Banker spot's lower edge, its level caption above the feature strip.
    l.betAllButton = {felt(974, 613), {150, 50}};
    l.betButton = {felt(680, 668), {200, 60}};
    l.flyoutEntrySize = {190, 46};
    l.betFlyoutTop = {l.betButton.centre.x, l.betButton.top() + 352};
    l.sideBetButton = {felt(1196, 132), {150, 52}};
    // Below the CARDS and ROUND counters, so the open flyout leaves them readable.
    l.sideBetFlyoutTop = felt(1170, 240);
    l.historyButton = {felt(1234, 44), {64, 64}};

    l.credits = {felt(140, 34), {250, 48}};
    l.level = {felt(40, 90), {56, 56}};
    l.expBar = {felt(166, 90), {186, 26}};
    l.totalBet = {felt(140, 146), {250, 40}};
    // Far enough apart for their captions in the readable size.
    l.cardsLeft = felt(1060, 164);
    l.gameNo = felt(1060, 196);
    return l;
}

}  // namespace

const TableLayout& TableLayout::landscape() {
    static const TableLayout layout = makeLandscape();
    return layout;
}
