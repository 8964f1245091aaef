// Puts the roads band in the room a tall portrait screen leaves between the top
// bar and the dealer's side (the table keeps its felt and its dealer's side to
// the bottom there): under the top bar, as wide as the screen allows and as
// tall as that room, and hidden in landscape or where the room would make its
// marks and counts smaller than a phone can read.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"

class UISavedLayoutsManager;

class RoadsBandFit : public engine::Component {
public:
    // The band's own size (the road layout's units) and its least scale.
    float width = 0;
    float height = 0;
    float minScale = 1;
    // The room in the portrait table's units on a 720 by 1280 screen: the top
    // bar's lowest edge and the dealer's side's highest; each moves apart by
    // the screen's extra height (the top to the top, the dealer's side down).
    float roomTop = 0;
    float roomBottom = 0;
    float sideMargin = 0;
    engine::WeakRef<engine::GameObject> board;  // what is shown or hidden

    void apply();
    bool shown() const;
    float scale() const { return scale_; }

protected:
    void awake() override;
    void onEnable() override { apply(); }
    void onDestroy() override;

private:
    engine::WeakRef<UISavedLayoutsManager> manager_;
    int subscription_ = 0;
    float scale_ = 0;
};
