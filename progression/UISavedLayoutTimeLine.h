// How many items of the feature strip on the same object show in each
// arrangement (0 for all): the upright table's strip has room for the name of
// what opens next only, at the size a phone can read.
#pragma once

#include "ui/UISavedLayouts.h"

class UISavedLayoutTimeLine : public UISavedLayout {
public:
    LayoutPair<int> values{0, 0};
    void Reposition(UISavedLayoutType layout) override;
};
