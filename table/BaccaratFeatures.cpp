// The table's features that open with the player's level, as the scene's
// feature locker lists them.
#include "table/Baccarat.h"

bool Baccarat::betAllLocked(int level) const {
    // Without a locker (a table alone, in tests) the table's own level applies.
    const std::optional<bool> unlocked = featureUnlocked ? featureUnlocked(BET_ALL_FEATURE, BET_ALL_LEVEL) : std::nullopt;
    if (!unlocked) return level < BET_ALL_LEVEL;
    return !*unlocked;
}
