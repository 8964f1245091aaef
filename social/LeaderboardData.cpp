/*
 * Passes a board's update to LeaderboardLogic, which holds the shared rules.
 */
#include "social/LeaderboardData.h"

#include "social/LeaderboardLogic.h"

bool LeaderboardData::update(int minuteCount) { return LeaderboardLogic::UpdateBoard(*this, minuteCount); }
