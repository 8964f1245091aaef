// The player's record and the store's ledger out of step: a record restored
// from an older copy beside the current ledger, and an older ledger restored
// beside the current record. What the ledger says was completed and the record
// lacks is granted once; what the record consumed is never granted again,
// however many purchases came after it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "store/PurchaseFulfillment.h"
#include "tests/scenes/StoreFixture.h"

namespace {

using base::Decimal;
using engine::StorePurchase;
using store_test::StoreFixture;
using store_test::StoreProcess;

class RecordAndLedgerTest : public StoreFixture {
protected:
    std::filesystem::path record() const { return dir.path() / engine::Preferences::FILE_NAME; }
    std::filesystem::path ledger() const { return dir.path() / engine::LocalStoreService::LEDGER_FILE_NAME; }
    // A copy of a file while no process has it open.
    std::string copyOf(const std::filesystem::path& file) {
        process.reset();
        engine::Prefs::close();
        return prefs_test::readBytes(file);
    }
};

TEST_F(RecordAndLedgerTest, ARecordRestoredFromAnOlderCopyGetsThePurchasesTheLedgerCompletedSinceOnce) {
    start().buy("baccarat_credits1");
    const Decimal afterFirst = process->player.credits();
    const std::string olderRecord = copyOf(record());
    engine::Prefs::open(record());
    StoreProcess& game = start();
    game.buy("baccarat_credits2");
    game.buy("baccarat_credits3");
    const Decimal afterThird = process->player.credits();
    ASSERT_GT(afterThird, afterFirst);

    copyOf(record());
    prefs_test::writeBytes(record(), olderRecord);
    StoreProcess& restored = restart();
    EXPECT_EQ(restored.player.credits(), afterThird) << "the two later purchases are granted again, once";
    EXPECT_EQ(restored.player.NumPurchase(), 3);
    EXPECT_TRUE(log.containsSubstring("is missing from the record"));

    log.clear();
    EXPECT_EQ(restart().player.credits(), afterThird) << "and only once";
    EXPECT_FALSE(log.containsSubstring("is missing from the record"));
}

TEST_F(RecordAndLedgerTest, AnOlderLedgerRestoredAfterManyLaterPurchasesPaysNothingAgain) {
    // The first purchase is charged and its completion held: the ledger's copy
    // then holds it unfinished.
    {
        StoreProcess& game = start();
        game.service().holdNextPurchase();
        game.buy("baccarat_credits2");
    }
    const std::string olderLedger = copyOf(ledger());
    engine::Prefs::open(record());
    StoreProcess& game = start();  // delivered and granted at this start
    ASSERT_EQ(game.player.NumPurchase(), 1);
    // 300 later purchases, as the record would list them, and one more made here.
    std::vector<std::string> ids = PurchaseFulfillment::consumedIds();
    for (int i = 0; i < 300; ++i) ids.push_back("local-later-" + std::to_string(i));
    engine::Prefs::setString(PurchaseFulfillment::CONSUMED_PREF, nlohmann::json(ids).dump());
    game.buy("baccarat_credits1");
    const Decimal credits = game.player.credits();

    copyOf(ledger());
    prefs_test::writeBytes(ledger(), olderLedger);
    log.clear();
    StoreProcess& restored = restart();
    EXPECT_EQ(restored.player.credits(), credits) << "the first purchase is not paid again";
    EXPECT_EQ(restored.player.NumPurchase(), 2);
    EXPECT_EQ(restored.service().unfinishedCount(), 0) << "the store is told it is complete";
    EXPECT_TRUE(log.containsSubstring("was granted before"));
}

// Which completed transactions a record lacks, by what it lists and counts.
TEST(CompletedButNotGrantedTest, AreThoseTheRecordNeverListedSparingThoseBeforeAListThatWasCut) {
    engine::ScopedPrefs prefs;
    const std::vector<StorePurchase> ledger = {{"t1", "p"}, {"t2", "p"}, {"t3", "p"}, {"t4", "p"}, {"t5", "p"}};
    struct Case {
        std::string name;
        std::vector<std::string> listed;
        int counted;
        std::vector<std::string> granted;
    };
    const std::vector<Case> cases = {
        {"the record lists every one", {"t1", "t2", "t3", "t4", "t5"}, 5, {}},
        {"an older record", {"t1", "t2"}, 2, {"t3", "t4", "t5"}},
        {"a record from before any purchase", {}, 0, {"t1", "t2", "t3", "t4", "t5"}},
        {"a gap in the middle (a completion held past later ones)", {"t1", "t3"}, 2, {"t2", "t4", "t5"}},
        {"a list cut to its latest ids", {"t3", "t4"}, 4, {"t5"}},
        {"a cut list naming none of them", {"x1", "x2"}, 9, {}},
        {"a list that does not read", {}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Prefs::setString(PurchaseFulfillment::CONSUMED_PREF, c.name == "a list that does not read"
                                                                         ? "[\"t1\", \"t2"
                                                                         : nlohmann::json(c.listed).dump());
        engine::Prefs::deleteKey(std::string(PurchaseFulfillment::CONSUMED_PREF) + "_unreadable");
        std::vector<std::string> granted;
        for (const StorePurchase& p : PurchaseFulfillment::completedButNotGranted(ledger, c.counted))
            granted.push_back(p.transactionId);
        EXPECT_EQ(granted, c.granted);
    }
}

}  // namespace
