/*
 * Passes the count kept for the given layout to the strip beside it, if any.
 */
#include "progression/UISavedLayoutTimeLine.h"

#include "engine/core/GameObject.h"
#include "progression/FeatureTimeLine.h"

void UISavedLayoutTimeLine::Reposition(UISavedLayoutType layout) {
    if (FeatureTimeLine* strip = gameObject().getComponent<FeatureTimeLine>()) strip->setShownCount(values.of(layout));
}
