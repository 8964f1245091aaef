// A process playing rounds is killed at random instants, many times over; each
// restart must find the credits of the last state it committed, plus the
// refund of a round whose stakes were charged and whose returns were not yet
// credited: not one credit lost or created.
//
// The player writes a ledger line with the credits a restart will find just
// before each change of them becomes durable (a round's returns once its
// outcome is known, a top-up). A restart must therefore find the last line's
// value, or the one before when the kill came between the line and its save.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <random>
#include <vector>

#include "engine/core/DataPaths.h"
#include "tests/engine/core/PrefsTestSupport.h"
#include "tests/table/KillLedger.h"
#include "tests/table/TableFixture.h"

using base::Decimal;
using kill_test::readLedger;
using kill_test::writeLedger;

namespace {

// Plays random rounds until killed. Never returns; no test code runs here.
[[noreturn]] void playForever(const std::filesystem::path& dir, int ledger, int ready, std::uint64_t seed) {
    kill_test::ChildTable child(dir, seed);
    engine::Engine& engine = child.engine;
    halvorn::storage::Player& player = child.player;
    Baccarat& table = child.table();
    // What this start found, after any refund.
    writeLedger(ledger, player.credits());
    if (write(ready, "r", 1) != 1) _exit(4);
    std::mt19937_64 random(seed);
    for (;;) {
        if (player.credits() < 1'000) {
            // Too few credits to stake: topped up, as after a round.
            const Decimal topUp = std::uniform_int_distribution<int>(1'000, 50'000)(random);
            writeLedger(ledger, topUp);
            player.SetCredits(topUp);
            player.SaveState();
        }
        const int chips = std::uniform_int_distribution<int>(1, 4)(random);
        for (int i = 0; i < chips; ++i) {
            table.betFlyoutSelected(std::uniform_int_distribution<int>(0, 3)(random));
            table.betClicked(std::uniform_int_distribution<int>(0, 4)(random));
        }
        if (random() % 4 == 0) table.sideBetFlyoutSelected(std::uniform_int_distribution<int>(0, 6)(random));
        engine.runFrames(12);
        if (table.bets().totalBet <= 0) continue;
        // No level-up here: the rewards it owes are paid at the restart (the
        // level-up kill test follows those).
        player.setExperience(0);
        const Decimal before = player.credits();
        const Stakes stakes = table.bets().playerBetAmount;
        const Decimal total = table.bets().totalBet;
        const int settled = table.roundsSettled();
        table.dealButtonPressed();
        if (!table.isRoundInProgress()) {
            engine.runFrames(12);
            table.clearBetClicked();
            continue;
        }
        // The stakes are charged: the test may be waiting to kill inside a round.
        if (write(ready, "d", 1) != 1) _exit(4);
        while (table.handResults()[0] == HandResult::UNEVAL) engine.frame();
        writeLedger(ledger, before - total + Settlement::settle(table.lastOutcome(), stakes, total).totalWinnings());
        while (table.roundsSettled() == settled || table.bets().isBettingDisabled || table.isGameLocked())
            engine.frame();
    }
}

TEST(BaccaratKillTest, ARestartFindsTheLastCommittedCreditsPlusTheRefund) {
    prefs_test::TempDir dir;
    const auto ledgerFile = dir.path() / "ledger.txt";
    constexpr int KILLS = 40;
    std::mt19937 random(std::random_device{}());
    int refunds = 0;
    int betweenLineAndSave = 0;

    for (int kill = 0; kill < KILLS; ++kill) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const int ledger = open(ledgerFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        ASSERT_GE(ledger, 0);
        const std::uint64_t seed = random();
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            playForever(dir.path(), ledger, ready[1], seed);
        }
        close(ready[1]);
        // Most kills land among the rounds; some during the start; and every fifth just
        // after a round's stakes are charged, so that some kills land inside a round
        // however slowly a loaded machine plays.
        if (kill % 5 != 0) {
            char byte = 0;
            ASSERT_EQ(read(ready[0], &byte, 1), 1) << "the player failed before its first round";
        }
        if (kill % 5 == 1) {
            // A start that found too few credits to stake deals nothing until it tops up;
            // the kill then comes after a few seconds' wait, among its tries.
            pollfd dealt{ready[0], POLLIN, 0};
            char byte = 0;
            if (poll(&dealt, 1, 5'000) == 1) {
                ASSERT_EQ(read(ready[0], &byte, 1), 1);
            }
            usleep(static_cast<useconds_t>(std::uniform_int_distribution<int>(0, 20'000)(random)));
        } else {
            usleep(static_cast<useconds_t>(std::uniform_int_distribution<int>(0, 150'000)(random)));
        }
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        close(ready[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the player stopped by itself, status " << status;

        // The restart, as the next process would make it.
        const std::string previousPath = engine::DataPaths::persistentDataPathOverride();
        engine::DataPaths::setPersistentDataPath(dir.path().string());
        engine::Prefs::open(dir.path() / engine::Preferences::FILE_NAME);
        Decimal found;
        {
            base::LogCapture log;
            engine::Engine engine;
            halvorn::storage::Player player;
            player.Initialize();
            if (RoundInFlight::refundOnce(player) > 0) ++refunds;
            found = player.credits();
        }
        engine::Prefs::close();
        engine::DataPaths::setPersistentDataPath(previousPath);

        const std::vector<Decimal> ledgerValues = readLedger(ledgerFile);
        if (ledgerValues.empty()) {
            EXPECT_EQ(found, Economy::initialCredits) << "kill " << kill;
        } else {
            const Decimal& last = ledgerValues.back();
            const bool matchesLast = found == last;
            const bool matchesPrevious = ledgerValues.size() > 1 && found == ledgerValues[ledgerValues.size() - 2];
            ASSERT_TRUE(matchesLast || matchesPrevious)
                << "kill " << kill << ": found " << found.toString() << ", ledger ends " << last.toString();
            if (!matchesLast) ++betweenLineAndSave;
        }
        // The restart's credits are now the committed state.
        writeLedger(ledger, found);
        close(ledger);
    }
    RecordProperty("refunds", refunds);
    RecordProperty("killsBetweenLineAndSave", betweenLineAndSave);
    EXPECT_GT(refunds, 0) << "no kill landed inside a round";
}

}  // namespace
