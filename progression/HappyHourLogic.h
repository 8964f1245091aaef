// The happy hours of the shipped "specials" schedule: loaded into a sorted
// list, shown in the events window's day blocks and the top bar's label, and
// asked by the table and the bonus whether a boost is active now (local time).
// No instances: its state is the game session's; until the first load no boost applies.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "engine/core/WeakRef.h"
#include "rules/HappyHour.h"
#include "storage/JsonDictionary.h"

namespace engine::ui {
class Label;
}
class UICalendarBlock;

class HappyHourLogic {
public:
    static constexpr const char* X2_XP = "2x_XP";
    static constexpr const char* X2_BONUS_COLLET = "2x_Bonus_Collect";
    static constexpr const char* X2_XP_ON_RANK = "2x_Xp_on_Rank_Up";
    static constexpr const char* X2_REWARD_ON_LEVEL = "2x_Reward_on_Level_Up";
    static constexpr const char* X1_5_WIN_ON_BLACKJACK = "1.5x_Win_on_Blackjack";
    static constexpr const char* NONE_TEXT = "None";

    // (Re)loads the list from the game's specials document and fills the day
    // blocks (today first) and the label naming the current happy hour.
    static void DataReady(const std::vector<UICalendarBlock*>& cals, engine::ui::Label* curr);
    // The same from a given document (tests, and DataReady itself).
    static void DataReady(const halvorn::storage::JsonDictionary& document, const std::vector<UICalendarBlock*>& cals,
                          engine::ui::Label* curr);

    static bool CheckActive(const std::string& id);
    static std::optional<HappyHour> GetHappyHour(const std::string& id);
    static std::optional<HappyHour> GetActive();
    // What the periodic bonus multiplies its amount by: 2 in a "2x_Bonus_Collect" hour, else 1.
    static int BonusCollectMultiplier() { return CheckActive(X2_BONUS_COLLET) ? 2 : 1; }
    // What a settled round multiplies its experience by: 2 in a "2x_XP" hour, else 1.
    static int ExperienceMultiplier() { return CheckActive(X2_XP) ? 2 : 1; }

    // Writes the current happy hour into the remembered label again, so the top
    // bar follows the clock as hours begin and end.
    static void Update();

    // Seconds until the next happy hour begins or ends; none when none will.
    static std::optional<double> SecondsUntilNextChange();

    static const std::vector<HappyHour>& happyHours() { return state().happyHours; }
    // The local time the checks use: the engine's wall clock.
    static base::DateTime now();

private:
    // What the module keeps for the game's session: the loaded list, the
    // day blocks it fills and the label naming the current happy hour.
    // Skipped entries of the last document read, so a document read again is not warned of again.
    struct Skipped {
        std::size_t count;
        std::size_t hash;
    };
    struct State {
        std::vector<HappyHour> happyHours;
        std::vector<engine::WeakRef<UICalendarBlock>> cals;
        engine::WeakRef<engine::ui::Label> curr;
        Skipped lastSkipped{0, 0};
    };
    static State& state();
    static void fillCalendar();

    // A day block lists at most this many happy hours (a day has room for few).
    static constexpr int MAX_EVENTS_PER_DAY = 8;
    // Skipped entries are named up to this many per document; the rest are counted.
    static constexpr std::size_t MAX_SKIP_WARNINGS = 10;
    // One warning for each skipped entry of a document not read before, the
    // first MAX_SKIP_WARNINGS named and the others counted in one line.
    static void warnSkipped(const std::vector<std::pair<std::string, std::string>>& named, Skipped skipped);
};
