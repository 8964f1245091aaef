// A round that raises the player to level 5 is played from the same record
// again and again, and the process is stopped at its first write to disk, then
// at its second, and so on, until a run reaches its end. After each stop the
// next start must find either the record from before the round (its stakes
// refunded) or the whole round with the level's reward and the level-5 gift
// paid exactly once: never the level without its rewards, never them twice.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>
#include <vector>

#include "engine/core/DataPaths.h"
#include "progression/Level5Gift.h"
#include "progression/LevelupPopup.h"
#include "rules/LevelTable.h"
#include "storage/GameSession.h"
#include "storage/Account.h"
#include "tests/KillAtWrite.h"
#include "tests/engine/core/PrefsTestSupport.h"
#include "tests/table/TableFixture.h"

using base::Decimal;

namespace {

constexpr int START_LEVEL = 4;
constexpr int START_CREDITS = 10'000;
constexpr int GIFT_CREDITS = 2'500;
constexpr int STAKE = 100;
constexpr int FINISHED_EXIT = 0;

// The record every run starts from: one experience short of level 5.
void writeStartingRecord(const std::filesystem::path& dir) {
    engine::Prefs::open(dir / engine::Preferences::FILE_NAME);
    {
        engine::Engine engine;
        engine::Prefs::setInt(Baccarat::TUTORIAL_PREF, 1);
        halvorn::storage::Player player;
        player.Initialize();
        player.level = START_LEVEL;
        halvorn::storage::GameSession::current().economy().setLevel(START_LEVEL);
        player.setExperience(halvorn::storage::GameSession::current().economy().xpNeeded - 1);
        player.SetCredits(START_CREDITS);
        halvorn::storage::Account(player).save();
    }
    engine::Prefs::close();
}

// Plays the round, collects the level-up window and lets the gift close,
// stopped at write `stopAt` (negative: never). No test code runs here.
[[noreturn]] void levelUpRun(const std::filesystem::path& dir, long stopAt) {
    kill_at_write::install();
    engine::DataPaths::setPersistentDataPath(dir.string());
    engine::Prefs::open(dir / engine::Preferences::FILE_NAME);
    base::Random::seedShared(5);
    base::LogCapture quiet;
    engine::Engine engine;
    halvorn::storage::Player player;
    ApplicationConfig config{"Baccarat", "Baccarat", ""};
    table_test::SceneRefs refs;
    LevelupPopup* popup = nullptr;
    engine.sceneManager().registerScene(0, "Game", [&](engine::Scene& scene) {
        table_test::buildTableScene(scene, &player, &config, refs);
        popup = &refs.levelUp->addComponent<LevelupPopup>();
        popup->player = &player;
        auto& gift = refs.level5Gift->addComponent<Level5Gift>();
        gift.player = &player;
        gift.giftAmount = GIFT_CREDITS;
        gift.animationDuration = 1;
        refs.table->level5GiftCredits = GIFT_CREDITS;
    });
    engine.sceneManager().loadScene(0);
    engine.frame();
    Baccarat& table = *refs.table;
    for (int i = 0; i < 600 && table.isGameLocked(); ++i) engine.frame();
    if (table.isGameLocked() || player.level != START_LEVEL) _exit(6);

    kill_at_write::arm(stopAt);
    table.betFlyoutSelected(0);
    table.betClicked(BET_CHOICE_PLAYER);
    engine.runFrames(12);
    if (table.bets().totalBet != STAKE) _exit(7);
    const int settled = table.roundsSettled();
    table.dealButtonPressed();
    for (int i = 0; i < 3'000 && (table.roundsSettled() == settled || table.bets().isBettingDisabled); ++i)
        engine.frame();
    if (player.level != START_LEVEL + 1) _exit(8);
    for (int i = 0; i < 600 && !refs.levelUp->activeSelf(); ++i) engine.frame();
    if (!refs.levelUp->activeSelf()) _exit(9);
    engine.advance(1.0);
    popup->Collect();
    const halvorn::storage::Account account(player);
    for (int i = 0; i < 1'200 && !(account.owedLevelReward() + account.owedLevelGift()).isZero(); ++i) engine.frame();
    if (!(account.owedLevelReward() + account.owedLevelGift()).isZero()) _exit(10);
    _exit(FINISHED_EXIT);
}

struct Found {
    int level = 0;
    Decimal credits;
    Decimal owed;
    Decimal creditsAtTheNextStart;
};

// Two starts as the game makes them: the record loaded, a round in flight
// refunded and what a level-up owes paid.
Found restartTwice(const std::filesystem::path& dir) {
    Found found;
    const std::string previous = engine::DataPaths::persistentDataPathOverride();
    engine::DataPaths::setPersistentDataPath(dir.string());
    for (int start = 0; start < 2; ++start) {
        engine::Prefs::open(dir / engine::Preferences::FILE_NAME);
        {
            base::LogCapture log;
            engine::Engine engine;
            halvorn::storage::Player player;
            player.Initialize();
            RoundInFlight::refundOnce(player);
            const halvorn::storage::Account account(player);
            if (start == 0) {
                found.level = player.level;
                found.credits = player.credits();
                found.owed = account.owedLevelReward() + account.owedLevelGift();
            } else {
                found.creditsAtTheNextStart = player.credits();
            }
        }
        engine::Prefs::close();
    }
    engine::DataPaths::setPersistentDataPath(previous);
    return found;
}

TEST(LevelUpKillTest, AStopAtAnyWriteAroundALevelUpPaysItsRewardsExactlyOnce) {
    const Decimal rewards = Decimal(LevelTable::creditBonusForLevel(START_LEVEL + 1)) + GIFT_CREDITS;
    std::vector<Found> stopped;
    std::optional<Found> finished;
    for (long stopAt = 0; !finished && stopAt < 400; ++stopAt) {
        prefs_test::TempDir dir;
        writeStartingRecord(dir.path());
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) levelUpRun(dir.path(), stopAt);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "stop at write " << stopAt;
        const int code = WEXITSTATUS(status);
        ASSERT_TRUE(code == kill_at_write::KILLED_EXIT || code == FINISHED_EXIT)
            << "the run failed before its end (exit " << code << ") with a stop at write " << stopAt;
        const Found found = restartTwice(dir.path());
        if (code == FINISHED_EXIT) finished = found;
        else stopped.push_back(found);
    }
    ASSERT_TRUE(finished.has_value()) << "no run reached its end";
    // The whole round: the stake, its returns, the reward and the gift.
    const Decimal returns = finished->credits - START_CREDITS + STAKE - rewards;
    EXPECT_TRUE(returns == 0 || returns == STAKE || returns == 2 * STAKE) << returns.toString();
    EXPECT_EQ(finished->level, START_LEVEL + 1);

    std::set<int> levelsSeen;
    for (std::size_t stopAt = 0; stopAt < stopped.size(); ++stopAt) {
        const Found& found = stopped[stopAt];
        levelsSeen.insert(found.level);
        ASSERT_TRUE(found.level == START_LEVEL || found.level == START_LEVEL + 1) << "stop at write " << stopAt;
        const Decimal expected = found.level == START_LEVEL ? Decimal(START_CREDITS) : finished->credits;
        EXPECT_EQ(found.credits, expected) << "stop at write " << stopAt << " found level " << found.level;
        EXPECT_TRUE(found.owed.isZero()) << "stop at write " << stopAt;
        EXPECT_EQ(found.creditsAtTheNextStart, found.credits) << "stop at write " << stopAt << ": paid again";
    }
    EXPECT_EQ(levelsSeen.size(), 2u) << "the stops missed one side of the level-up";
    RecordProperty("writesStoppedAt", static_cast<int>(stopped.size()));
}

}  // namespace
