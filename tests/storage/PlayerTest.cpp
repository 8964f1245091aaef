/*
 * Follows the player record through creation on a first start, saving to the preferences and
 * loading on the next start. The tests then disturb what lies between saving and loading: the file
 * is locked, loses a page, holds values past the limits or text that cannot be read. The common
 * pattern is to initialize a player, change and save it, alter the stored data, and call restart()
 * to see what the next start makes of it. Several tests also read the preferences directly,
 * because loading is expected to write repaired values back.
 */
#include "storage/Player.h"

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "base/Credits.h"
#include "base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Preferences.h"
#include "engine/core/PrefsTestSupport.h"
#include "rules/Economy.h"
#include "storage/GameSession.h"

namespace halvorn::storage {
namespace {

using base::DateTime;
using base::DateTimeKind;
using base::Decimal;
using engine::Prefs;

// Every key the player record and its properties write.
constexpr const char* SAVED_KEYS[] = {
    "player_id", "player_uuid", "player_support", "player_credits", "player_experience", "player_created_at",
    "player_bucket", "player_last_daily_credits", "player_client_created", "player_level", "player_no_ads",
    "player_lifetime_plays", "player_bonuses_collected", "player_last_coupon", "player_fresh_coupon",
    "player_last_fresh_coupon", "player_last_used_coupon", "player_last_purchase", "player_max_item_purchased",
    "player_purchase_log", "player_total_purchased", "player_num_purchase", "player_total_revenue",
    "player_last_purchase_price", "player_stats", "player_levelGift", "player_level_reward_owed", "player_level_gift_owed",
    // properties
    "player_coins", "player_keys", "player_powerups", "player_scrapbooks", "player_profile_name",
    "player_profile_avatar_id", "player_lifetime_tournaments", "last_more_games",
};

// The fixture holds no engine. Tests that look at the clock or the session's level table make
// their own, and the others show that a record can be created and loaded without one.
class PlayerTest : public ::testing::Test {
protected:
    // A fresh record as the next start of the game would load it.
    Player restart() {
        // Reopening first makes Initialize() read what was written to the file and not what an
        // earlier player left in memory.
        prefs.reopen();
        Player player;
        player.Initialize();
        return player;
    }

    engine::ScopedPrefs prefs;
};

TEST_F(PlayerTest, AFirstStartCreatesAndSavesANewPlayer) {
    engine::Engine engine;
    const DateTime now(2026, 7, 1, 12, 0, 0, DateTimeKind::Utc);
    // The clock has to be set before Initialize(), which takes the creation time from it; the
    // dates below are measured from that moment.
    engine.wallClock().set(now);
    Player player;
    player.Initialize();
    EXPECT_EQ(player.credits(), Decimal(2200));
    EXPECT_EQ(player.experience(), Decimal(0));
    EXPECT_EQ(player.level, 1);
    // Loading the record also moves the session's level table to the player's level, so the 750
    // needed for level 1 is ready at once.
    EXPECT_EQ(halvorn::storage::GameSession::current().economy().currentLevel, 1);
    EXPECT_EQ(halvorn::storage::GameSession::current().economy().xpNeeded, 750);
    EXPECT_EQ(player.id, " ");
    EXPECT_EQ(player.uuid, "dummyId");
    EXPECT_EQ(player.support, "00-00-00");
    EXPECT_EQ(player.max_item_purchased, " ");
    EXPECT_TRUE(player.playerBucket == "A" || player.playerBucket == "B");
    EXPECT_EQ(player.last_daily_credits, DateTime::minValue());
    EXPECT_EQ(player.created_at, now);
    // A new player's coupon and purchase dates lie in the past: 259,200 seconds are 3 days,
    // 1,209,600 are 14 days and 172,800 are 2 days.
    EXPECT_EQ(player.created_at - player.last_coupon, base::TimeSpan::fromSeconds(259200));
    EXPECT_EQ(player.created_at - player.last_fresh_player_coupon, base::TimeSpan::fromSeconds(1209600));
    EXPECT_EQ(player.created_at - player.last_purchase, base::TimeSpan::fromSeconds(172800));
    EXPECT_EQ(player.clientCreated, 1);
    EXPECT_EQ(player.GetMinimumBet(), Decimal(100));

    const PlayerProperties& properties = *player.Properties();
    EXPECT_EQ(properties.coins, 0);
    EXPECT_EQ(properties.keys, 10);
    EXPECT_EQ(properties.profile_name(), "Player");
    EXPECT_EQ(properties.profile_avatar_id, 0);
    EXPECT_EQ(properties.last_more_games_bonus, DateTime(1970, 1, 1, DateTimeKind::Utc));

    // A first start writes each key, even where the value is still the default, so that a later
    // start finds a complete record.
    for (const char* key : SAVED_KEYS) {
        EXPECT_TRUE(Prefs::hasKey(key)) << key;
    }
    // Without the reopening this would pass on a value held in memory. The marker must be in the
    // file, or the next start would take the player for a new one.
    prefs.reopen();
    EXPECT_EQ(Prefs::getInt("player_client_created"), 1);
}

TEST_F(PlayerTest, ASecondStartReadsBackExactlyWhatTheFirstWrote) {
    engine::Engine engine;  // the run whose level table the record loads
    Player first;
    first.Initialize();
    first.SetCredits(Decimal(123456789, 4));  // 12345.6789
    first.setExperience(Decimal(1255, 2));    // 12.55
    first.level = 7;
    first.id = "abc";
    first.support = "12-34-56";
    first.lifetimePlays = 9;
    first.bonuses_collected = 4;
    first.levelGift = 2;
    // The added ticks would expose a date format that keeps whole seconds and drops the rest.
    first.last_daily_credits = DateTime(2026, 3, 4, 5, 6, 7, DateTimeKind::Utc).addTicks(1234567);
    first.last_purchase = DateTime(2025, 12, 31, 23, 59, 59, DateTimeKind::Utc);
    // The table maps a price to how many times it was paid. The prices are floats and serve as
    // keys, so the stored text must read back as exactly the same float for the tables to compare
    // equal.
    first.purchase_log = {{4.99f, 2}, {19.99f, 1}, {0.5f, 7}};
    first.total_purchased = 30.47f;
    first.num_purchase = 3;
    first.totalRevenue = 3047;
    first.lastPurchasePrice = 19.99f;
    first.max_item_purchased = "pack_19_99";
    // The first value has 28 decimal places, which would be lost on a way through double. The
    // quotes in the third key have to be escaped in the stored JSON, and 12.50 has to keep its
    // trailing zero.
    first.playerStats = {{"hourly_leaderboard_amount", *Decimal::parse("0.1000000000000000000000000001")},
                         {"daily_leaderboard_index", Decimal(20811)},
                         {"weekly \"quoted\" stat", *Decimal::parse("12.50")}};
    PlayerProperties& properties = *first.Properties();
    properties.powerups = {{"a", 2}, {"b", 3}};
    properties.profile_avatar_id = 3;
    properties.setLifetimeTournaments(2);
    properties.last_more_games_bonus = DateTime(2026, 1, 2, DateTimeKind::Utc);
    properties.set_profile_name("Ann");
    first.SaveState();

    // The engine goes on running, so the level table is marked as not loaded, as it would be in a
    // new run. The level 7 and the 2,600 it needs then come from the second player's start.
    halvorn::storage::GameSession::current().economy().initialized = false;
    const Player second = restart();
    EXPECT_EQ(second.credits(), first.credits());
    EXPECT_EQ(second.credits().toString(), "12345.6789");
    EXPECT_EQ(second.experience().toString(), "12.55");
    EXPECT_EQ(second.level, 7);
    EXPECT_EQ(halvorn::storage::GameSession::current().economy().currentLevel, 7);
    EXPECT_EQ(halvorn::storage::GameSession::current().economy().xpNeeded, 2600);
    EXPECT_EQ(second.id, "abc");
    EXPECT_EQ(second.uuid, "dummyId");
    EXPECT_EQ(second.support, "12-34-56");
    EXPECT_EQ(second.playerBucket, first.playerBucket);
    EXPECT_EQ(second.lifetimePlays, 9);
    EXPECT_EQ(second.bonuses_collected, 4);
    EXPECT_EQ(second.levelGift, 2);
    EXPECT_EQ(second.created_at, first.created_at);
    EXPECT_EQ(second.last_daily_credits, first.last_daily_credits);
    EXPECT_EQ(second.last_purchase, first.last_purchase);
    EXPECT_EQ(second.purchase_log, first.purchase_log);
    // Compared without a tolerance on purpose: saving and loading a float must not change its last
    // bit.
    EXPECT_EQ(second.total_purchased, 30.47f);
    EXPECT_EQ(second.num_purchase, 3);
    EXPECT_EQ(second.totalRevenue, 3047);
    EXPECT_EQ(second.lastPurchasePrice, 19.99f);
    EXPECT_EQ(second.max_item_purchased, "pack_19_99");
    ASSERT_EQ(second.playerStats.size(), 3u);
    EXPECT_EQ(second.playerStats.at("hourly_leaderboard_amount").toString(), "0.1000000000000000000000000001");
    EXPECT_EQ(second.playerStats.at("daily_leaderboard_index"), Decimal(20811));
    EXPECT_EQ(second.playerStats.at("weekly \"quoted\" stat").toString(), "12.50");

    const PlayerProperties& loaded = *second.Properties();
    // Coins and keys were not touched before the save, so they come back as the values a new
    // player gets.
    EXPECT_EQ(loaded.coins, 0);
    EXPECT_EQ(loaded.keys, 10);
    EXPECT_EQ(loaded.powerups, properties.powerups);
    EXPECT_EQ(loaded.GetPowerupTotalQuantity(), 5);
    EXPECT_EQ(loaded.profile_name(), "Ann");
    EXPECT_EQ(loaded.profile_avatar_id, 3);
    EXPECT_EQ(loaded.LifetimeTournaments(), 2);
    EXPECT_EQ(loaded.last_more_games_bonus, DateTime(2026, 1, 2, DateTimeKind::Utc));
}

TEST_F(PlayerTest, TheMinimumDateAndZeroCreditsSurviveARestart) {
    Player first;
    first.Initialize();
    // Zero is a valid balance. A start that took it for a missing value would hand out the 2,200
    // of a new player again.
    first.SetCredits(0);
    first.SaveState();
    const Player second = restart();
    EXPECT_EQ(second.last_daily_credits, DateTime::minValue());
    EXPECT_EQ(second.credits(), Decimal(0));
}

TEST_F(PlayerTest, CreditsAndExperienceNeverGoBelowZero) {
    Player player;
    player.Initialize();
    player.SetCredits(300);
    // Taking 500 from 300 ends at 0 and not at -200. The limit applies to the stored balance
    // itself and is not just for display, so the 2.5 added next gives 2.5 with no debt worked off
    // first.
    player.AddCredits(-500);
    EXPECT_EQ(player.credits(), Decimal(0));
    EXPECT_FALSE(player.credits().isNegative());
    player.AddCredits(Decimal(25, 1));
    EXPECT_EQ(player.credits(), Decimal(25, 1));
    player.SetCredits(-1);
    EXPECT_EQ(player.credits(), Decimal(0));
    player.setExperience(-3);
    EXPECT_EQ(player.experience(), Decimal(0));
}

TEST_F(PlayerTest, TheBucketIsDrawnOnceAndOnlyWhenMissing) {
    {
        Player player;
        player.Initialize();
    }
    // Both letters are stored in turn, since a start that drew again could match a single one by
    // chance.
    Prefs::setString("player_bucket", "B");
    EXPECT_EQ(restart().playerBucket, "B");
    Prefs::setString("player_bucket", "A");
    EXPECT_EQ(restart().playerBucket, "A");
    Prefs::deleteKey("player_bucket");
    const std::string drawn = restart().playerBucket;
    EXPECT_TRUE(drawn == "A" || drawn == "B");
    // The new draw has to be stored as well, otherwise the player could change buckets from one
    // start to the next.
    EXPECT_EQ(Prefs::getString("player_bucket"), drawn);
}

TEST_F(PlayerTest, OlderIntegerCreditsAreReadWhenNoTextIsStored) {
    {
        Player player;
        player.Initialize();
    }
    Prefs::deleteKey("player_credits");
    // The key now holds an integer, so a read as text finds nothing and the loader has to turn to
    // the integer form. This is an expected older form and stays out of the log, unlike the float
    // in the damage cases below.
    Prefs::setInt("player_credits", 5000);
    base::LogCapture log;
    EXPECT_EQ(restart().credits(), Decimal(5000));
    EXPECT_FALSE(log.containsSubstring("player_credits"));
    EXPECT_EQ(Prefs::getString("player_credits"), "5000");  // written back in the current form
}

TEST_F(PlayerTest, ARecordOutOfReachAtStartIsNeitherReplacedNorSavedAndLoadsOnceReached) {
    {
        Player first;
        first.Initialize();
        first.SetCredits(Decimal(1000000));
        first.level = 7;
        first.SaveState();
    }
    // The next start finds the file locked by another program.
    Prefs::exchange(nullptr).reset();
    // The order matters: the store is closed, then the lock is taken, and a new store is opened on
    // the file while it is locked. A store opened earlier would already have read the record.
    prefs_test::ExclusiveLock lock(prefs.file());
    base::LogCapture log;
    Prefs::exchange(std::make_unique<engine::Preferences>(prefs.file()));
    Player player;
    // A file that cannot be read is not a first start. Creating a new player here would later put
    // 2,200 credits in the place of the 1,000,000 on disk.
    EXPECT_FALSE(player.Initialize());
    EXPECT_FALSE(player.reachable());
    EXPECT_TRUE(log.containsSubstring("Player :: the preferences file cannot be read"));
    // The game may go on changing the player in memory, but SaveState() has to refuse while the
    // record was not loaded, and say so in the log.
    player.SetCredits(Decimal(2200));
    player.SaveState();
    EXPECT_TRUE(log.containsSubstring("Player :: not saved"));
    // Nothing waits in memory to be written over the record once the file is reached.
    EXPECT_FALSE(Prefs::store().hasUnsavedChanges());

    lock.release();
    // The same player object is initialized again. Loading replaces the 2,200 set in the meantime
    // with the record's own values, and the check after the reopening shows that the file kept
    // them.
    EXPECT_TRUE(player.Initialize());
    EXPECT_TRUE(player.reachable());
    EXPECT_EQ(player.credits(), Decimal(1000000));
    EXPECT_EQ(player.level, 7);
    prefs.reopen();
    EXPECT_EQ(Prefs::getString("player_credits"), "1000000");
}

// A record salvaged from a damaged file that lost one page: what agrees with
// the credits goes when the credits were lost, and a record whose creation
// marker was lost is still the player's record.
TEST_F(PlayerTest, ARecordSalvagedFromADamagedFileKeepsWhatAgreesWithItsCredits) {
    // Each case runs the same record through the loss of one page and differs only in which key
    // lay on it.
    struct Case {
        std::string name;
        std::string lostKey;  // the key whose page is zeroed
    };
    const std::vector<Case> cases = {{"the credits' page lost", "player_credits"},
                                     {"the marker's page lost", "player_client_created"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::deleteAll();
        {
            Player first;
            first.Initialize();
            first.SetCredits(Decimal(1000000));
            first.level = 7;
            first.num_purchase = 1;
            first.SaveState();
        }
        // These two keys stand beside the record but belong with its credits: one lists
        // transactions already dealt with, the other holds the stake of an unfinished round.
        Prefs::setString("store_consumed_transactions", "[\"local-1\"]");
        Prefs::setString("table_round_in_flight", "500");
        // Other keys around the two, so that each lies on a page of its own.
        for (const char* prefix : {"player_cra_", "player_crf_", "player_cm_"})
            for (int i = 0; i < 100; ++i) Prefs::setString(prefix + std::to_string(i), std::string(120, 'x'));
        // The data must be on disk and the store closed before the file's bytes are changed by
        // hand; an open store could still hold the old content.
        ASSERT_TRUE(Prefs::save());
        Prefs::exchange(nullptr).reset();

        std::string bytes = prefs_test::readBytes(prefs.file());
        // Takes the page size from two bytes of the file, high byte first: 0x10 and 0x00 make
        // 4,096. The casts are needed because a plain char may be signed, and a byte of 0x80 or
        // more would then turn into a negative number.
        const std::size_t size = static_cast<unsigned char>(bytes[16]) << 8 | static_cast<unsigned char>(bytes[17]);
        bool zeroed = false;
        // Begins at page 1, so the first page, which holds the size just read, stays whole. The
        // search ends at the first page that contains the key.
        for (std::size_t page = 1; page * size < bytes.size() && !zeroed; ++page)
            if (bytes[page * size] == '\x0a' && bytes.substr(page * size, size).find(c.lostKey) != std::string::npos) {
                std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(page * size), size, '\0');
                zeroed = true;
            }
        // If no page matched, nothing was damaged and the checks that follow would prove nothing.
        ASSERT_TRUE(zeroed);
        prefs_test::writeBytes(prefs.file(), bytes);
        base::LogCapture log;
        Prefs::exchange(std::make_unique<engine::Preferences>(prefs.file()));
        ASSERT_FALSE(Prefs::hasKey(c.lostKey));
        // The store has to know that the key may have been lost and was not simply never written.
        // That is what lets Initialize() tell a damaged record from a first start.
        ASSERT_TRUE(Prefs::mayHaveLost(c.lostKey));

        Player player;
        ASSERT_TRUE(player.Initialize());
        EXPECT_EQ(player.level, 7) << "the player's record, not a new one";
        // In the second case the marker was lost with its page, so the start has to restore it;
        // after the reopening below it must be in the file too.
        EXPECT_EQ(player.clientCreated, 1);
        if (c.lostKey == "player_credits") {
            // Lost credits read as 0 and not as a new player's 2,200. The stake, the transaction
            // list and the purchase count are dropped along with them, as they describe a balance
            // that is gone.
            EXPECT_EQ(player.credits(), Decimal(0));
            EXPECT_FALSE(Prefs::hasKey("table_round_in_flight")) << "no refund onto credits that are not there";
            EXPECT_FALSE(Prefs::hasKey("store_consumed_transactions"));
            EXPECT_EQ(player.NumPurchase(), 0);
        } else {
            // With the credits intact there is nothing to disagree with, so the round, its stake
            // of 500 and the purchase count stay.
            EXPECT_EQ(player.credits(), Decimal(1000000));
            EXPECT_EQ(Prefs::getString("table_round_in_flight"), "500");
            EXPECT_EQ(player.NumPurchase(), 1);
        }
        prefs.reopen();
        EXPECT_EQ(Prefs::getInt("player_client_created"), 1);
        EXPECT_EQ(Prefs::hasKey("table_round_in_flight"), c.lostKey != "player_credits");
    }
}

TEST_F(PlayerTest, CreditsAndExperienceStopAtTheirCeilingsHoweverTheyArrive) {
    const Decimal past = *Decimal::parse("9999999999999999999999990000");  // where one more win left the decimal's range
    // A case either acts on the player before the save or plants a text afterwards. The defaults
    // fit the common outcome, which is credits at the ceiling and no experience.
    struct Case {
        const char* name;
        std::function<void(Player&)> act;  // on a record of 100 credits, saved afterwards
        const char* storedKey = nullptr;   // or a text no save could have written, stored under this key
        std::string storedText = {};
        Decimal credits = base::MAX_CREDITS;
        Decimal experience = 0;
    };
    // Limits are tested on both routes, through the player's methods and through loading.
    // 9223372036854775808 is one more than a signed 64-bit integer can hold, and it must come back
    // as the experience ceiling. Taking the largest decimal from 100 ends at 0.
    const std::vector<Case> cases = {
        {"stored credits past the ceiling", nullptr, "player_credits", past.toString()},
        {"stored experience at 2^63", nullptr, "player_experience", "9223372036854775808", 100, base::MAX_EXPERIENCE},
        {"a win past the ceiling", [&](Player& p) { p.AddCredits(past); }},
        {"the largest decimal added", [](Player& p) { p.AddCredits(Decimal::max()); }},
        {"one credit at the ceiling",
         [](Player& p) {
             p.SetCredits(base::MAX_CREDITS);
             p.AddCredits(1);
         }},
        {"the largest decimal taken", [](Player& p) { p.AddCredits(-Decimal::max()); }, nullptr, "", 0},
        {"credits set past the ceiling", [](Player& p) { p.SetCredits(Decimal::max()); }},
        {"experience set past the ceiling", [](Player& p) { p.setExperience(Decimal::max()); }, nullptr, "", 100,
         base::MAX_EXPERIENCE},
    };
    for (const Case& c : cases) {
        Prefs::deleteAll();
        {
            Player player;
            player.Initialize();
            player.SetCredits(100);
            if (c.act) c.act(player);
            player.SaveState();
        }
        // Planted after SaveState(), which would otherwise write the player's own value over it.
        if (c.storedKey) Prefs::setString(c.storedKey, c.storedText);
        const Player loaded = restart();
        EXPECT_EQ(loaded.credits(), c.credits) << c.name;
        EXPECT_EQ(loaded.experience(), c.experience) << c.name;
        // Loading also writes the limited value back: text stored past the ceiling is replaced by
        // the ceiling's own text and does not stay in the file.
        EXPECT_EQ(Prefs::getString("player_credits"), c.credits.toString()) << c.name;
    }
}

// A first start, then one stored value damaged, then a restart: the start goes
// on, the damaged field falls back (with a log line) and the rest of the record
// is intact.
struct DamageCase {
    const char* name;
    // Runs between the save and the restart, so it changes a complete and valid record in one
    // place.
    std::function<void()> damage;
    // Receives the player loaded after the damage and looks at the damaged field, in several cases
    // also at its neighbours.
    std::function<void(const Player&)> check;
    const char* logged;
};

void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

// Takes the parameter through WithParamInterface because PlayerTest is already a test class;
// TestWithParam would bring in a second Test base.
class DamagedRecord : public PlayerTest, public ::testing::WithParamInterface<DamageCase> {
protected:
    engine::Engine engine;  // the run whose level table the record loads
};

TEST_P(DamagedRecord, FallsBackForTheDamagedFieldAndKeepsTheRest) {
    const DamageCase& c = GetParam();
    {
        Player player;
        player.Initialize();
        // These values differ from those of a new player, who has 2,200 credits, level 1 and
        // support 00-00-00. A start that gave up and created a new record would therefore be
        // noticed.
        player.SetCredits(Decimal(7777, 1));
        player.level = 4;
        player.support = "11-22-33";
        player.purchase_log = {{4.99f, 1}};
        player.playerStats = {{"s", Decimal(3)}};
        player.SaveState();
    }
    c.damage();
    // The capture spans just the restart, so the expected line comes from loading the damaged
    // value and not from the first start.
    base::LogCapture log;
    const Player player = restart();
    c.check(player);
    EXPECT_TRUE(log.containsSubstring(c.logged)) << "no log line containing: " << c.logged;
    // Checked for each kind of damage: an untouched field survives and the creation marker reads
    // as 1, even in the case that stored the marker as text.
    EXPECT_EQ(player.support, "11-22-33");
    EXPECT_EQ(Prefs::getInt("player_client_created"), 1);
}

// The lambda at the end makes each case's name part of the test's name, so the names must be
// unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Inputs, DamagedRecord,
    ::testing::Values(
        DamageCase{"CreditsText",
                   [] { Prefs::setString("player_credits", "abc"); },
                   [](const Player& p) {
                       // Unreadable credits become 0, but the stored text is copied to a second
                       // key before it is replaced, so the player's balance could still be looked
                       // up.
                       EXPECT_EQ(p.credits(), Decimal(0));
                       EXPECT_EQ(p.level, 4);
                       EXPECT_EQ(Prefs::getString("player_credits_unreadable"), "abc");
                   },
                   "player_credits \"abc\" is no number"},
        DamageCase{"CreditsTextBeyondTheDecimal",
                   [] { Prefs::setString("player_credits", "1e30"); },
                   [](const Player& p) {
                       EXPECT_EQ(p.credits(), Decimal(0));
                       EXPECT_EQ(Prefs::getString("player_credits"), "0");
                       EXPECT_EQ(Prefs::getString("player_credits_unreadable"), "1e30");
                   },
                   "the text is kept under player_credits_unreadable"},
        DamageCase{"CreditsStoredAsAFloat",
                   [] { Prefs::setFloat("player_credits", 5000.5f); },
                   [](const Player& p) {
                       // Decimal(50005, 1) is 5000.5, a value a float holds exactly. The number
                       // could be read, so it is converted and nothing is put aside as unreadable.
                       EXPECT_EQ(p.credits(), Decimal(50005, 1));
                       EXPECT_EQ(Prefs::getString("player_credits"), "5000.5");  // written back as text
                       EXPECT_FALSE(Prefs::hasKey("player_credits_unreadable"));
                   },
                   "player_credits is stored as a floating number; it reads as 5000.5"},
        DamageCase{"ExperienceStoredAsAFloat",
                   [] { Prefs::setFloat("player_experience", 120.25f); },
                   [](const Player& p) { EXPECT_EQ(p.experience(), Decimal(12025, 2)); },
                   "player_experience is stored as a floating number; it reads as 120.25"},
        DamageCase{"NegativeCredits", [] { Prefs::setString("player_credits", "-20.5"); },
                   [](const Player& p) { EXPECT_EQ(p.credits(), Decimal(0)); }, "-20.5 is below zero"},
        DamageCase{"ExperienceText", [] { Prefs::setString("player_experience", "1e5"); },
                   [](const Player& p) {
                       // 1e5 would be 100,000 and well within range, so it is the exponent form
                       // that is not accepted. The credits beside it are not affected.
                       EXPECT_EQ(p.experience(), Decimal(0));
                       EXPECT_EQ(p.credits(), Decimal(7777, 1));
                       EXPECT_EQ(Prefs::getString("player_experience_unreadable"), "1e5");
                   },
                   "player_experience \"1e5\" is no number"},
        DamageCase{"PurchaseLogNotJson",
                   [] { Prefs::setString("player_purchase_log", "{\"4.99\": 2"); },
                   [](const Player& p) {
                       EXPECT_TRUE(p.purchase_log.empty());
                       EXPECT_EQ(p.credits(), Decimal(7777, 1));
                       EXPECT_EQ(Prefs::getString("player_purchase_log_unreadable"), "{\"4.99\": 2");
                       // The statistics are stored as JSON of their own, so a broken purchase log
                       // does not take them along.
                       EXPECT_EQ(p.playerStats.size(), 1u);
                   },
                   "player_purchase_log holds no readable JSON object"},
        DamageCase{"PurchaseLogBadEntries",
                   [] { Prefs::setString("player_purchase_log", R"({"4.99": 2, "abc": 1, "1.99": "x", "2": 1.5})"); },
                   [](const Player& p) { EXPECT_EQ(p.purchase_log, (Player::PurchaseLogTable{{4.99f, 2}})); },
                   "purchase log entry \"abc\""},
        DamageCase{"StatsNotJson",
                   [] { Prefs::setString("player_stats", "[1, 2]"); },
                   [](const Player& p) {
                       // The text is valid JSON, but an array where an object is needed, and is
                       // treated like text that cannot be parsed.
                       EXPECT_TRUE(p.playerStats.empty());
                       EXPECT_EQ(p.purchase_log.size(), 1u);
                   },
                   "player_stats holds no readable JSON object"},
        DamageCase{"StatsBadEntries",
                   [] { Prefs::setString("player_stats", R"({"a": "1.5", "b": {"c": 1}, "d": null, "e": 2})"); },
                   [](const Player& p) {
                       // Damage inside the object costs the single entry: 1.5 as text and 2 as a
                       // number are both read, while the nested object and the null are left out.
                       EXPECT_EQ(p.playerStats, (Player::StatsTable{{"a", Decimal(15, 1)}, {"e", Decimal(2)}}));
                   },
                   "stat \"b\" is no number"},
        DamageCase{"DateText",
                   [] { Prefs::setString("player_last_purchase", "last tuesday"); },
                   [](const Player& p) { EXPECT_LT(p.last_purchase, p.created_at); },
                   "player_last_purchase \"last tuesday\" is no date"},
        DamageCase{"LevelZero", [] { Prefs::setInt("player_level", 0); },
                   [](const Player& p) {
                       // Level 0 is raised to 1, and the level table is loaded for the corrected
                       // level, hence 750.
                       EXPECT_EQ(p.level, 1);
                       EXPECT_EQ(halvorn::storage::GameSession::current().economy().xpNeeded, 750);
                   },
                   "stored level 0 is below 1"},
        DamageCase{"CreationMarkerAsText", [] { Prefs::setString("player_client_created", "1"); },
                   [](const Player& p) {
                       // A marker stored as text still has to count. If it were taken as missing,
                       // the start would replace this record with a new player's.
                       EXPECT_EQ(p.credits(), Decimal(7777, 1));
                       EXPECT_EQ(p.level, 4);
                   },
                   "player_client_created is not stored as an integer; it reads as 1"},
        DamageCase{"PowerupsNotJson", [] { Prefs::setString("player_powerups", "nope"); },
                   [](const Player& p) { EXPECT_TRUE(p.Properties()->powerups.empty()); },
                   "player_powerups holds no readable JSON object"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerTest, ARenamedProfileIsSavedAtOnceAndTheSameNameWritesNothing) {
    Player player;
    player.Initialize();
    // With the key deleted any write becomes visible. Setting the name the player already has must
    // leave it absent, while a different name must bring it back.
    Prefs::deleteKey("player_profile_name");
    player.Properties()->set_profile_name("Player");
    EXPECT_FALSE(Prefs::hasKey("player_profile_name"));
    player.Properties()->set_profile_name("Ann");
    // No SaveState() comes before this, so the new name can be in the file only if the setter
    // saved it.
    prefs.reopen();
    EXPECT_EQ(Prefs::getString("player_profile_name"), "Ann");
}

}  // namespace
}  // namespace halvorn::storage
