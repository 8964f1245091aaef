// Re-arranges a scrolling grid for the orientation: items per line, cell
// size and direction, and the scroll axis and clip of its view (a row that
// scrolls sideways in landscape becomes a column that scrolls down in portrait).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vec.h"
#include "engine/core/WeakRef.h"
#include "engine/toolkit/Grid.h"
#include "ui/UISavedLayouts.h"

namespace engine::ui {
class Panel;
class ScrollView;
}  // namespace engine::ui

// A clip range: centre and size.
struct ClipRange {
    engine::Vec2 centre;
    engine::Vec2 size;
};

class UIGridOrientation : public engine::Component {
public:
    LayoutPair<int> itemsPerLine{3, 3};
    LayoutPair<float> cellWidth;
    LayoutPair<float> cellHeight;
    LayoutPair<engine::ui::Arrangement> arrangement{engine::ui::Arrangement::Vertical,
                                                    engine::ui::Arrangement::Horizontal};
    engine::WeakRef<engine::ui::Grid> grid;
    engine::WeakRef<engine::ui::ScrollView> dragPanel;  // optional
    LayoutPair<engine::Vec3> dragScale{{0, 1, 0}, {1, 0, 0}};
    engine::WeakRef<engine::ui::Panel> clipPanel;  // optional
    LayoutPair<ClipRange> clipRange;
    bool initialized = false;

    void apply();

protected:
    void start() override;
    void onEnable() override;
    void onDestroy() override;

private:
    engine::WeakRef<UISavedLayoutsManager> manager_;
    int subscription_ = 0;
};
