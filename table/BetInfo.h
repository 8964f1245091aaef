// One entry of the chip-value flyout or of the side-bet panel: its amount,
// its level lock (a locked entry's button takes no taps), and its greyed look
// when the credits do not reach it.
#pragma once

#include "base/Decimal.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"

namespace engine::ui {
class Label;
}

class BetInfo : public engine::Component {
public:
    static constexpr float LOCKED_ALPHA = 0.3f;
    static constexpr float GREYED_ALPHA = 0.5f;

    base::Decimal betAmount;
    engine::WeakRef<engine::ui::Label> betLabel;
    engine::WeakRef<engine::GameObject> levelLock;
    engine::WeakRef<engine::GameObject> lockBg;
    bool isLocked = false;

    void Refresh();
    void GreyOut(bool on);
};
