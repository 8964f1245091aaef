#include "social/ClubManager.h"

void ClubManager::contribute(std::int32_t /*contribution*/, ContributionCondition condition,
                             bool /*showBannerImmediately*/) {
    // No club data lives on the device and the feature locker has no "CLUBS"
    // entry to look up yet, so the report goes no further.
    ++count_;
    last_ = condition;
}
