/*
 * Checks the account through which credits and experience change, working on a Player record held
 * in a preferences file. Tests that care about the file make their change first and then load the
 * record again with restart(), so the later assertions speak of what was written and not of what
 * was still in memory. Tables of cases probe the ceiling, refused charges and rewards that stay
 * owed. The last test uses no player at all: it searches the game's sources for calls that go
 * round the account.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "base/Credits.h"
#include "base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Preferences.h"
#include "rules/Economy.h"
#include "storage/Account.h"
#include "storage/GameSession.h"
#include "storage/Player.h"

namespace {

using base::Decimal;
using engine::Prefs;
using halvorn::storage::Account;
using halvorn::storage::Player;

const Decimal CEILING = base::MAX_CREDITS;

class AccountTest : public ::testing::Test {
protected:

    // The record as the next start reads it back from the file.
    Player restart() {
        // The store has to be reopened before the player is built, because Initialize() reads from
        // it. A change that was set but not flushed is gone after this, which is how the tests
        // tell a saved value from a remembered one.
        prefs.reopen();
        Player player;
        player.Initialize();
        return player;
    }

    engine::Engine engine;
    engine::ScopedPrefs prefs;
};

// Every way credits arrive stops at the ceiling, reports what it kept out,
// and is on disk with what was written beside it.
TEST_F(AccountTest, CreditsStopAtTheCeilingAndWhatIsKeptOutIsReported) {
    using Change = std::function<Account::Credited(Account&, const Decimal&, const Account::Beside&)>;
    // The four calls are wrapped in one signature so that they share a table. settle() takes no
    // reason text, so its wrapper leaves that out.
    const std::vector<std::pair<const char*, Change>> ways = {
        {"credit", [](Account& a, const Decimal& d, const Account::Beside& b) { return a.credit(d, "test", b); }},
        {"grant", [](Account& a, const Decimal& d, const Account::Beside& b) { return a.grant(d, "test", b); }},
        {"refund", [](Account& a, const Decimal& d, const Account::Beside& b) { return a.refund(d, "test", b); }},
        {"settle", [](Account& a, const Decimal& d, const Account::Beside& b) { return a.settle(d, b); }},
    };
    // In each row added and notAdded sum to amount, and held plus added stays at or below the
    // ceiling.
    struct Case {
        const char* name;
        Decimal held;
        Decimal amount;
        Decimal added;
        Decimal notAdded;
    };
    // With 1,000 of room left, a credit of 3,000 adds 1,000 and reports 2,000. In the last row
    // held plus amount lies outside the decimal's range, so the expected values are formed by
    // subtraction from the ceiling; the account has to work out its result without overflowing as
    // well.
    const std::vector<Case> cases = {
        {"below the ceiling", 1'000, 3'000, 3'000, 0},
        {"to the ceiling exactly", CEILING - 3'000, 3'000, 3'000, 0},
        {"1,000 below the ceiling", CEILING - 1'000, 3'000, 1'000, 2'000},
        {"at the ceiling", CEILING, 3'000, 0, 3'000},
        {"zero", 1'000, 0, 0, 0},
        {"the largest decimal", 5, Decimal::max(), CEILING - 5, Decimal::max() - (CEILING - 5)},
    };
    for (const auto& [way, change] : ways)
        for (const Case& c : cases) {
            // A leftover beside_the_change from the round before would satisfy the last check
            // without any write, so each pair of way and case starts on an empty store.
            Prefs::deleteAll();
            {
                Player player;
                player.Initialize();
                // No save follows this line, so the balance read after the restart must have been
                // written by the change itself. That holds for the zero row too, where 1,000 held
                // and 0 added must read back as 1,000.
                player.SetCredits(c.held);
                Account account(player);
                base::LogCapture log;
                const Account::Credited result =
                    change(account, c.amount, [] { Prefs::setString("beside_the_change", "written"); });
                EXPECT_EQ(result.added, c.added) << way << ", " << c.name;
                EXPECT_EQ(result.notAdded, c.notAdded) << way << ", " << c.name;
                EXPECT_EQ(result.whole(), c.notAdded.isZero()) << way << ", " << c.name;
                EXPECT_TRUE(result.saved) << way << ", " << c.name;
                // The comparison works in both directions: a credit that fits must not log the
                // message, and one that is cut must.
                EXPECT_EQ(log.containsSubstring("were not added"), !c.notAdded.isZero()) << way << ", " << c.name;
                EXPECT_EQ(account.credits(), c.held + c.added) << way << ", " << c.name;
            }
            const Player loaded = restart();
            EXPECT_EQ(loaded.credits(), c.held + c.added) << way << ", " << c.name;
            EXPECT_EQ(Prefs::getString("beside_the_change"), "written") << way << ", " << c.name;
        }
}

TEST_F(AccountTest, AChargeTakesWhatIsHeldOrIsRefusedWhole) {
    struct Case {
        const char* name;
        Decimal held;
        Decimal amount;
        bool taken;
    };
    // A charge is refused when it exceeds what is held or is negative; taken as it stands, -500
    // from 300 would leave 800. Zero counts as taken, so the write that goes with it is stored as
    // well.
    const std::vector<Case> cases = {
        {"less than held", 1'000, 300, true},
        {"all that is held", 1'000, 1'000, true},
        {"zero", 1'000, 0, true},
        {"more than held", 300, 500, false},
        {"a negative amount", 300, -500, false},
        {"at the ceiling", CEILING, CEILING, true},
    };
    for (const Case& c : cases) {
        Prefs::deleteAll();
        {
            Player player;
            player.Initialize();
            player.SetCredits(c.held);
            Account account(player);
            // A refused charge need not write the record, so the starting balance is saved first.
            // The reload can then expect c.held and not the balance a new player starts with.
            account.save();
            EXPECT_EQ(account.charge(c.amount, "test", [] { Prefs::setString("beside_the_change", "written"); }),
                      c.taken)
                << c.name;
            EXPECT_EQ(account.credits(), c.taken ? c.held - c.amount : c.held) << c.name;
            EXPECT_FALSE(account.credits().isNegative()) << c.name;
        }
        const Player loaded = restart();
        EXPECT_EQ(loaded.credits(), c.taken ? c.held - c.amount : c.held) << c.name;
        // A refused charge writes nothing that was meant to go with it.
        EXPECT_EQ(Prefs::hasKey("beside_the_change"), c.taken) << c.name;
    }
}

TEST_F(AccountTest, ARoundIsInFlightFromItsStakeToItsSettlementAndIsRefundedOnce) {
    {
        Player player;
        player.Initialize();
        player.SetCredits(5'000);
        Account account(player);
        // The block ends without a settlement or a save, so the stake itself has to put both the
        // reduced balance and the round in flight on disk.
        ASSERT_TRUE(account.stake(1'200));
        EXPECT_EQ(Account::roundInFlight(), Decimal(1'200));
    }
    // Stopped before the round settled: the stakes come back once.
    {
        Player player = restart();
        EXPECT_EQ(player.credits(), 3'800);
        Account account(player);
        // The first refund takes 3,800 back to 5,000 and clears the round in flight, so the second
        // finds nothing to return and adds 0.
        EXPECT_EQ(account.refundRoundInFlight().added, 1'200);
        EXPECT_EQ(account.refundRoundInFlight().added, 0);
    }
    Player player = restart();
    EXPECT_EQ(player.credits(), 5'000);
    EXPECT_FALSE(Account::roundInFlight().has_value());
    Account account(player);
    ASSERT_TRUE(account.stake(1'000));
    // The stake of 1,000 left 4,000, and the returns of 2,000 bring it to 6,000. Settling also
    // ends the round, otherwise the next start would refund a stake that was already paid out.
    account.settle(2'000);
    EXPECT_FALSE(Account::roundInFlight().has_value());
    EXPECT_EQ(restart().credits(), 6'000);
}

// What a level-up owes is saved with the record and paid once, whole, or what
// the ceiling keeps out stays owed.
TEST_F(AccountTest, RewardsOwedAreKeptAcrossAStopAndPaidOnce) {
    // Reward plus gift equals paid plus stillOwed in each row. Near the ceiling 100 of the 400
    // fit, so 300 stay owed.
    struct Case {
        const char* name;
        Decimal held;
        Decimal reward;
        Decimal gift;
        Decimal paid;
        Decimal stillOwed;
    };
    const std::vector<Case> cases = {
        {"a level reward", 1'000, 400, 0, 400, 0},
        {"the level-5 reward and its gift", 1'000, 300, 2'500, 2'800, 0},
        {"near the ceiling", CEILING - 100, 400, 0, 100, 300},
        {"nothing owed", 1'000, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Prefs::deleteAll();
        {
            Player player;
            player.Initialize();
            player.SetCredits(c.held);
            Account account(player);
            account.oweLevelReward(c.reward);
            account.oweLevelGift(c.gift);
            account.save();
        }
        {
            Player player = restart();
            Account account(player);
            EXPECT_EQ(account.owedLevelReward(), c.reward) << c.name;
            EXPECT_EQ(account.owedLevelGift(), c.gift) << c.name;
            EXPECT_EQ(account.payAllOwed().added, c.paid) << c.name;
            // Paying again adds nothing, either because the debt is gone or, near the ceiling,
            // because the 300 still owed have no room.
            EXPECT_EQ(account.payAllOwed().added, 0) << c.name;
        }
        Player player = restart();
        EXPECT_EQ(player.credits(), c.held + c.paid) << c.name;
        Account account(player);
        EXPECT_EQ(account.owedLevelReward() + account.owedLevelGift(), c.stillOwed) << c.name;
    }
}

// The window pays at most what it shows; the rest stays owed.
TEST_F(AccountTest, TheLevelRewardIsPaidUpToWhatTheWindowShows) {
    Player player;
    player.Initialize();
    player.SetCredits(0);
    Account account(player);
    account.oweLevelReward(400);
    // Debts add up, so 900 are owed here. Paying up to 400 leaves 500, the next limit of 900 pays
    // just those 500, and a third payment finds nothing.
    account.oweLevelReward(500);
    EXPECT_EQ(account.payOwedLevelReward(Decimal(400)).added, 400);
    EXPECT_EQ(account.owedLevelReward(), 500);
    EXPECT_EQ(account.payOwedLevelReward(Decimal(900)).added, 500);
    EXPECT_EQ(account.payOwedLevelReward(Decimal(900)).added, 0);
    EXPECT_EQ(player.credits(), 900);
}

// Experience earned by a round is written by the flush that credits the
// round's returns, with the level it raised and the reward that level owes.
TEST_F(AccountTest, ExperienceIsWrittenWithTheReturnsItGoesWith) {
    Player player;
    player.Initialize();
    player.setExperience(700);
    ASSERT_TRUE(Account(player).save());
    auto& economy = halvorn::storage::GameSession::current().economy();
    // Copied before the award, because economy is a reference and xpNeeded changes once the level
    // rises.
    const std::int32_t needed = economy.xpNeeded;
    // A new Account is made for each call, so what has to last between the calls must be kept
    // outside the account object.
    ASSERT_TRUE(Account(player).stake(100));
    EXPECT_TRUE(Account(player).gainExperience(2000));
    EXPECT_EQ(player.level, 2);
    // What is left over is 2,700 less the first level's need, held to one below the next level's
    // need. One large award therefore raises a single level and does not leave the next one
    // already complete.
    EXPECT_EQ(player.experience(), std::min<std::int64_t>(2700 - needed, economy.xpNeeded - 1));
    const Decimal reward = economy.levelCreditBonus;
    EXPECT_EQ(Account(player).owedLevelReward(), reward);
    {
        const Player before = restart();
        EXPECT_EQ(before.level, 1) << "nothing of the award is on disk before the round's returns";
        EXPECT_EQ(before.experience(), 700);
    }
    Account(player).settle(300);
    Player after = restart();
    EXPECT_EQ(after.level, 2);
    EXPECT_EQ(after.experience(), player.experience());
    EXPECT_EQ(Account(after).owedLevelReward(), reward);
}

// The account is the one way the game changes credits and experience: no
// game source but the account calls the record's arithmetic.
TEST(AccountSources, NoGameCodeChangesCreditsBesideTheAccount) {
    const std::filesystem::path root = std::filesystem::path(BACCARAT_TEST_SOURCE_DIR).parent_path();
    // Matches a call made through a dot or an arrow, with spaces or line breaks allowed between
    // the parts. A bare declaration or an unqualified call does not match.
    const std::regex call(R"((\.|->)\s*(AddCredits|SetCredits|setExperience)\s*\()");
    std::vector<std::string> found;
    // The iterator throws for a folder that does not exist, so a renamed folder fails the test
    // until this list is brought up to date.
    for (const char* folder : {"app", "table", "progression", "store", "social", "ads", "ui", "art", "scenes", "storage"})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
            if (!entry.is_regular_file()) continue;
            const std::string name = entry.path().filename().string();
            // Exempt by file name alone, in whichever folder the file lies: the account makes
            // these calls and the record defines them.
            if (name == "Account.cpp" || name == "Player.h" || name == "Player.cpp") continue;
            std::ifstream in(entry.path());
            // Reads the whole file at once so that a call split over two lines is still found. The
            // extra parentheses keep this from being parsed as a function declaration.
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (std::regex_search(text, call)) found.push_back(entry.path().lexically_relative(root).string());
        }
    EXPECT_TRUE(found.empty()) << "credits or experience changed outside the account in " << ::testing::PrintToString(found);
}

}  // namespace
