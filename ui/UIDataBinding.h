// The few game values a label can show by name (support id, version, club
// points), as texts: the one lookup behind the data-binding and placeholder
// components.
#pragma once

#include <cstdint>
#include <string>

enum class DefaultDataType : std::int32_t {
    NONE = 0,
    SUPPORT_ID = 1,
    VERSION = 2,
    EMAIL = 3,
    CLUB_BONUS_CREDITS = 4,
    CLUB_LEVELUP = 5,
    CLUB_BIGWIN = 6,
};

class UIDataBinding {
public:
    static constexpr const char* NO_DATA = "No Data";

    // The player's support id, the client version, or the club points of a
    // bonus collect, a level-up or a big win; "No Data" for anything else (and
    // for the support id while there is no player record).
    static std::string BindData(DefaultDataType type);
};
