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
#include "storage/JsonDictionary.h"
#include "storage/KnobsModel.h"
#include "storage/Account.h"
#include "storage/Player.h"

using base::DateTime;
using base::Decimal;
using base::TimeSpan;

namespace {

bool isPeriodic(const std::string& name) { return name == "hourly" || name == "daily" || name == "weekly"; }

std::string indexKey(const std::string& name) { return name + "_leaderboard_index"; }
std::string amountKey(const std::string& name) { return name + "_leaderboard_amount"; }
// The last period whose prize was paid.
std::string paidKey(const std::string& name) { return name + "_leaderboard_paid"; }

DateTime minuteFloor(DateTime utc) {
    return DateTime(utc.ticks() - utc.ticks() % TimeSpan::TICKS_PER_MINUTE, base::DateTimeKind::Utc);
}

// Floor division, so times before the reference instant still fall in whole periods.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

void post(const std::string& name, NotificationData data) {
    if (!engine::Engine::exists()) return;
    NotificationCenter::DefaultCenter().PostNotification(nullptr, name, std::move(data));
}

}  // namespace

DateTime LeaderboardLogic::dawnOfTime() {
    int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
    std::sscanf(DAWN_OF_TIME, "%d/%d/%d %d:%d:%d", &month, &day, &year, &hour, &minute, &second);
    return DateTime(year, month, day, hour, minute, second, base::DateTimeKind::Utc);
}

DateTime LeaderboardLogic::now() {
    return engine::Engine::exists() ? engine::Engine::current().wallClock().utcNow() : engine::WallClock().utcNow();
}

LeaderboardLogic::TimeBase LeaderboardLogic::timeBase(DateTime utc) {
    static const std::int64_t dawn = dawnOfTime().ticks();
    const std::int64_t t = utc.ticks() - dawn;
    TimeBase b;
    b.hours = floorDiv(t, TimeSpan::TICKS_PER_HOUR);
    b.days = floorDiv(t, TimeSpan::TICKS_PER_DAY);
    b.weeks = floorDiv(b.days, 7);
    b.day = b.days - 7 * b.weeks;
    b.hour = b.hours - b.days * 24;
    b.minute = floorDiv(t, TimeSpan::TICKS_PER_MINUTE) - b.hours * 60;
    return b;
}

void LeaderboardLogic::computeTimeBase() {
    const TimeBase b = timeBase(now());
    hoursSinceDawn = b.hours;
    daysSinceDawn = b.days;
    weeksSinceDawn = b.weeks;
    currentDay = b.day;
    currentHour = b.hour;
    currentMinute = b.minute;
}

std::int64_t LeaderboardLogic::periodNumber(const std::string& name) {
    if (name == "hourly") return hoursSinceDawn;
    if (name == "daily") return daysSinceDawn;
    if (name == "weekly") return weeksSinceDawn;
    return 0;
}

void LeaderboardLogic::setPeriodNumber(const std::string& name, std::int64_t period) {
    if (name == "hourly") hoursSinceDawn = period;
    if (name == "daily") daysSinceDawn = period;
    if (name == "weekly") weeksSinceDawn = period;
}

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
        initialized = false;
        return;
    }
    OnDataReady(*player, App::Storage()->getKnobs().getLeaderboardConfiguration());
}

void LeaderboardLogic::OnDataReady(halvorn::storage::Player& player, const halvorn::storage::JsonDictionary& config) {
    initialized = false;
    player_ = &player;
    // The boards are built at the current whole minute; updates count whole
    // minutes from there, so the opponents keep step with the clock.
    lastUpdate = minuteFloor(now());
    computeTimeBase();
    if (!config.getBool("enabled")) return;
    try {
        for (const char* name : {"hourly", "daily", "weekly"}) {
            const std::string board = name;
            int positions = config.getInt(board + "_positions", 0);
            if (positions > MAX_POSITIONS) {
                base::Log::warning("LeaderboardLogic :: " + board + "_positions " + std::to_string(positions) +
                                   " is more than a board holds; using " + std::to_string(MAX_POSITIONS));
                positions = MAX_POSITIONS;
            }
            POSITIONS[board] = std::max(positions, 0);
            const auto thresholds = config.getList(board + "_threshold");
            if (!thresholds || thresholds->size() < 2) throw std::runtime_error(board + "_threshold is not a pair");
            // The opponents' gains per period decide every prize: a pair no
            // opponent could climb with (none, negative, past an int) would pay
            // the player the first prize of every period.
            const auto& low = (*thresholds)[0];
            const auto& high = (*thresholds)[1];
            const bool usable = low.is_number_integer() && high.is_number_integer() &&
                                low.get<std::int64_t>() >= MIN_THRESHOLD && high.get<std::int64_t>() <= MAX_THRESHOLD &&
                                low.get<std::int64_t>() <= high.get<std::int64_t>();
            if (!usable)
                throw std::runtime_error(board + "_threshold " + thresholds->dump() + " is not two whole numbers from " +
                                         std::to_string(MIN_THRESHOLD) + " to " + std::to_string(MAX_THRESHOLD) +
                                         ", the first no larger");
            LOW_THRESHOLDS[board] = low.get<int>();
            HIGH_THRESHOLDS[board] = high.get<int>();
        }
        MINUTES["hourly"] = 60;
        MINUTES["daily"] = 1440;
        MINUTES["weekly"] = 10080;
        POSITIONS["all_time"] = 0;
        // Every board is opened before the one save, so a finished period's
        // prize and the move to the new period reach the preferences together.
        for (const char* name : BOARD_NAMES) NewLeaderboard(name);
        saveRecord();
        initialized = true;
    } catch (const std::exception& e) {
        base::Log::error(std::string("LeaderboardLogic :: could not start: ") + e.what());
        initialized = false;
    }
}

Decimal LeaderboardLogic::clampScore(const Decimal& credits) {
    return std::clamp(credits.truncate(), Decimal(0), base::MAX_CREDITS);
}

std::unique_ptr<LeaderboardData> LeaderboardLogic::CreateLeaderboard(const std::string& name, Decimal userCredits) {
    auto board = std::make_unique<LeaderboardData>(name, clampScore(userCredits));
    const int positions = POSITIONS.count(name) ? POSITIONS[name] : 0;
    const std::int64_t period = periodNumber(name);
    int gone = 0;
    if (name == "hourly") gone = static_cast<int>(currentMinute);
    if (name == "daily") gone = static_cast<int>(currentHour * 60 + currentMinute);
    if (name == "weekly") gone = static_cast<int>((currentDay * 24 + currentHour) * 60 + currentMinute);
    board->players.reserve(static_cast<std::size_t>(positions));
    for (int index = 0; index < positions; ++index) {
        const std::int64_t seed = isPeriodic(name) ? period * 20 + index : 54321;
        LeaderboardPlayer& opponent = board->players.emplace_back(index, seed);
        opponent.minutes = gone;
        opponent.GainCredits(gone, LOW_THRESHOLDS[name], HIGH_THRESHOLDS[name], MINUTES[name]);
    }
    return board;
}

void LeaderboardLogic::NewLeaderboard(const std::string& name) {
    halvorn::storage::Player::StatsTable& stats = player_->PLAYER_STATS();
    const std::int64_t p = periodNumber(name);
    const auto index = stats.find(indexKey(name));
    const auto amount = stats.find(amountKey(name));
    const Decimal saved = amount != stats.end() ? amount->second : Decimal(0);
    if (index != stats.end() && index->second == Decimal(p)) {
        leaderboards[name] = CreateLeaderboard(name, saved);
        return;
    }
    if (index != stats.end() && isPeriodic(name)) {
        const std::int64_t q = clampScore(index->second).toInt64();
        setPeriodNumber(name, q);
        auto old = CreateLeaderboard(name, saved);
        // Completes every opponent and, the period being over, awards it.
        old->update(MINUTES[name]);
        const int rank = rankOf(*old);
        setPeriodNumber(name, p);
        stats[indexKey(name)] = Decimal(p);
        stats.erase(amountKey(name));
        // A period is paid once, and only when it is over: a clock set back
        // must neither pay the period still running nor one paid before.
        const auto paid = stats.find(paidKey(name));
        const bool paidBefore = paid != stats.end() && paid->second >= Decimal(q);
        if (q < p && !paidBefore && LeaderboardPrize::credits(name, rank) > 0) {
            stats[paidKey(name)] = Decimal(q);
            payPrize(name, q, rank);
        }
    }
    if (index == stats.end()) stats[indexKey(name)] = Decimal(p);
    stats[amountKey(name)] = Decimal(0);
    leaderboards[name] = CreateLeaderboard(name, 0);
}

bool LeaderboardLogic::UpdateBoard(LeaderboardData& board, int minuteCount) {
    const int period = MINUTES.count(board.name) ? MINUTES[board.name] : 0;
    for (LeaderboardPlayer& opponent : board.players) {
        const int step = std::min(minuteCount, period - opponent.minutes);
        if (step <= 0) continue;
        opponent.GainCredits(step, LOW_THRESHOLDS[board.name], HIGH_THRESHOLDS[board.name], period);
        opponent.minutes += step;
    }
    if (!isPeriodic(board.name) || periodNumberNow(board.name) == periodNumber(board.name)) return false;
    AwardWinner(board);
    return true;
}

std::vector<const LeaderboardPlayer*> LeaderboardLogic::standings(const LeaderboardData& board) {
    std::vector<const LeaderboardPlayer*> order;
    order.reserve(board.players.size());
    for (const LeaderboardPlayer& opponent : board.players) order.push_back(&opponent);
    std::stable_sort(order.begin(), order.end(),
                     [](const LeaderboardPlayer* a, const LeaderboardPlayer* b) { return a->credits > b->credits; });
    return order;
}

int LeaderboardLogic::rankOf(const LeaderboardData& board) {
    int passed = 0;
    for (const LeaderboardPlayer* opponent : standings(board)) {
        if (Decimal(opponent->credits) <= board.userCredits) return 1 + passed;
        ++passed;
    }
    return UNRANKED;
}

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
    if (prize <= 0 || !player_) return;
    std::vector<LeaderboardWin> wins = pendingWins();
    wins.push_back({name, period, rank, prize});
    // Written now, flushed by the record's save that also moves the period on.
    halvorn::storage::Account(*player_).grantWithNextSave(prize, "rank " + std::to_string(rank) + " on the " + name +
                                                                      " leaderboard");
    savePendingWins(wins);
    prizePaid_ = true;
    base::Log::info("LeaderboardLogic :: " + name + " period " + std::to_string(period) + " finished at rank " +
                    std::to_string(rank) + ", paid " + std::to_string(prize));
}

void LeaderboardLogic::saveRecord() {
    if (player_) halvorn::storage::Account(*player_).save();
    if (prizePaid_) {
        prizePaid_ = false;
        post("UpdatePlayerStats", {});
    }
}

bool LeaderboardLogic::Update(bool force) {
    if (!initialized) return false;
    try {
        const DateTime current = now();
        const TimeSpan since = current - lastUpdate;
        if (since < TimeSpan::fromMinutes(1) && !force) return false;
        const std::int64_t wholeMinutes = std::max<std::int64_t>(since.ticks() / TimeSpan::TICKS_PER_MINUTE, 0);
        const int minuteCount = static_cast<int>(std::min<std::int64_t>(wholeMinutes, 10080));
        std::vector<std::string> ended;
        for (const char* name : BOARD_NAMES) {
            auto it = leaderboards.find(name);
            if (it != leaderboards.end() && it->second && it->second->update(minuteCount)) ended.push_back(name);
        }
        if (!ended.empty()) {
            const TimeBase b = timeBase(current);
            for (const std::string& name : ended) {
                if (name == "hourly") hoursSinceDawn = b.hours, currentMinute = b.minute;
                if (name == "daily") daysSinceDawn = b.days, currentHour = b.hour;
                if (name == "weekly") weeksSinceDawn = b.weeks, currentDay = b.day;
                NewLeaderboard(name);
            }
            saveRecord();
        }
        // The part of a minute not simulated carries over, so frequent forced
        // updates (one per round) do not stall the opponents.
        lastUpdate = ended.empty() ? lastUpdate + TimeSpan(wholeMinutes * TimeSpan::TICKS_PER_MINUTE)
                                   : minuteFloor(current);
        post("OnLeaderboardLogicUpdate", {{"PlayerHourlyRank", getPlayerRank("hourly")}});
        return true;
    } catch (const std::exception& e) {
        base::Log::error(std::string("LeaderboardLogic :: update failed: ") + e.what());
        return false;
    }
}

void LeaderboardLogic::PlayerWin(std::int64_t winAmount) {
    if (!initialized || !player_) return;
    // A period that ended since the last update is finished first, so the win
    // counts in the period in which it was made.
    for (const char* name : BOARD_NAMES)
        if (isPeriodic(name) && periodNumberNow(name) != periodNumber(name)) {
            Update(true);
            break;
        }
    halvorn::storage::Player::StatsTable& stats = player_->PLAYER_STATS();
    for (auto& [name, board] : leaderboards) {
        if (!board) continue;
        board->userCredits = clampScore(board->userCredits + clampScore(Decimal(winAmount)));
        stats[amountKey(name)] = board->userCredits;
    }
    saveRecord();
    Update(true);
}

int LeaderboardLogic::getPlayerRank(const std::string& name) {
    if (!initialized) return UNRANKED;
    auto it = leaderboards.find(name);
    if (it == leaderboards.end() || !it->second) return UNRANKED;
    return rankOf(*it->second);
}

LeaderboardData* LeaderboardLogic::GetLeaderboard(const std::string& name) {
    if (auto it = leaderboards.find(name); it != leaderboards.end() && it->second) return it->second.get();
    for (const char* fallback : {"all_time", "weekly", "daily", "hourly"})
        if (auto it = leaderboards.find(fallback); it != leaderboards.end() && it->second) return it->second.get();
    base::Log::error("NO LEADERBOARD DATA EXISTS, WILL GET AN NPE NOW");
    return nullptr;
}

std::optional<std::int64_t> LeaderboardLogic::secondsLeft(const std::string& name) {
    if (!isPeriodic(name) || !leaderboards.count(name)) return std::nullopt;
    std::int64_t length = TimeSpan::TICKS_PER_HOUR;
    if (name == "daily") length = TimeSpan::TICKS_PER_DAY;
    if (name == "weekly") length = 7 * TimeSpan::TICKS_PER_DAY;
    const std::int64_t end = dawnOfTime().ticks() + (periodNumber(name) + 1) * length;
    return std::max<std::int64_t>(0, (end - now().ticks()) / TimeSpan::TICKS_PER_SECOND);
}

std::vector<LeaderboardWin> LeaderboardLogic::pendingWins() {
    std::vector<LeaderboardWin> wins;
    const std::string text = engine::Prefs::getString(PENDING_WINS_KEY, "[]");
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
        if (!win.board.empty()) wins.push_back(win);
    }
    return wins;
}

void LeaderboardLogic::savePendingWins(const std::vector<LeaderboardWin>& wins) {
    nlohmann::json list = nlohmann::json::array();
    for (const LeaderboardWin& win : wins)
        list.push_back({{"board", win.board}, {"period", win.period}, {"rank", win.rank}, {"prize", win.prize}});
    engine::Prefs::setString(PENDING_WINS_KEY, list.dump());
}

void LeaderboardLogic::dismissFirstWin() {
    std::vector<LeaderboardWin> wins = pendingWins();
    if (wins.empty()) return;
    wins.erase(wins.begin());
    savePendingWins(wins);
    engine::Prefs::save();
}

void LeaderboardLogic::resetProcessState() {
    POSITIONS.clear();
    LOW_THRESHOLDS.clear();
    HIGH_THRESHOLDS.clear();
    MINUTES.clear();
    leaderboards.clear();
    lastUpdate = DateTime();
    initialized = false;
    player_ = nullptr;
    prizePaid_ = false;
    hoursSinceDawn = daysSinceDawn = weeksSinceDawn = currentDay = currentHour = currentMinute = 0;
}
