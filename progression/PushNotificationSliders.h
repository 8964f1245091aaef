// The settings screen's list of notification switches, one row per kind,
// made from the row template under a grid. Each switch is kept in the
// preferences; no notification is sent by this game.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

namespace engine::ui {
class Checkbox;
class Grid;
class Label;
}  // namespace engine::ui

class PushNotificationSliders : public engine::Component {
public:
    enum class UI_PUSH_TYPE : std::int32_t {
        ALL = 0,
        BONUS_CREDITS = 1,
        BRIBE_CYCLE = 2,
        COUPON_EXPIRATION = 3,
        EGG_HATCH = 4,
        NEW_SCRAPBOOK = 5,
        HAPPY_HOUR = 6,
    };
    // One row: its kind, its name and its switch.
    struct Row {
        UI_PUSH_TYPE type;
        engine::WeakRef<engine::ui::Checkbox> toggle;
    };

    std::vector<UI_PUSH_TYPE> pushList;
    engine::WeakRef<engine::ui::Grid> grid;
    // A row: a Label named "Name" and a Checkbox named "Switch" (renamed
    // "Push<type>Switch", the name a player taps).
    std::string sliderTemplate;
    std::vector<Row> sliderList;

    // The kind's name ("All", "Bonus Chips", …); empty for any other value.
    static std::string GetNameFromType(UI_PUSH_TYPE type);
    // The preference that keeps a kind's switch ("push_" and the name), 1 when on.
    static std::string PrefKey(UI_PUSH_TYPE type);
    // Whether the player wants notifications of this kind (on when never set).
    static bool IsOn(UI_PUSH_TYPE type);

protected:
    void start() override;
};
