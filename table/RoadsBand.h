// The big road and the bead plate of the current shoe, drawn a second time on
// the table itself (the band a tall screen leaves above the dealer's side), so
// the player reads them between rounds without opening the history panel. It
// follows the panel: every change of the panel's roads is mirrored here through
// the same mark layout, in the panel's own units under this band's road parents.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"
#include "engine/toolkit/Label.h"
#include "table/GameHistoryPanel.h"
#include "table/RoadSpriteMirror.h"

class RoadsBand : public engine::Component {
public:
    // Scene wiring. Each road parent is placed so that the road's first cell
    // offset (BEADPLATEOFFSET, BIGROADOFFSET) lands on the band's first cell.
    engine::WeakRef<GameHistoryPanel> panel;
    std::string mainAtlas = "ui";
    engine::WeakRef<engine::GameObject> beadPlateParent;
    engine::WeakRef<engine::GameObject> bigRoadParent;
    engine::WeakRef<engine::ui::Label> bankerWinsLabel;
    engine::WeakRef<engine::ui::Label> playerWinsLabel;
    engine::WeakRef<engine::ui::Label> drawsLabel;
    engine::WeakRef<engine::ui::Label> naturalWinsLabel;

    // A mark as the band holds it: the cell its sprite stands in and the sprite.
    struct ShownMark {
        int col;
        int row;
        std::string_view sprite;
    };
    std::vector<ShownMark> beadsShown() const;
    std::vector<ShownMark> beadNaturalsShown() const;
    std::vector<ShownMark> bigRoadShown() const;  // circles, then ties, pairs and naturals
    // Columns of the big road holding at least one mark.
    int bigRoadColumnsShown() const;

    // Shows the panel's roads as they are now.
    void refresh();

protected:
    void start() override;
    void onDestroy() override;

private:
    RoadSpriteMirror beads_;
    RoadSpriteMirror beadNaturals_;
    RoadSpriteMirror bigRoadCircles_;
    RoadSpriteMirror bigRoadMarks_;
    engine::WeakRef<GameHistoryPanel> subscribed_;
    int subscription_ = 0;
};
