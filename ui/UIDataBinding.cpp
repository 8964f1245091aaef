/*
 * Looks up one value of the running app by its type and returns it as text, with NO_DATA as the
 * shared fallback.
 */
#include "ui/UIDataBinding.h"

#include "app/App.h"
#include "app/DeviceIdPlugin.h"
#include "social/ClubManager.h"

std::string UIDataBinding::BindData(DefaultDataType type) {
    switch (type) {
        case DefaultDataType::SUPPORT_ID: {
            // The player is asked for only once the app exists; before that the result is "No
            // Data".
            const halvorn::storage::Player* player = App::created() ? App::Player() : nullptr;
            return player ? player->support : std::string(NO_DATA);
        }
        case DefaultDataType::VERSION:
            return std::string(DeviceIdPlugin::GetClientVersion());
        case DefaultDataType::CLUB_BONUS_CREDITS:
            // Plain digits without grouping: 12500 becomes "12500".
            return std::to_string(ClubManager::ClubPointsEarned_CollectBonus);
        case DefaultDataType::CLUB_LEVELUP:
            return std::to_string(ClubManager::ClubPointsEarned_LevelUp);
        case DefaultDataType::CLUB_BIGWIN:
            return std::to_string(ClubManager::ClubPointsEarned_BigWin);
        case DefaultDataType::NONE:
        // EMAIL shares the fallback with NONE, and a number outside the enum ends there too.
        case DefaultDataType::EMAIL:
            break;
    }
    return NO_DATA;
}
