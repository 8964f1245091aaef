/*
 * Turns one enum value into text on each call: a string from the player record or the client
 * version, or a club points constant in decimal digits. Nothing is cached here, so asking again
 * gives the current value.
 */
#include "ui/UIDataBinding.h"

#include "app/App.h"
#include "rules/ClubPoints.h"
#include "storage/DeviceIdPlugin.h"

std::string UIDataBinding::BindData(DefaultDataType type) {
    switch (type) {
        case DefaultDataType::SUPPORT_ID: {
            const halvorn::storage::Player* player = App::created() ? App::Player() : nullptr;
            return player ? player->support : std::string(NO_DATA);
        }
        case DefaultDataType::VERSION:
            return std::string(DeviceIdPlugin::GetClientVersion());
        case DefaultDataType::CLUB_BONUS_CREDITS:
            return std::to_string(ClubPoints::COLLECT_BONUS);
        case DefaultDataType::CLUB_LEVELUP:
            return std::to_string(ClubPoints::LEVEL_UP);
        case DefaultDataType::CLUB_BIGWIN:
            return std::to_string(ClubPoints::BIG_WIN);
        case DefaultDataType::NONE:
        case DefaultDataType::EMAIL:
            break;
    }
    // Also reached by a number cast to the enum that matches no case.
    return NO_DATA;
}
