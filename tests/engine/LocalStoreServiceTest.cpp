/*
 * Tests a store that sells on the local machine through a confirmation sheet and writes its
 * charges to an SQLite ledger file. ManualClock supplies the scheduler, so delays pass only when a
 * test advances it, and Listener records the callbacks and decides whether a delivered purchase is
 * complete or pending. Services made one after another in a test open the same ledger path, which
 * is how a restart is played. The later tests damage, block or lock that file before a start and
 * check that the undelivered charge still arrives, and arrives once.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/Log.h"
#include "engine/services/LocalStoreService.h"
#include "tests/engine/core/PrefsTestSupport.h"

namespace {

using engine::LocalStoreService;
using engine::PurchaseProcessingResult;
using engine::StorePurchase;

// A scheduler the test runs by hand.
struct ManualClock {
    // Keyed by absolute due time, not by delay. Actions due at the same moment run in the order
    // they were scheduled, because a multimap puts equal keys behind those already there.
    std::multimap<double, std::function<void()>> due;
    double now = 0;
    // The returned function keeps a pointer to this clock, so the clock must outlive each service
    // that was given it.
    LocalStoreService::Scheduler fn() {
        return [this](double delay, std::function<void()> action) { due.emplace(now + delay, std::move(action)); };
    }
    // Time jumps to the end before the actions run, so a delay asked for by an action counts from
    // there. With an action due at 1, advance(5) from 0 runs it at 5, and a follow-up after 1 more
    // second is due at 6, outside this call. A follow-up with no delay still runs in the same
    // call.
    void advance(double seconds) {
        now += seconds;
        while (!due.empty() && due.begin()->first <= now) {
            // The action is moved out and its entry erased before the call, since the action may
            // schedule more and so change the map.
            auto action = std::move(due.begin()->second);
            due.erase(due.begin());
            action();
        }
    }
};

// What the game would hear, and what it answers.
struct Listener : engine::StoreListener {
    int initialized = 0;
    std::vector<std::string> initFailures;
    std::vector<StorePurchase> completions;
    // Product id first, then the reason.
    std::vector<std::pair<std::string, std::string>> failures;
    // Complete closes the transaction as soon as it is delivered. Pending leaves it unfinished in
    // the ledger until it is confirmed, and a later start delivers it again.
    PurchaseProcessingResult answer = PurchaseProcessingResult::Complete;
    void onInitialized() override { ++initialized; }
    void onInitializeFailed(const std::string& reason) override { initFailures.push_back(reason); }
    PurchaseProcessingResult processPurchase(const StorePurchase& p) override {
        completions.push_back(p);
        return answer;
    }
    void onPurchaseFailed(const std::string& product, const std::string& reason) override {
        failures.emplace_back(product, reason);
    }
};

class LocalStoreServiceTest : public ::testing::Test {
protected:
    // Brings a service to the point where it has answered. The listener is still called for later
    // purchases, so it must be declared before the service and outlive it.
    std::unique_ptr<LocalStoreService> start(Listener& listener) {
        auto service = std::make_unique<LocalStoreService>(clock.fn(), ledger());
        service->initialize({{"p500", "500 CREDITS", "$1.99", true}, {"p3000", "3,000 CREDITS", "$4.99", true}},
                            listener);
        // initialize only schedules the answer; this runs it. Charges left over from an earlier
        // start are delivered within this call too, so tests can look at completions as soon as
        // start returns.
        clock.advance(LocalStoreService::INIT_DELAY_SECONDS);
        return service;
    }
    // The path is the same for each service in a test, so a second start finds what the first one
    // wrote.
    std::filesystem::path ledger() const { return dir.path() / LocalStoreService::LEDGER_FILE_NAME; }

    prefs_test::TempDir dir;
    ManualClock clock;
    base::LogCapture log;
};

// The failure that was ordered is used up by one attempt: the same service succeeds when
// initialize is called again. Purchases tried in between are refused at once through
// onPurchaseFailed, without the clock moving.
TEST_F(LocalStoreServiceTest, AnswersInitialisationAfterADelayOrFailsWhenTold) {
    Listener listener;
    LocalStoreService service(clock.fn(), ledger());
    service.failNextInitialization("no connection");
    service.initialize({}, listener);
    clock.advance(LocalStoreService::INIT_DELAY_SECONDS - 0.1);
    EXPECT_TRUE(listener.initFailures.empty());
    clock.advance(0.1);
    EXPECT_EQ(listener.initFailures, std::vector<std::string>{"no connection"});
    EXPECT_FALSE(service.isInitialized());
    service.initiatePurchase("p500");
    EXPECT_EQ(listener.failures.back().second, engine::PurchaseFailure::PURCHASING_UNAVAILABLE);
    service.initialize({{"p500", "", "", true}}, listener);
    clock.advance(LocalStoreService::INIT_DELAY_SECONDS);
    EXPECT_EQ(listener.initialized, 1);
}

TEST_F(LocalStoreServiceTest, BuyChargesAndCompletesCancelChargesNothing) {
    Listener listener;
    auto service = start(listener);
    service->initiatePurchase("p3000");
    ASSERT_TRUE(service->sheet());
    EXPECT_EQ(service->sheet()->title, "3,000 CREDITS");
    EXPECT_EQ(service->sheet()->localizedPrice, "$4.99");
    // buy charges, delivers and, on a Complete answer, finishes the transaction before it returns,
    // so no clock advance is needed.
    service->buy();
    ASSERT_EQ(listener.completions.size(), 1u);
    EXPECT_EQ(listener.completions[0].productId, "p3000");
    EXPECT_EQ(service->unfinishedCount(), 0);
    EXPECT_FALSE(service->sheet());

    service->initiatePurchase("p500");
    service->cancel();
    EXPECT_EQ(listener.failures.back(), (std::pair<std::string, std::string>{"p500", "user cancelled"}));
    // The one entry is the p3000 purchase: cancelling leaves no trace in the history.
    EXPECT_EQ(service->history().size(), 1u);

    service->initiatePurchase("unknown");
    EXPECT_EQ(listener.failures.back().second, engine::PurchaseFailure::PRODUCT_UNAVAILABLE);
    // An ordered failure strikes before a sheet opens, so there is nothing to buy or cancel, and
    // the history stays at one entry.
    service->failNextPurchase("payment declined");
    service->initiatePurchase("p500");
    EXPECT_FALSE(service->sheet());
    EXPECT_EQ(listener.failures.back().second, "payment declined");
    EXPECT_EQ(service->history().size(), 1u);
}

TEST_F(LocalStoreServiceTest, SheetsQueueOneAfterAnotherEachWithItsOwnTransaction) {
    Listener listener;
    auto service = start(listener);
    service->initiatePurchase("p500");
    // A request made while a sheet is open waits its turn. The sheet on show stays p500 until buy
    // closes it, and then p3000 opens by itself.
    service->initiatePurchase("p3000");
    EXPECT_EQ(service->sheet()->id, "p500");
    service->buy();
    EXPECT_EQ(service->sheet()->id, "p3000");
    service->buy();
    ASSERT_EQ(listener.completions.size(), 2u);
    EXPECT_EQ(listener.completions[0].productId, "p500");
    EXPECT_EQ(listener.completions[1].productId, "p3000");
    EXPECT_NE(listener.completions[0].transactionId, listener.completions[1].transactionId);
}

// Each block is one run of the store, ended when its service is destroyed. The first run leaves
// the charge pending, the second gets it again under the same transaction id and confirms it, and
// the third gets nothing.
TEST_F(LocalStoreServiceTest, UnfinishedTransactionsComeAgainAtEveryStartUntilComplete) {
    std::string pendingId;
    {
        Listener listener;
        listener.answer = PurchaseProcessingResult::Pending;
        auto service = start(listener);
        service->initiatePurchase("p500");
        service->buy();
        ASSERT_EQ(listener.completions.size(), 1u);
        pendingId = listener.completions[0].transactionId;
        EXPECT_EQ(service->unfinishedCount(), 1);
    }
    {
        Listener listener;
        listener.answer = PurchaseProcessingResult::Pending;
        auto service = start(listener);
        ASSERT_EQ(listener.completions.size(), 1u);
        EXPECT_EQ(listener.completions[0].transactionId, pendingId);
        // Confirming by id closes a transaction that processPurchase left pending, without another
        // delivery.
        service->confirmPendingPurchase(pendingId);
        EXPECT_EQ(service->unfinishedCount(), 0);
    }
    Listener listener;
    auto service = start(listener);
    EXPECT_TRUE(listener.completions.empty());
}

// A held purchase is charged and written to the ledger, so it counts as unfinished, but the
// listener does not hear of it. Either release or the next start delivers it.
TEST_F(LocalStoreServiceTest, AHeldCompletionWaitsForReleaseOrTheNextStart) {
    {
        Listener listener;
        auto service = start(listener);
        service->holdNextPurchase();
        service->initiatePurchase("p500");
        service->buy();
        EXPECT_TRUE(listener.completions.empty());
        EXPECT_EQ(service->unfinishedCount(), 1);
        service->initiatePurchase("p3000");
        service->buy();
        ASSERT_EQ(listener.completions.size(), 1u) << "only the next purchase is held";
        // release returns how many held purchases it delivered.
        EXPECT_EQ(service->release(), 1);
        EXPECT_EQ(listener.completions.back().productId, "p500");
        EXPECT_EQ(service->unfinishedCount(), 0);
        // This second hold is never released. The run ends with the charge only in the ledger, so
        // the start below has to deliver it.
        service->holdNextPurchase();
        service->initiatePurchase("p500");
        service->buy();
    }
    Listener listener;
    auto service = start(listener);
    ASSERT_EQ(listener.completions.size(), 1u);
    EXPECT_EQ(listener.completions[0].productId, "p500");
    // Nothing is left to release, since the start has already delivered the charge.
    EXPECT_EQ(service->release(), 0);
    EXPECT_EQ(service->unfinishedCount(), 0);
}

TEST_F(LocalStoreServiceTest, ADamagedLedgerIsKeptAsideAndAFreshOneBegins) {
    {
        // The stream closes at the end of this block, so the text is in the file before the
        // service opens it.
        std::ofstream out(ledger());
        out << "not a ledger at all";
    }
    Listener listener;
    auto service = start(listener);
    EXPECT_EQ(listener.initialized, 1);
    EXPECT_TRUE(std::filesystem::exists(ledger().string() + ".damaged"));
    service->initiatePurchase("p500");
    service->buy();
    EXPECT_EQ(listener.completions.size(), 1u);
    EXPECT_TRUE(log.containsSubstring("is unreadable"));
}


namespace ledger_states {

namespace fs = std::filesystem;

// Joins the captured lines so that a failed log check can print what was logged.
std::string logText(const base::LogCapture& log) {
    std::string text;
    for (const base::LogLine& line : log.lines()) text += line.text + "\n";
    return text;
}

// Makes a file read-only for this process: an immutable file for root, whom
// permissions do not stop, a write-protected one for anyone else. False when
// the file system cannot say so.
bool setReadOnly(const fs::path& file, bool readOnly) {
    if (::geteuid() != 0) {
        fs::permissions(file, readOnly ? fs::perms::owner_read : fs::perms::owner_read | fs::perms::owner_write);
        return true;
    }
    // Opening for reading is enough to change the flags, and it is the only way in when clearing
    // them: an immutable file cannot be opened for writing.
    const int fd = ::open(file.c_str(), O_RDONLY);
    if (fd < 0) return false;
    int flags = 0;
    // The present flags are read first so that only the immutable bit changes. If reading them
    // fails, done is false and the write below is skipped, so the zero in flags never overwrites
    // the real ones.
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = readOnly ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return done;
}

// SQLite keeps the page size in its file header as two bytes at offset 16, high byte first: 0x10
// 0x00 gives 4096. The size 65536 does not fit and is stored as 1. The casts stop bytes above 0x7f
// from turning negative where char is signed. The text must hold at least 18 bytes.
std::size_t pageSizeOf(const std::string& bytes) {
    const std::size_t size = static_cast<unsigned char>(bytes[16]) << 8 | static_cast<unsigned char>(bytes[17]);
    return size == 1 ? 65536 : size;
}

// The pages of the file that are leaves of a table (the transactions' or the
// sequence's), in file order.
std::vector<std::size_t> tableLeaves(const std::string& bytes) {
    std::vector<std::size_t> leaves;
    const std::size_t size = pageSizeOf(bytes);
    // Pages are counted from zero, so page * size is the offset in the file. The first page is
    // left out because it opens with the file header, not with the byte that tells a page's kind.
    for (std::size_t page = 1; page * size < bytes.size(); ++page)
        if (bytes[page * size] == '\x0d') leaves.push_back(page);
    return leaves;
}

}  // namespace ledger_states

// A ledger holding a charge that was never delivered, first, and then many
// that were, meets what can happen to its file before the next start.
class LedgerAtStartTest : public LocalStoreServiceTest {
protected:
    // Together with the unfinished charge this makes 300 rows. The case that zeroes a page of
    // finished charges needs some of them on a leaf away from the unfinished one.
    static constexpr int FINISHED = 299;

    // The charge left unfinished; the ledger has FINISHED more after it.
    std::string chargeLeftUnfinished() {
        std::string id;
        {
            // The Pending answer leaves the charge written but unfinished. The service is
            // destroyed at the end of this block, before the ledger is opened directly below.
            Listener listener;
            listener.answer = PurchaseProcessingResult::Pending;
            auto service = start(listener);
            service->initiatePurchase("p3000");
            service->buy();
            id = listener.completions.at(0).transactionId;
        }
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(ledger().c_str(), &db), SQLITE_OK);
        // One transaction around all the inserts spares a commit, with its wait for the disk, for
        // each row. The rows carry state 1, which marks them finished, so no start delivers them.
        std::string sql = "BEGIN;";
        for (int i = 0; i < FINISHED; ++i)
            sql += "INSERT INTO transactions(id, product, state) VALUES('done-" + std::to_string(i) + "', 'p500', 1);";
        sql += "COMMIT;";
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        return id;
    }
    // A start with the clock run until the service answered (and `extra` seconds more).
    std::unique_ptr<LocalStoreService> startAndWait(Listener& listener, double extra = 0) {
        // start already runs the initial delay. The extra seconds are for retries that fall due
        // after it.
        auto service = start(listener);
        clock.advance(extra);
        return service;
    }
    std::vector<std::string> damagedCopies() const { return prefs_test::namesContaining(dir.path(), ".damaged"); }
};

// Each case damages a ledger in its own way and starts the store twice. The first start must save
// the rows that still read and deliver the unfinished charge, and the second must deliver nothing.
TEST_F(LedgerAtStartTest, ADamagedLedgerDeliversTheChargeThatStillReadsExactlyOnceAndKeepsTheFileAside) {
    using namespace ledger_states;
    struct Case {
        std::string name;
        // Takes the bytes of the whole file and returns the damaged ones, so the copy kept aside
        // can be compared with exactly what was written.
        std::function<std::string(const std::string&)> damage;
    };
    // Zeroing the header leaves the rows whole but the file no longer opens as a database. The
    // truncation is meant to end inside a page: of 40960 bytes in pages of 4096 it keeps 25810,
    // which is six pages and 1234 bytes of the seventh.
    const std::vector<Case> cases = {
        {"header zeroed", [](std::string b) { std::fill_n(b.begin(), 100, '\0'); return b; }},
        {"truncated", [](std::string b) { return b.substr(0, b.size() * 3 / 5 + 1234); }},
        {"a page of finished charges zeroed",
         [](std::string b) {
             const std::size_t size = pageSizeOf(b);
             for (std::size_t page : tableLeaves(b)) {
                 const std::string content = b.substr(page * size, size);
                 // Skips leaves without finished charges, such as the sequence's, and any leaf
                 // holding the p3000 charge, which must stay readable for the delivery check. Only
                 // the first leaf that fits is zeroed.
                 if (content.find("done-") == std::string::npos || content.find("p3000") != std::string::npos)
                     continue;
                 std::fill_n(b.begin() + static_cast<std::ptrdiff_t>(page * size), size, '\0');
                 break;
             }
             return b;
         }},
        {"the last page zeroed",
         [](std::string b) {
             std::fill(b.end() - static_cast<std::ptrdiff_t>(pageSizeOf(b)), b.end(), '\0');
             return b;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before left its ledger and its damaged copy here, and the count of copies below
        // must see only this case's.
        for (const fs::path& entry : fs::directory_iterator(dir.path())) fs::remove_all(entry);
        const std::string unfinished = chargeLeftUnfinished();
        const std::string damaged = c.damage(prefs_test::readBytes(ledger()));
        prefs_test::writeBytes(ledger(), damaged);
        // Drops what the preparation logged, so the messages checked below come from the start on
        // the damaged file.
        log.clear();
        {
            Listener listener;
            auto service = startAndWait(listener);
            EXPECT_EQ(listener.initialized, 1);
            ASSERT_EQ(listener.completions.size(), 1u) << "the charge that reads is delivered";
            EXPECT_EQ(listener.completions[0].transactionId, unfinished);
            EXPECT_EQ(listener.completions[0].productId, "p3000");
            EXPECT_EQ(service->unfinishedCount(), 0);
            // What read of the finished ones is kept: most of them.
            EXPECT_GT(service->history().size(), static_cast<std::size_t>(FINISHED / 2));
            EXPECT_TRUE(log.containsSubstring("charges still read")) << logText(log);
        }
        ASSERT_EQ(damagedCopies().size(), 1u);
        EXPECT_EQ(prefs_test::readBytes(dir.path() / damagedCopies()[0]), damaged) << "kept aside as it was";
        // This start reads the rebuilt ledger. If the delivery had not been written there, the
        // charge would come a second time.
        Listener again;
        auto service = startAndWait(again);
        EXPECT_TRUE(again.completions.empty()) << "delivered once";
    }
}

// A ledger that cannot be opened for use is not treated as a damaged one: the file stays where it
// is, the store sells nothing, and the service keeps trying by itself until the ledger can be
// reached.
TEST_F(LedgerAtStartTest, ALedgerOutOfReachKeepsTheStoreClosedWithoutReplacingItAndOpensOnceItReads) {
    using namespace ledger_states;
    struct Case {
        std::string name;
        std::function<bool()> block;    // done before the start; false when this machine cannot
        std::function<void()> unblock;  // done while the store is closed
    };
    // The real ledger waits here in the folder case. The name lacks ".damaged", so damagedCopies
    // does not count it.
    const fs::path elsewhere = dir.path() / "kept";
    const std::vector<Case> cases = {
        {"read-only", [this] { return setReadOnly(ledger(), true); }, [this] { setReadOnly(ledger(), false); }},
        {"replaced by a folder",
         [this, elsewhere] {
             fs::rename(ledger(), elsewhere);
             return fs::create_directory(ledger());
         },
         [this, elsewhere] {
             fs::remove(ledger());
             fs::rename(elsewhere, ledger());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const fs::path& entry : fs::directory_iterator(dir.path())) fs::remove_all(entry);
        const std::string unfinished = chargeLeftUnfinished();
        if (!c.block()) {
            ADD_FAILURE() << "this machine cannot make the ledger " << c.name;
            continue;
        }
        log.clear();
        Listener listener;
        auto service = startAndWait(listener, 3 * LocalStoreService::LEDGER_RETRY_SECONDS);
        EXPECT_FALSE(service->isInitialized());
        EXPECT_FALSE(service->ledgerOpen());
        EXPECT_FALSE(service->ledgerProblem().empty());
        // Exactly one failure, though several retry periods have passed: later failed attempts do
        // not tell the listener again.
        EXPECT_EQ(listener.initFailures, std::vector<std::string>{LocalStoreService::LEDGER_UNAVAILABLE});
        EXPECT_TRUE(listener.completions.empty());
        EXPECT_TRUE(damagedCopies().empty()) << "nothing replaced";
        EXPECT_TRUE(log.containsSubstring("cannot be reached")) << logText(log);
        service->initiatePurchase("p500");
        EXPECT_FALSE(service->sheet()) << "nothing is sold while charges cannot be written";

        c.unblock();
        // One retry period is enough, with no second call to initialize. The listener then hears
        // onInitialized even though it was told of a failure before.
        clock.advance(LocalStoreService::LEDGER_RETRY_SECONDS);
        EXPECT_TRUE(service->isInitialized());
        EXPECT_EQ(listener.initialized, 1);
        ASSERT_EQ(listener.completions.size(), 1u);
        EXPECT_EQ(listener.completions[0].transactionId, unfinished);
        // All 299 finished charges and the one just delivered, so the original file is in use and
        // not a new one.
        EXPECT_EQ(service->history().size(), static_cast<std::size_t>(FINISHED + 1));
        EXPECT_TRUE(damagedCopies().empty());
    }
}

// The lock ends after two real seconds, while the manual clock moves only by the initial delay.
// The start must therefore wait in real time inside its attempt to open the ledger, and not rely
// on a scheduled retry.
TEST_F(LedgerAtStartTest, ALedgerLockedForAMomentAtStartIsWaitedFor) {
    const std::string unfinished = chargeLeftUnfinished();
    // Taken before the thread and the service exist, so the service is sure to meet a locked file.
    prefs_test::ExclusiveLock lock(ledger());
    std::thread releaser([&lock] {
        std::this_thread::sleep_for(std::chrono::seconds(2));
        lock.release();
    });
    Listener listener;
    auto service = startAndWait(listener);
    // Joined before any check that could leave the test, because destroying a thread that is still
    // joinable ends the process.
    releaser.join();
    EXPECT_EQ(listener.initialized, 1);
    ASSERT_EQ(listener.completions.size(), 1u);
    EXPECT_EQ(listener.completions[0].transactionId, unfinished);
    EXPECT_TRUE(damagedCopies().empty());
    EXPECT_FALSE(log.containsSubstring("unreadable"));
}

}  // namespace
