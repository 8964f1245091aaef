// The bet-all button: locked below its level, and the way into the bet-all
// confirmation (or the out-of-chips panel when nothing is left to stake).
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"

namespace engine::ui {
class Label;
}
namespace halvorn::storage {
class Player;
}

class BetAllInfo : public engine::Component {
public:
    static constexpr float LOCKED_ALPHA = 0.9f;

    engine::WeakRef<engine::ui::Label> buttonLabel;
    engine::WeakRef<engine::ui::Label> levelLabel;
    std::int32_t level = 5;
    engine::WeakRef<engine::GameObject> levelLock;
    bool isLocked = false;
    engine::WeakRef<engine::GameObject> betAllPanel;
    engine::WeakRef<engine::GameObject> outOfChipsPanel;
    // The record read for the credits; the host's player when not set.
    halvorn::storage::Player* player = nullptr;

    void Refresh();
    // Opens the confirmation, or the out-of-chips panel at 0 credits; nothing while locked.
    void OpenBetAllPanel();
};
