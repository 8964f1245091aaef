#include "social/ClubManager.h"

#include "storage/GameSession.h"

ClubManager::State& ClubManager::state() { return halvorn::storage::GameSession::current().get<State>(); }

void ClubManager::contribute(std::int32_t /*contribution*/, ContributionCondition condition,
                             bool /*showBannerImmediately*/) {
    // No club data lives on the device, and this game has no feature locker
    // whose "CLUBS" entry could be looked up, so the report goes no further.
    State& s = state();
    ++s.count;
    s.last = condition;
}

std::string ClubManager::conditionName(int condition) {
    switch (static_cast<ContributionCondition>(condition)) {
        case ContributionCondition::LEVEL_UP: return "LEVEL_UP";
        case ContributionCondition::PURCHASE_PACKAGE: return "PURCHASE_PACKAGE";
        case ContributionCondition::BONUS_COLLECT: return "BONUS_COLLECT";
        case ContributionCondition::FLUSH_OR_BETTER: return "FLUSH_OR_BETTER";
        case ContributionCondition::BIG_WIN: return "BIG_WIN";
    }
    return std::to_string(condition);
}
