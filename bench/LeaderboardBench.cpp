// The leaderboards' costs with the shipped knobs: the once-a-minute update of
// every board, and a start-up that finishes the periods that ended while the
// game was away (a week-old weekly period among them) and opens the new ones.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>

#include "base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Preferences.h"
#include "rules/Economy.h"
#include "social/LeaderboardLogic.h"
#include "storage/JsonDictionary.h"
#include "storage/Player.h"
#include "storage/GameSession.h"

namespace {

using base::DateTime;
using base::DateTimeKind;
using halvorn::storage::Json;
using halvorn::storage::JsonDictionary;

// The "leaderboard" knob as the game ships it.
JsonDictionary shippedBoards() {
    std::ifstream in(std::string(BACCARAT_SOURCE_DATA_DIR) + "/knobs.json");
    const Json knobs = Json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
    return JsonDictionary(knobs.at("leaderboard"));
}

// Wednesday 8 July 2026, 18:30 UTC: three and a half days into the week.
const DateTime MIDWEEK(2026, 7, 8, 18, 30, 0, DateTimeKind::Utc);

struct Quiet {
    Quiet() { previous = base::Log::setSink([](base::LogLevel, std::string_view) {}); }
    ~Quiet() { base::Log::setSink(previous); }
    base::Log::Sink previous;
};

void BM_MinuteUpdateOfEveryBoard(benchmark::State& state) {
    Quiet quiet;
    engine::ScopedPrefs prefs;
    engine::Engine engine;
    halvorn::storage::GameSession::current().economy().initialized = false;
    halvorn::storage::Player player;
    player.Initialize();
    const JsonDictionary boards = shippedBoards();
    int minutes = 0;
    auto restart = [&] {
        engine.wallClock().set(MIDWEEK);
        halvorn::storage::GameSession::open(engine);
        LeaderboardLogic::OnDataReady(player, boards);
        minutes = 0;
    };
    restart();
    for (auto _ : state) {
        // Within one hour, so no period ends and nothing is saved.
        if (++minutes == 25) {
            state.PauseTiming();
            restart();
            ++minutes;
            state.ResumeTiming();
        }
        engine.wallClock().advance(base::TimeSpan::fromMinutes(1));
        benchmark::DoNotOptimize(LeaderboardLogic::Update(false));
    }
}
BENCHMARK(BM_MinuteUpdateOfEveryBoard);

void BM_StartUpFinishingAWeekOldPeriod(benchmark::State& state) {
    Quiet quiet;
    engine::ScopedPrefs prefs;
    engine::Engine engine;
    halvorn::storage::GameSession::current().economy().initialized = false;
    halvorn::storage::Player player;
    player.Initialize();
    const JsonDictionary boards = shippedBoards();
    // The periods of the last visit, a week before now.
    engine.wallClock().set(MIDWEEK.addDays(-7));
    LeaderboardLogic::OnDataReady(player, boards);
    LeaderboardLogic::PlayerWin(150'000);
    const halvorn::storage::Player::StatsTable lastVisit = player.PLAYER_STATS();
    engine.wallClock().set(MIDWEEK);
    for (auto _ : state) {
        state.PauseTiming();
        // As at each real start-up: the last visit's record, and no announcement
        // of an earlier start still waiting (each start here leaves one).
        player.setPLAYER_STATS(lastVisit);
        engine::Prefs::setString(LeaderboardLogic::PENDING_WINS_KEY, "[]");
        halvorn::storage::GameSession::open(engine);
        state.ResumeTiming();
        LeaderboardLogic::OnDataReady(player, boards);
    }
}
BENCHMARK(BM_StartUpFinishingAWeekOldPeriod)->Unit(benchmark::kMicrosecond);

}  // namespace
