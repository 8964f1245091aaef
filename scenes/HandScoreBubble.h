// Shows a hand's total only while the hand has cards on the table.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

class HandLayout;

class HandScoreBubble : public engine::Component {
public:
    engine::WeakRef<HandLayout> hand;

protected:
    void update() override;
};
