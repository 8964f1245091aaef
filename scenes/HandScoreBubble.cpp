#include "scenes/HandScoreBubble.h"

#include "engine/core/GameObject.h"
#include "engine/toolkit/Widget.h"
#include "table/HandLayout.h"

void HandScoreBubble::update() {
    const HandLayout* layout = hand.get();
    const bool shown = layout && !layout->handCards.empty();
    // The bubble stays active (this keeps running); only its pictures come and go.
    for (engine::ui::Widget* widget : gameObject().getComponentsInChildren<engine::ui::Widget>(true))
        if (widget->enabled() != shown) widget->setEnabled(shown);
}
