/*
 * Runs the simulated leaderboards on top of the clock, the player's statistics and the
 * preferences. OnDataReady must succeed first: it checks the knob, opens the boards and sets the
 * initialized flag on which Update and PlayerWin depend. The session state holds the period number
 * each board was opened for, and a difference from the clock's number is what ends a period.
 * NewLeaderboard then rebuilds the finished board from the saved score, ranks it, pays any prize
 * and starts the next one. Changes to statistics gather in memory until saveRecord.
 */
#include "social/LeaderboardLogic.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "app/NotificationCenter.h"
#include "base/Credits.h"
#include "base/Log.h"
#include "base/TimeSpan.h"
#include "engine/core/Engine.h"
#include "engine/core/Preferences.h"
#include "engine/core/WallClock.h"
#include "social/LeaderboardPrize.h"
#include "storage/GameSession.h"
#include "storage/JsonDictionary.h"
#include "storage/KnobsModel.h"
#include "storage/Account.h"
#include "storage/Player.h"

using base::DateTime;
using base::Decimal;
using base::TimeSpan;

namespace {

bool isPeriodic(const std::string& name) { return name == "hourly" || name == "daily" || name == "weekly"; }

// These keys address saved values, so changing a suffix would cut players off from their stored
// scores and paid periods.
std::string indexKey(const std::string& name) { return name + "_leaderboard_index"; }
std::string amountKey(const std::string& name) { return name + "_leaderboard_amount"; }
// The last period whose prize was paid.
std::string paidKey(const std::string& name) { return name + "_leaderboard_paid"; }

DateTime minuteFloor(DateTime utc) {
    return DateTime(utc.ticks() - utc.ticks() % TimeSpan::TICKS_PER_MINUTE, base::DateTimeKind::Utc);
}

// Floor division, so times before the reference instant still fall in whole periods.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    // C++ division truncates toward zero, so a negative inexact quotient is one too high: -1 / 7
    // gives 0 and is lowered to -1.
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

void post(const std::string& name, NotificationData data) {
    // Without an engine the notification is dropped, and the board logic carries on.
    if (!engine::Engine::exists()) return;
    NotificationCenter::DefaultCenter().PostNotification(nullptr, name, std::move(data));
}

}  // namespace

LeaderboardLogic::State& LeaderboardLogic::state() { return halvorn::storage::GameSession::current().get<State>(); }

DateTime LeaderboardLogic::dawnOfTime() {
    int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
    // %d reads "06" as decimal; %i would take the leading zero as octal.
    std::sscanf(DAWN_OF_TIME, "%d/%d/%d %d:%d:%d", &month, &day, &year, &hour, &minute, &second);
    return DateTime(year, month, day, hour, minute, second, base::DateTimeKind::Utc);
}

DateTime LeaderboardLogic::now() {
    return engine::Engine::exists() ? engine::Engine::current().wallClock().utcNow() : engine::WallClock().utcNow();
}

// Splits the time since the dawn into running period numbers (hours, days, weeks) and the position
// inside the week and day. For 3 June 2013, 07:15 UTC, 49 h 15 min have passed: hours 49, days 2,
// weeks 0, day 2, hour 1, minute 15. As the dawn is at 06:00, days and weeks turn over at 06:00
// UTC, not at midnight.
LeaderboardLogic::TimeBase LeaderboardLogic::timeBase(DateTime utc) {
    static const std::int64_t dawn = dawnOfTime().ticks();
    const std::int64_t t = utc.ticks() - dawn;
    TimeBase b;
    b.hours = floorDiv(t, TimeSpan::TICKS_PER_HOUR);
    b.days = floorDiv(t, TimeSpan::TICKS_PER_DAY);
    b.weeks = floorDiv(b.days, 7);
    // Floor division keeps this from 0 to 6 even before the dawn: day -1 lies in week -1, as day
    // 6.
    b.day = b.days - 7 * b.weeks;
    b.hour = b.hours - b.days * 24;
    b.minute = floorDiv(t, TimeSpan::TICKS_PER_MINUTE) - b.hours * 60;
    return b;
}

void LeaderboardLogic::computeTimeBase() {
    // One clock reading feeds all six fields, so they cannot straddle a turn of the hour.
    const TimeBase b = timeBase(now());
    state().hoursSinceDawn = b.hours;
    state().daysSinceDawn = b.days;
    state().weeksSinceDawn = b.weeks;
    state().currentDay = b.day;
    state().currentHour = b.hour;
    state().currentMinute = b.minute;
}

std::int64_t LeaderboardLogic::periodNumber(const std::string& name) {
    if (name == "hourly") return state().hoursSinceDawn;
    if (name == "daily") return state().daysSinceDawn;
    if (name == "weekly") return state().weeksSinceDawn;
    return 0;
}

void LeaderboardLogic::setPeriodNumber(const std::string& name, std::int64_t period) {
    if (name == "hourly") state().hoursSinceDawn = period;
    if (name == "daily") state().daysSinceDawn = period;
    if (name == "weekly") state().weeksSinceDawn = period;
}

// Unlike periodNumber, this ignores the stored state. The stored number stays at the period a
// board was opened for, and comparing the two shows that the period has changed.
std::int64_t LeaderboardLogic::periodNumberNow(const std::string& name) {
    const TimeBase b = timeBase(now());
    if (name == "hourly") return b.hours;
    if (name == "daily") return b.days;
    if (name == "weekly") return b.weeks;
    return 0;
}

void LeaderboardLogic::OnDataReady() {
    halvorn::storage::Player* player = App::created() ? App::Player() : nullptr;
    if (!player || !App::Storage()) {
        base::Log::error("LeaderboardLogic :: no player record or knobs to start from");
        // With the flag down, Update and PlayerWin do nothing and getPlayerRank answers UNRANKED.
        state().initialized = false;
        return;
    }
    OnDataReady(*player, App::Storage()->getKnobs().getLeaderboardConfiguration());
}

void LeaderboardLogic::OnDataReady(halvorn::storage::Player& player, const halvorn::storage::JsonDictionary& config) {
    state().initialized = false;
    // Only the address is kept, so the player record must outlive the module's use of it.
    state().player = &player;
    // The boards are built at the current whole minute; updates count whole
    // minutes from there, so the opponents keep step with the clock.
    state().lastUpdate = minuteFloor(now());
    // Must come before any board is opened: NewLeaderboard compares the saved index with these
    // numbers, and CreateLeaderboard takes seeds and elapsed minutes from them.
    computeTimeBase();
    if (!config.getBool("enabled")) return;
    try {
        // All three knob entries are checked before a board is opened, so a bad threshold on the
        // weekly board leaves the saved statistics of the others unchanged too.
        for (const char* name : {"hourly", "daily", "weekly"}) {
            const std::string board = name;
            int positions = config.getInt(board + "_positions", 0);
            if (positions > MAX_POSITIONS) {
                base::Log::warning("LeaderboardLogic :: " + board + "_positions " + std::to_string(positions) +
                                   " is more than a board holds; using " + std::to_string(MAX_POSITIONS));
                positions = MAX_POSITIONS;
            }
            state().POSITIONS[board] = std::max(positions, 0);
            const auto thresholds = config.getList(board + "_threshold");
            if (!thresholds || thresholds->size() < 2) throw std::runtime_error(board + "_threshold is not a pair");
            // The opponents' gains per period decide every prize: a pair no
            // opponent could climb with (none, negative, past an int) would pay
            // the player the first prize of every period.
            const auto& low = (*thresholds)[0];
            const auto& high = (*thresholds)[1];
            // The type tests come first because get would throw on a string or null. High needs no
            // lower bound of its own: low is at least MIN_THRESHOLD and no larger than high. A
            // pair such as [100, 50] fails the last test.
            const bool usable = low.is_number_integer() && high.is_number_integer() &&
                                low.get<std::int64_t>() >= MIN_THRESHOLD && high.get<std::int64_t>() <= MAX_THRESHOLD &&
                                low.get<std::int64_t>() <= high.get<std::int64_t>();
            if (!usable)
                throw std::runtime_error(board + "_threshold " + thresholds->dump() + " is not two whole numbers from " +
                                         std::to_string(MIN_THRESHOLD) + " to " + std::to_string(MAX_THRESHOLD) +
                                         ", the first no larger");
            state().LOW_THRESHOLDS[board] = low.get<int>();
            state().HIGH_THRESHOLDS[board] = high.get<int>();
        }
        // Period lengths in minutes. "all_time" has no entry, and UpdateBoard reads its length as
        // 0.
        state().MINUTES["hourly"] = 60;
        state().MINUTES["daily"] = 1440;
        state().MINUTES["weekly"] = 10080;
        state().POSITIONS["all_time"] = 0;
        // Every board is opened before the one save, so a finished period's
        // prize and the move to the new period reach the preferences together.
        for (const char* name : BOARD_NAMES) NewLeaderboard(name);
        saveRecord();
        state().initialized = true;
    } catch (const std::exception& e) {
        base::Log::error(std::string("LeaderboardLogic :: could not start: ") + e.what());
        state().initialized = false;
    }
}

// Truncation comes before the range check: 12.7 becomes 12, and -3 becomes 0.
Decimal LeaderboardLogic::clampScore(const Decimal& credits) {
    return std::clamp(credits.truncate(), Decimal(0), base::MAX_CREDITS);
}

// Builds a board for the period number now in the state, with opponents already advanced to the
// current minute. To rebuild another period, the caller sets that number first.
std::unique_ptr<LeaderboardData> LeaderboardLogic::CreateLeaderboard(const std::string& name, Decimal userCredits) {
    auto board = std::make_unique<LeaderboardData>(name, clampScore(userCredits));
    const int positions = state().POSITIONS.count(name) ? state().POSITIONS[name] : 0;
    const std::int64_t period = periodNumber(name);
    // Minutes of the period already gone. On day 2 at 01:15 after the turn, the daily board has 75
    // behind it and the weekly board (2 * 24 + 1) * 60 + 15 = 2955.
    int gone = 0;
    if (name == "hourly") gone = static_cast<int>(state().currentMinute);
    if (name == "daily") gone = static_cast<int>(state().currentHour * 60 + state().currentMinute);
    if (name == "weekly") gone = static_cast<int>((state().currentDay * 24 + state().currentHour) * 60 + state().currentMinute);
    board->players.reserve(static_cast<std::size_t>(positions));
    for (int index = 0; index < positions; ++index) {
        // Period 3 uses seeds 60 to 79 and period 4 starts at 80, so neighbouring periods share
        // none, and a rebuild of the same period gets the same seeds again.
        const std::int64_t seed = isPeriodic(name) ? period * 20 + index : 54321;
        LeaderboardPlayer& opponent = board->players.emplace_back(index, seed);
        opponent.minutes = gone;
        opponent.GainCredits(gone, state().LOW_THRESHOLDS[name], state().HIGH_THRESHOLDS[name], state().MINUTES[name]);
    }
    return board;
}

// A saved index equal to the current number resumes the board with its saved score. A different
// index on a periodic board closes that period first, then opens the new one at zero. No index
// means a first start. Periods skipped in between are not simulated: with 41 saved and 50 current,
// only 41 is finished.
void LeaderboardLogic::NewLeaderboard(const std::string& name) {
    halvorn::storage::Player::StatsTable& stats = state().player->PLAYER_STATS();
    const std::int64_t p = periodNumber(name);
    const auto index = stats.find(indexKey(name));
    const auto amount = stats.find(amountKey(name));
    const Decimal saved = amount != stats.end() ? amount->second : Decimal(0);
    // "all_time" has period number 0, so once its index is saved as 0 it resumes here with its
    // running total.
    if (index != stats.end() && index->second == Decimal(p)) {
        state().leaderboards[name] = CreateLeaderboard(name, saved);
        return;
    }
    if (index != stats.end() && isPeriodic(name)) {
        const std::int64_t q = clampScore(index->second).toInt64();
        // The old number is swapped in because CreateLeaderboard seeds from it and UpdateBoard
        // sees the period as over only when it differs from the clock's. It is put back before the
        // new board is built.
        setPeriodNumber(name, q);
        auto old = CreateLeaderboard(name, saved);
        // Completes every opponent and, the period being over, awards it.
        old->update(state().MINUTES[name]);
        const int rank = rankOf(*old);
        setPeriodNumber(name, p);
        stats[indexKey(name)] = Decimal(p);
        stats.erase(amountKey(name));
        // A period is paid once, and only when it is over: a clock set back
        // must neither pay the period still running nor one paid before.
        const auto paid = stats.find(paidKey(name));
        // The paid number acts as a high-water mark. With 41 paid, a clock set back into 39 and
        // running on to 40 closes 39 again, but 41 >= 39 blocks the payment.
        const bool paidBefore = paid != stats.end() && paid->second >= Decimal(q);
        if (q < p && !paidBefore && LeaderboardPrize::credits(name, rank) > 0) {
            // Recorded alongside the grant so that one save covers both; saved apart, a stop
            // between them could repeat or lose the prize.
            stats[paidKey(name)] = Decimal(q);
            payPrize(name, q, rank);
        }
    }
    if (index == stats.end()) stats[indexKey(name)] = Decimal(p);
    stats[amountKey(name)] = Decimal(0);
    state().leaderboards[name] = CreateLeaderboard(name, 0);
}

bool LeaderboardLogic::UpdateBoard(LeaderboardData& board, int minuteCount) {
    const int period = state().MINUTES.count(board.name) ? state().MINUTES[board.name] : 0;
    for (LeaderboardPlayer& opponent : board.players) {
        // Caps the step at the period's end: an hourly opponent at minute 15 asked for 60 more
        // gets 45. One already at the end gets a step of 0 and is skipped.
        const int step = std::min(minuteCount, period - opponent.minutes);
        if (step <= 0) continue;
        opponent.GainCredits(step, state().LOW_THRESHOLDS[board.name], state().HIGH_THRESHOLDS[board.name], period);
        opponent.minutes += step;
    }
    // The test is for inequality, so a clock moved back into an earlier period closes the board as
    // well.
    if (!isPeriodic(board.name) || periodNumberNow(board.name) == periodNumber(board.name)) return false;
    AwardWinner(board);
    return true;
}

// The pointers lead into board.players, so they hold only while the board exists and its player
// list is unchanged.
std::vector<const LeaderboardPlayer*> LeaderboardLogic::standings(const LeaderboardData& board) {
    std::vector<const LeaderboardPlayer*> order;
    order.reserve(board.players.size());
    for (const LeaderboardPlayer& opponent : board.players) order.push_back(&opponent);
    std::stable_sort(order.begin(), order.end(),
                     [](const LeaderboardPlayer* a, const LeaderboardPlayer* b) { return a->credits > b->credits; });
    return order;
}

// Counts the opponents strictly ahead. Against 900, 500 and 300, a score of 500 ranks 2. A score
// below every opponent gives UNRANKED, not the next place, even on a short board; so does a board
// without opponents.
int LeaderboardLogic::rankOf(const LeaderboardData& board) {
    int passed = 0;
    for (const LeaderboardPlayer* opponent : standings(board)) {
        if (Decimal(opponent->credits) <= board.userCredits) return 1 + passed;
        ++passed;
    }
    return UNRANKED;
}

// Logs and notifies but moves no credits; the payment is made by NewLeaderboard through payPrize.
int LeaderboardLogic::AwardWinner(const LeaderboardData& board) {
    const int rank = rankOf(board);
    base::Log::info("LEADERBOARD " + board.name + " AWARD WINNER! RANK: " + std::to_string(rank) +
                    " - CREDITS: " + board.userCredits.toString());
    if (rank <= LeaderboardPrize::BEST_PAID_RANK)
        post("OnLeaderboardWin", {{"LeaderboardName", board.name}, {"UserRank", rank}});
    return rank;
}

void LeaderboardLogic::payPrize(const std::string& name, std::int64_t period, int rank) {
    const std::int64_t prize = LeaderboardPrize::credits(name, rank);
    if (prize <= 0 || !state().player) return;
    // Appends to the stored list, so wins from several boards, or ones not yet announced, stay
    // queued in order.
    std::vector<LeaderboardWin> wins = pendingWins();
    wins.push_back({name, period, rank, prize});
    // Written now, flushed by the record's save that also moves the period on.
    halvorn::storage::Account(*state().player).grantWithNextSave(prize, "rank " + std::to_string(rank) + " on the " + name +
                                                                      " leaderboard");
    savePendingWins(wins);
    state().prizePaid = true;
    base::Log::info("LeaderboardLogic :: " + name + " period " + std::to_string(period) + " finished at rank " +
                    std::to_string(rank) + ", paid " + std::to_string(prize));
}

void LeaderboardLogic::saveRecord() {
    if (state().player) halvorn::storage::Account(*state().player).save();
    if (state().prizePaid) {
        // Cleared before the post, so a save triggered by a listener would not announce the same
        // prize again.
        state().prizePaid = false;
        post("UpdatePlayerStats", {});
    }
}

bool LeaderboardLogic::Update(bool force) {
    if (!state().initialized) return false;
    try {
        const DateTime current = now();
        const TimeSpan since = current - state().lastUpdate;
        // A clock set back makes the difference negative, so unforced updates wait until it has
        // passed lastUpdate by a minute.
        if (since < TimeSpan::fromMinutes(1) && !force) return false;
        // After 2 min 40 s the opponents advance 2 minutes and the other 40 s stay for the next
        // call. A negative difference counts as 0, so opponents never move backwards.
        const std::int64_t wholeMinutes = std::max<std::int64_t>(since.ticks() / TimeSpan::TICKS_PER_MINUTE, 0);
        // 10080 minutes is the longest period, so a larger gap could add nothing, and the capped
        // value fits an int.
        const int minuteCount = static_cast<int>(std::min<std::int64_t>(wholeMinutes, 10080));
        // Finished boards are collected first and reopened afterwards, so their prizes and new
        // periods share one save.
        std::vector<std::string> ended;
        for (const char* name : BOARD_NAMES) {
            auto it = state().leaderboards.find(name);
            if (it != state().leaderboards.end() && it->second && it->second->update(minuteCount)) ended.push_back(name);
        }
        if (!ended.empty()) {
            const TimeBase b = timeBase(current);
            for (const std::string& name : ended) {
                // The new number must be in place before NewLeaderboard, which would otherwise
                // find the saved index current and resume the finished period. "hourly" comes
                // first in the list, so when periods end together its minute is fresh for the
                // daily and weekly boards.
                if (name == "hourly") state().hoursSinceDawn = b.hours, state().currentMinute = b.minute;
                if (name == "daily") state().daysSinceDawn = b.days, state().currentHour = b.hour;
                if (name == "weekly") state().weeksSinceDawn = b.weeks, state().currentDay = b.day;
                NewLeaderboard(name);
            }
            saveRecord();
        }
        // The part of a minute not simulated carries over, so frequent forced
        // updates (one per round) do not stall the opponents.
        state().lastUpdate = ended.empty() ? state().lastUpdate + TimeSpan(wholeMinutes * TimeSpan::TICKS_PER_MINUTE)
                                   : minuteFloor(current);
        post("OnLeaderboardLogicUpdate", {{"PlayerHourlyRank", getPlayerRank("hourly")}});
        return true;
    } catch (const std::exception& e) {
        base::Log::error(std::string("LeaderboardLogic :: update failed: ") + e.what());
        return false;
    }
}

void LeaderboardLogic::PlayerWin(std::int64_t winAmount) {
    if (!state().initialized || !state().player) return;
    // A period that ended since the last update is finished first, so the win
    // counts in the period in which it was made.
    for (const char* name : BOARD_NAMES)
        if (isPeriodic(name) && periodNumberNow(name) != periodNumber(name)) {
            Update(true);
            // One forced update handles all the boards, so the first outdated one is enough.
            break;
        }
    halvorn::storage::Player::StatsTable& stats = state().player->PLAYER_STATS();
    for (auto& [name, board] : state().leaderboards) {
        if (!board) continue;
        // The win is clamped before the addition, so a negative amount counts as 0, and the sum is
        // clamped again to stay within MAX_CREDITS.
        board->userCredits = clampScore(board->userCredits + clampScore(Decimal(winAmount)));
        // NewLeaderboard takes a finished period's score from the statistics, not from the board,
        // so a score left out here would be missing from the final ranking.
        stats[amountKey(name)] = board->userCredits;
    }
    // Saved ahead of the update, so the win is stored even if the update fails.
    saveRecord();
    Update(true);
}

int LeaderboardLogic::getPlayerRank(const std::string& name) {
    if (!state().initialized) return UNRANKED;
    auto it = state().leaderboards.find(name);
    if (it == state().leaderboards.end() || !it->second) return UNRANKED;
    return rankOf(*it->second);
}

// The session keeps ownership, and the pointer dies when the board is replaced at a period's turn,
// so fetch it again after an update. An unknown name falls back to the first board present,
// starting with "all_time".
LeaderboardData* LeaderboardLogic::GetLeaderboard(const std::string& name) {
    if (auto it = state().leaderboards.find(name); it != state().leaderboards.end() && it->second) return it->second.get();
    for (const char* fallback : {"all_time", "weekly", "daily", "hourly"})
        if (auto it = state().leaderboards.find(fallback); it != state().leaderboards.end() && it->second) return it->second.get();
    base::Log::error("NO LEADERBOARD DATA EXISTS, WILL GET AN NPE NOW");
    return nullptr;
}

std::optional<std::int64_t> LeaderboardLogic::secondsLeft(const std::string& name) {
    if (!isPeriodic(name) || !state().leaderboards.count(name)) return std::nullopt;
    std::int64_t length = TimeSpan::TICKS_PER_HOUR;
    if (name == "daily") length = TimeSpan::TICKS_PER_DAY;
    if (name == "weekly") length = 7 * TimeSpan::TICKS_PER_DAY;
    // Daily period 2 ends three days after the dawn, on 4 June 2013 at 06:00 UTC. The stored
    // number is used, so a period that is over but not yet closed shows 0.
    const std::int64_t end = dawnOfTime().ticks() + (periodNumber(name) + 1) * length;
    return std::max<std::int64_t>(0, (end - now().ticks()) / TimeSpan::TICKS_PER_SECOND);
}

std::vector<LeaderboardWin> LeaderboardLogic::pendingWins() {
    std::vector<LeaderboardWin> wins;
    const std::string text = engine::Prefs::getString(PENDING_WINS_KEY, "[]");
    // With exceptions off, malformed text yields a discarded value, which is no array and takes
    // the warning path below.
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (!parsed.is_array()) {
        base::Log::warning(std::string("LeaderboardLogic :: ") + PENDING_WINS_KEY + " is not a list; ignored");
        return wins;
    }
    for (const nlohmann::json& entry : parsed) {
        if (!entry.is_object()) continue;
        LeaderboardWin win;
        win.board = entry.value("board", "");
        win.period = entry.value("period", std::int64_t{0});
        win.rank = entry.value("rank", UNRANKED);
        win.prize = entry.value("prize", std::int64_t{0});
        // An entry without a board name is dropped, while other absent fields take their defaults.
        if (!win.board.empty()) wins.push_back(win);
    }
    return wins;
}

// Sets the preference without flushing it: payPrize leaves that to saveRecord, and dismissFirstWin
// saves for itself.
void LeaderboardLogic::savePendingWins(const std::vector<LeaderboardWin>& wins) {
    nlohmann::json list = nlohmann::json::array();
    for (const LeaderboardWin& win : wins)
        list.push_back({{"board", win.board}, {"period", win.period}, {"rank", win.rank}, {"prize", win.prize}});
    engine::Prefs::setString(PENDING_WINS_KEY, list.dump());
}

void LeaderboardLogic::dismissFirstWin() {
    std::vector<LeaderboardWin> wins = pendingWins();
    if (wins.empty()) return;
    // The front entry is the oldest, as payPrize appends at the back.
    wins.erase(wins.begin());
    savePendingWins(wins);
    engine::Prefs::save();
}

