// The simulated leaderboards, kept in the game's session: an hourly, a daily and a weekly
// board of generated opponents who earn credits minute by minute from seeded
// generators, and an "all_time" board without opponents. The player's score
// and its period number live in the player record's statistics; the boards are
// rebuilt from them at start-up, and a period that ended while the game was
// away is finished, ranked and paid then.
//
// A finished period ranked 20 or better pays LeaderboardPrize's credits in the
// same preferences flush that moves the saved period on, and leaves a pending
// win for the announcement, so a restart neither loses nor repeats a prize.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "base/Decimal.h"
#include "social/LeaderboardData.h"

namespace halvorn::storage {
class JsonDictionary;
class Player;
}  // namespace halvorn::storage

// A paid finish waiting to be announced.
struct LeaderboardWin {
    std::string board;
    std::int64_t period = 0;
    int rank = 21;
    std::int64_t prize = 0;
};

class LeaderboardLogic {
public:
    // Read month first: 1 June 2013, 06:00:00 UTC.
    static constexpr const char* DAWN_OF_TIME = "06/01/2013 06:00:00";
    static constexpr const char* BOARD_NAMES[4] = {"hourly", "daily", "weekly", "all_time"};
    // Seeds are the period number times 20 plus the index, so a board holds at most 20 opponents.
    static constexpr int MAX_POSITIONS = 20;
    // The opponents' gain over one period is drawn between two thresholds in this range.
    static constexpr std::int64_t MIN_THRESHOLD = 1;
    static constexpr std::int64_t MAX_THRESHOLD = 1'000'000'000;
    static constexpr int UNRANKED = 21;
    // The preference holding the paid finishes not yet announced (a JSON array).
    static constexpr const char* PENDING_WINS_KEY = "leaderboard_pending_wins";

    static base::DateTime dawnOfTime();

    // Sets the module up from the "leaderboard" knob and the player's statistics.
    static void OnDataReady();
    static void OnDataReady(halvorn::storage::Player& player, const halvorn::storage::JsonDictionary& config);
    // Adds a round's winnings to every board and updates at once.
    static void PlayerWin(std::int64_t winAmount);
    // Advances the simulation by the whole minutes since the last update;
    // answers whether it ran.
    static bool Update(bool force);
    static int getPlayerRank(const std::string& name);
    static LeaderboardData* GetLeaderboard(const std::string& name);

    // One board's update (LeaderboardData::update).
    static bool UpdateBoard(LeaderboardData& board, int minuteCount);
    // A score as the boards keep it: whole credits from 0 to base::MAX_CREDITS,
    // so that every sum and every 64-bit reading of it stays exact.
    static base::Decimal clampScore(const base::Decimal& credits);
    // The rank `userCredits` takes among `board`'s opponents (ties to the player).
    static int rankOf(const LeaderboardData& board);
    // Seconds until the board's current period ends; none for "all_time" or an unknown board.
    static std::optional<std::int64_t> secondsLeft(const std::string& name);
    // The opponents of `board` best first (ties in index order).
    static std::vector<const LeaderboardPlayer*> standings(const LeaderboardData& board);

    static std::vector<LeaderboardWin> pendingWins();
    // Forgets the first pending win (after its announcement) and saves.
    static void dismissFirstWin();

    // The current UTC time the module reads (the engine's wall clock when there is one).
    static base::DateTime now();
    // What the module keeps for the game's session: the settings of the
    // boards, the boards and the period numbers the clock gives now.
    struct State {
        std::map<std::string, int> POSITIONS;
        std::map<std::string, int> LOW_THRESHOLDS;
        std::map<std::string, int> HIGH_THRESHOLDS;
        std::map<std::string, int> MINUTES;
        std::map<std::string, std::unique_ptr<LeaderboardData>> leaderboards;
        base::DateTime lastUpdate;
        bool initialized = false;

        std::int64_t hoursSinceDawn = 0;
        std::int64_t daysSinceDawn = 0;
        std::int64_t weeksSinceDawn = 0;
        std::int64_t currentDay = 0;
        std::int64_t currentHour = 0;
        std::int64_t currentMinute = 0;

        halvorn::storage::Player* player = nullptr;
        bool prizePaid = false;  // a prize went into the record since the last save
    };
    static State& state();
    // Whether OnDataReady set the module up from a valid knob.
    static bool initialized() { return state().initialized; }

private:
    struct TimeBase {
        std::int64_t hours = 0, days = 0, weeks = 0, day = 0, hour = 0, minute = 0;
    };
    static TimeBase timeBase(base::DateTime utc);
    static void computeTimeBase();
    // The module's period number of a board (0 for "all_time").
    static std::int64_t periodNumber(const std::string& name);
    static void setPeriodNumber(const std::string& name, std::int64_t period);
    // The period number of a board computed from the current time.
    static std::int64_t periodNumberNow(const std::string& name);
    static std::unique_ptr<LeaderboardData> CreateLeaderboard(const std::string& name, base::Decimal userCredits);
    // Opens a board from the saved statistics; the caller saves the player record.
    static void NewLeaderboard(const std::string& name);
    static int AwardWinner(const LeaderboardData& board);
    static void payPrize(const std::string& name, std::int64_t period, int rank);
    static void savePendingWins(const std::vector<LeaderboardWin>& wins);
    static void saveRecord();
};
