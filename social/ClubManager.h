// The club contribution hook: the points each kind of action is worth and the
// entry point through which the table, the level-up rule and the bonus report
// those actions. There is no club standing on the device, so a contribution
// changes nothing; a club feature can attach here later.
#pragma once

#include <cstdint>
#include <string>

#include "rules/ClubPoints.h"

enum class ContributionCondition : std::int32_t {
    LEVEL_UP = 0,
    PURCHASE_PACKAGE = 1,
    BONUS_COLLECT = 2,
    FLUSH_OR_BETTER = 3,
    BIG_WIN = 4,
};

enum class ClubRewardType : std::int32_t {
    MILESTONE = 0,
    TOP_CLUB_RANK = 1,
    MVP = 2,
    YESTERDAY = 3,
    COMMENDABLE = 4,
    COMMENDATION = 5,
};

class ClubManager {
public:
    static constexpr std::int32_t ClubPointsEarned_CollectBonus = ClubPoints::COLLECT_BONUS;
    static constexpr std::int32_t ClubPointsEarned_LevelUp = ClubPoints::LEVEL_UP;
    static constexpr std::int32_t ClubPointsEarned_BigWin = ClubPoints::BIG_WIN;
    static constexpr std::int32_t ClubPointsEarned_PurchaseMultiplier = ClubPoints::PURCHASE_MULTIPLIER;

    // Reports an action worth `contribution` points; the flag asks for the
    // points banner at once. Counted for inspection, otherwise without effect.
    static void contribute(std::int32_t contribution, ContributionCondition condition, bool showBannerImmediately);

    // The condition's name ("LEVEL_UP" ...), or its number for a value outside the list.
    static std::string conditionName(int condition);

    // How many contributions were reported in this game session, and the last one.
    static std::int32_t contributionCount() { return state().count; }
    static ContributionCondition lastCondition() { return state().last; }

private:
    struct State {
        std::int32_t count = 0;
        ContributionCondition last = ContributionCondition::LEVEL_UP;
    };
    static State& state();
};
