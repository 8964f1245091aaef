// A process plays a mix of what changes the player's credits (rounds, some
// raising the level, purchases and rewarded videos) and is killed at random
// instants, many times over. After every restart what the player owns must be
// what the last committed change left: not one credit lost or created.
//
// Before each change becomes durable the player writes a ledger line with what
// a restart will then find (the credits plus what a level-up owes, which the
// start pays). A restart must find the last line's value, or the one before
// when the kill came between the line and its save.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <random>
#include <vector>

#include "ads/WatchVideoContent.h"
#include "engine/core/DataPaths.h"
#include "rules/LevelTable.h"
#include "storage/Account.h"
#include "storage/GameSession.h"
#include "store/PurchaseFulfillment.h"
#include "tests/engine/core/PrefsTestSupport.h"
#include "tests/table/KillLedger.h"
#include "tests/table/TableFixture.h"

using base::Decimal;
using kill_test::readLedger;
using kill_test::writeLedger;

namespace {

const char* const PACKAGES[] = {"baccarat_credits1", "baccarat_credits2", "baccarat_credits3"};

Decimal owned(halvorn::storage::Player& player) {
    const halvorn::storage::Account account(player);
    return player.credits() + account.owedLevelReward() + account.owedLevelGift();
}

// Plays until killed. Never returns; no test code runs here.
[[noreturn]] void playForever(const std::filesystem::path& dir, int ledger, int ready, std::uint64_t seed) {
    kill_test::ChildTable child(dir, seed);
    engine::Engine& engine = child.engine;
    halvorn::storage::Player& player = child.player;
    Baccarat& table = child.table();
    writeLedger(ledger, owned(player));
    if (write(ready, "r", 1) != 1) _exit(4);
    std::mt19937_64 random(seed);
    for (std::uint64_t step = 0;; ++step) {
        const auto pick = random() % 10;
        if (pick == 0) {
            // A purchase delivered once, with its VIP share.
            const char* package = PACKAGES[random() % 3];
            writeLedger(ledger, owned(player) + PurchaseFulfillment::creditsFor(package, player));
            const std::string transaction = "kill-" + std::to_string(seed) + "-" + std::to_string(step);
            PurchaseFulfillment::grant(transaction, package, player, engine.wallClock().utcNow());
            continue;
        }
        if (pick == 1) {
            writeLedger(ledger, owned(player) + WatchVideoContent::VIDEO_REWARD_CREDITS);
            WatchVideoContent::reward(true);
            continue;
        }
        // A round; one in three starts a point short of the next level.
        if (pick < 5) {
            player.setExperience(halvorn::storage::GameSession::current().economy().xpNeeded - 1);
            halvorn::storage::Account(player).save();
        }
        table.betFlyoutSelected(static_cast<int>(random() % 4));
        table.betClicked(static_cast<int>(random() % 5));
        engine.runFrames(12);
        if (table.bets().totalBet <= 0) continue;
        const Decimal before = owned(player);
        const Stakes stakes = table.bets().playerBetAmount;
        const Decimal total = table.bets().totalBet;
        const int settled = table.roundsSettled();
        const bool levelsUp = player.experience() + table.experienceFromSpent(static_cast<float>(total.toDouble())) >=
                              halvorn::storage::GameSession::current().economy().xpNeeded;
        const Decimal reward = levelsUp ? Decimal(LevelTable::creditBonusForLevel(player.level + 1)) : Decimal(0);
        table.dealButtonPressed();
        if (!table.isRoundInProgress()) {
            engine.runFrames(12);
            table.clearBetClicked();
            continue;
        }
        while (table.handResults()[0] == HandResult::UNEVAL) engine.frame();
        writeLedger(ledger,
                    before - total + Settlement::settle(table.lastOutcome(), stakes, total).totalWinnings() + reward);
        while (table.roundsSettled() == settled || table.bets().isBettingDisabled || table.isGameLocked())
            engine.frame();
        if (player.credits() < 1'000) {
            const Decimal topUp = std::uniform_int_distribution<int>(1'000, 50'000)(random);
            writeLedger(ledger, topUp + owned(player) - player.credits());
            player.SetCredits(topUp);
            halvorn::storage::Account(player).save();
        }
    }
}

TEST(MixedPlayKillTest, EveryRestartFindsWhatTheLastCommittedChangeLeft) {
    prefs_test::TempDir dir;
    const auto ledgerFile = dir.path() / "ledger.txt";
    constexpr int KILLS = 40;
    std::mt19937 random(std::random_device{}());
    int betweenLineAndSave = 0;
    int levelUpsPaidAtStart = 0;

    for (int kill = 0; kill < KILLS; ++kill) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const int ledger = open(ledgerFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        ASSERT_GE(ledger, 0);
        const std::uint64_t seed = random();
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            playForever(dir.path(), ledger, ready[1], seed);
        }
        close(ready[1]);
        char byte = 0;
        ASSERT_EQ(read(ready[0], &byte, 1), 1) << "the player failed before its first change";
        usleep(static_cast<useconds_t>(std::uniform_int_distribution<int>(0, 200'000)(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        close(ready[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the player stopped by itself, status " << status;

        // The restart, as the next process makes it: a round in flight refunded
        // and what a level-up owes paid.
        const std::string previousPath = engine::DataPaths::persistentDataPathOverride();
        engine::DataPaths::setPersistentDataPath(dir.path().string());
        engine::Prefs::open(dir.path() / engine::Preferences::FILE_NAME);
        Decimal found;
        {
            base::LogCapture log;
            engine::Engine engine;
            halvorn::storage::Player player;
            player.Initialize();
            const bool owed = !owned(player).isZero() && owned(player) != player.credits();
            RoundInFlight::refundOnce(player);
            if (owed) ++levelUpsPaidAtStart;
            found = owned(player);
            EXPECT_EQ(found, player.credits()) << "kill " << kill << ": still owed after the start";
        }
        engine::Prefs::close();
        engine::DataPaths::setPersistentDataPath(previousPath);

        const std::vector<Decimal> values = readLedger(ledgerFile);
        ASSERT_FALSE(values.empty());
        const bool matchesLast = found == values.back();
        const bool matchesPrevious = values.size() > 1 && found == values[values.size() - 2];
        ASSERT_TRUE(matchesLast || matchesPrevious)
            << "kill " << kill << ": found " << found.toString() << ", ledger ends " << values.back().toString();
        if (!matchesLast) ++betweenLineAndSave;
        writeLedger(ledger, found);
        close(ledger);
    }
    RecordProperty("killsBetweenLineAndSave", betweenLineAndSave);
    RecordProperty("levelUpsPaidAtStart", levelUpsPaidAtStart);
}

}  // namespace
