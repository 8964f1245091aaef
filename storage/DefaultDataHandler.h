// The process-wide object through which the game reaches the stored data: the
// player record, the knobs, and the player-card level computed from them.
#pragma once

#include "storage/KnobsModel.h"
#include "storage/Player.h"
#include "storage/StorageManager.h"

namespace halvorn::storage {

class DefaultDataHandler {
public:
    // Both live for the whole process (the host owns them).
    DefaultDataHandler(StorageManager& manager, Player& player) : manager_(manager), player_(player) {}
    virtual ~DefaultDataHandler() = default;

    Player& getPlayer() const { return player_; }
    const KnobsModel& getKnobs() const { return manager_.getKnobs(); }
    // The number of knob tiers the player's total purchases (rounded up) reach.
    int getCardLevel() const { return getKnobs().getPlayerCardLevel(player_.total_purchased); }

protected:
    StorageManager& manager() const { return manager_; }

private:
    StorageManager& manager_;
    Player& player_;
};

}  // namespace halvorn::storage
