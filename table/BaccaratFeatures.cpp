// The table's features that open with the player's level, as the scene's
// feature locker lists them.
#include "progression/FeatureLocker.h"
#include "table/Baccarat.h"

bool Baccarat::betAllLocked(int level) {
    // Without a locker (a table alone, in tests) the table's own level applies.
    if (!FeatureLocker::Instance()) return level < BET_ALL_LEVEL;
    return !FeatureLocker::IsFeatureUnlocked(BET_ALL_FEATURE, BET_ALL_LEVEL);
}
