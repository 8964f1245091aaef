/*
 * Plays the game's side of the local store: a listener records what the store reports and answers
 * each purchase as complete or pending. Delays run on a hand-driven clock, while opening a sheet,
 * buying and cancelling take effect at once. Unfinished purchases live in a ledger file in a
 * temporary folder, so a test imitates a restart by destroying one service and starting another on
 * the same path.
 */
#include <gtest/gtest.h>

#include <fstream>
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
    // Sorted by due time; entries with equal times keep the order in which they were added.
    std::multimap<double, std::function<void()>> due;
    double now = 0;
    LocalStoreService::Scheduler fn() {
        return [this](double delay, std::function<void()> action) { due.emplace(now + delay, std::move(action)); };
    }
    void advance(double seconds) {
        // Unlike a clock that steps from action to action, this one jumps to the end first, so
        // anything an action schedules is timed from the end of the step.
        now += seconds;
        while (!due.empty() && due.begin()->first <= now) {
            auto action = std::move(due.begin()->second);
            // The entry leaves the map before its action runs, so an action that schedules more
            // work or advances the clock cannot meet itself again.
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
    std::vector<std::pair<std::string, std::string>> failures;
    // Complete lets the store finish the transaction as soon as processPurchase returns; Pending
    // keeps it unfinished until it is confirmed.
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
    // Returns a service whose initialisation has already been answered, since the clock is moved
    // past the delay here. Purchases left over in the ledger have therefore reached the listener
    // by the time this returns. The listener is passed by reference, so tests declare it before
    // the service and it is destroyed after it.
    std::unique_ptr<LocalStoreService> start(Listener& listener) {
        auto service = std::make_unique<LocalStoreService>(clock.fn(), ledger());
        service->initialize({{"p500", "500 CREDITS", "$1.99", true}, {"p3000", "3,000 CREDITS", "$4.99", true}},
                            listener);
        clock.advance(LocalStoreService::INIT_DELAY_SECONDS);
        return service;
    }
    // The same path for every service in a test, which is what carries purchases from one start to
    // the next.
    std::filesystem::path ledger() const { return dir.path() / LocalStoreService::LEDGER_FILE_NAME; }

    prefs_test::TempDir dir;
    ManualClock clock;
    base::LogCapture log;
};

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
    // Buying before a successful initialisation is refused through the listener at once, with no
    // clock step.
    service.initiatePurchase("p500");
    EXPECT_EQ(listener.failures.back().second, engine::PurchaseFailure::PURCHASING_UNAVAILABLE);
    // The injected failure is used up by the first attempt, so the same service can be initialised
    // again.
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
    // Accepts the open sheet; the listener is called before this returns, and its Complete answer
    // leaves nothing unfinished.
    service->buy();
    ASSERT_EQ(listener.completions.size(), 1u);
    EXPECT_EQ(listener.completions[0].productId, "p3000");
    EXPECT_EQ(service->unfinishedCount(), 0);
    EXPECT_FALSE(service->sheet());

    service->initiatePurchase("p500");
    service->cancel();
    EXPECT_EQ(listener.failures.back(), (std::pair<std::string, std::string>{"p500", "user cancelled"}));
    // History still holds just the first purchase: a cancelled sheet is not a charge.
    EXPECT_EQ(service->history().size(), 1u);

    service->initiatePurchase("unknown");
    EXPECT_EQ(listener.failures.back().second, engine::PurchaseFailure::PRODUCT_UNAVAILABLE);
    service->failNextPurchase("payment declined");
    service->initiatePurchase("p500");
    // A purchase told to fail never opens a sheet, so there is nothing to buy or cancel.
    EXPECT_FALSE(service->sheet());
    EXPECT_EQ(listener.failures.back().second, "payment declined");
    EXPECT_EQ(service->history().size(), 1u);
}

TEST_F(LocalStoreServiceTest, SheetsQueueOneAfterAnotherEachWithItsOwnTransaction) {
    Listener listener;
    auto service = start(listener);
    service->initiatePurchase("p500");
    // Asked for while the first sheet is still open, so it waits; buying the first brings it up.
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

TEST_F(LocalStoreServiceTest, UnfinishedTransactionsComeAgainAtEveryStartUntilComplete) {
    // Outlives the inner scopes, to show that the later start delivers the same transaction and
    // not a new one.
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
        // Still pending, so that the redelivery alone does not finish the purchase and the
        // explicit confirmation has to.
        listener.answer = PurchaseProcessingResult::Pending;
        auto service = start(listener);
        ASSERT_EQ(listener.completions.size(), 1u);
        EXPECT_EQ(listener.completions[0].transactionId, pendingId);
        service->confirmPendingPurchase(pendingId);
        EXPECT_EQ(service->unfinishedCount(), 0);
    }
    Listener listener;
    auto service = start(listener);
    // The confirmation was written to the ledger, so a third start has nothing to deliver.
    EXPECT_TRUE(listener.completions.empty());
}

TEST_F(LocalStoreServiceTest, AHeldCompletionWaitsForReleaseOrTheNextStart) {
    {
        Listener listener;
        auto service = start(listener);
        service->holdNextPurchase();
        service->initiatePurchase("p500");
        service->buy();
        EXPECT_TRUE(listener.completions.empty());
        // The held purchase is charged and recorded as unfinished although the listener has heard
        // nothing.
        EXPECT_EQ(service->unfinishedCount(), 1);
        service->initiatePurchase("p3000");
        service->buy();
        ASSERT_EQ(listener.completions.size(), 1u) << "only the next purchase is held";
        // Returns how many held purchases were delivered; the listener answers Complete, so the
        // count of unfinished ones drops to 0.
        EXPECT_EQ(service->release(), 1);
        EXPECT_EQ(listener.completions.back().productId, "p500");
        EXPECT_EQ(service->unfinishedCount(), 0);
        // Held again and left unreleased when the scope ends, so that only the ledger remembers
        // it.
        service->holdNextPurchase();
        service->initiatePurchase("p500");
        service->buy();
    }
    Listener listener;
    auto service = start(listener);
    ASSERT_EQ(listener.completions.size(), 1u);
    EXPECT_EQ(listener.completions[0].productId, "p500");
    // The new start has already delivered the purchase, so no hold is left to release.
    EXPECT_EQ(service->release(), 0);
    EXPECT_EQ(service->unfinishedCount(), 0);
}

TEST_F(LocalStoreServiceTest, ADamagedLedgerIsKeptAsideAndAFreshOneBegins) {
    {
        // The inner scope closes the stream, so the text is on disk before the service reads the
        // file.
        std::ofstream out(ledger());
        out << "not a ledger at all";
    }
    Listener listener;
    auto service = start(listener);
    // A damaged ledger does not stop the store: the file is set aside under a new name, and buying
    // works on a fresh one.
    EXPECT_EQ(listener.initialized, 1);
    EXPECT_TRUE(std::filesystem::exists(ledger().string() + ".damaged"));
    service->initiatePurchase("p500");
    service->buy();
    EXPECT_EQ(listener.completions.size(), 1u);
    EXPECT_TRUE(log.containsSubstring("is unreadable"));
}

}  // namespace
