// A local stand-in for a platform store that a player can see and use:
// initialisation answers after a short delay (or fails, when told to); a
// purchase shows a confirmation sheet with what is bought and its price, and
// the player's BUY charges it and CANCEL fails it with "user cancelled".
// Charged transactions are kept in the store's own ledger, a SQLite file of
// its own in the data folder (in the browser, a record of its database; never
// the game's preferences), and delivered again at every initialisation until
// the game answers Complete. A ledger that cannot be reached (locked past the
// wait, read-only, not a file) is never replaced: the store stays closed and
// tries it again every second. A damaged one is moved aside and the fresh
// ledger begins with every charge of it that still reads. Tests and the
// driver can make the next purchase fail, or hold its completion back.
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/services/StoreService.h"

struct sqlite3;

namespace engine {

class LocalStoreService : public StoreService {
public:
    // Runs `action` after `delaySeconds` of game time (the engine's scheduler).
    using Scheduler = std::function<void(double delaySeconds, std::function<void()> action)>;

    static constexpr const char* LEDGER_FILE_NAME = "store_ledger.sqlite";
    static constexpr double INIT_DELAY_SECONDS = 0.5;
    // How often a ledger out of reach is tried again.
    static constexpr double LEDGER_RETRY_SECONDS = 1.0;
    // The initialisation failure while the ledger cannot be reached.
    static constexpr const char* LEDGER_UNAVAILABLE = "ledger unavailable";

    // The ledger is opened (or started) at `ledgerFile`, waiting a few seconds
    // for a file another program holds locked.
    LocalStoreService(Scheduler scheduler, std::filesystem::path ledgerFile);
    ~LocalStoreService() override;
    LocalStoreService(const LocalStoreService&) = delete;
    LocalStoreService& operator=(const LocalStoreService&) = delete;

    void initialize(std::vector<StoreProduct> products, StoreListener& listener) override;
    bool isInitialized() const override { return initialized_; }
    const StoreProduct* product(const std::string& productId) const override;
    void initiatePurchase(const std::string& productId) override;
    void confirmPendingPurchase(const std::string& transactionId) override;

    // The sheet's side: the product it shows (the first purchase waiting for
    // the player's answer), and the player's two buttons.
    std::optional<StoreProduct> sheet() const;
    void buy();
    void cancel();
    // Called whenever what the sheet shows changes.
    void setPresentationListener(std::function<void()> listener) { presentationListener_ = std::move(listener); }

    // Failure injection. The next purchase fails with `reason` without a sheet
    // and without a charge; the next initialisation fails; the next purchase
    // is charged on BUY but its completion is held until release() or the
    // next start.
    void failNextPurchase(std::string reason) { failNextPurchase_ = std::move(reason); }
    void failNextInitialization(std::string reason) { failNextInitialization_ = std::move(reason); }
    void holdNextPurchase() { holdNext_ = true; }
    // Delivers every held completion; answers how many.
    int release();

    // Charged transactions not yet finished, as the ledger holds them.
    int unfinishedCount() const;
    // Every charged transaction, finished or not, in the order charged.
    std::vector<StorePurchase> history() const;
    // The transactions the game has answered Complete, in the order charged.
    std::vector<StorePurchase> finished() const;
    int heldCount() const { return static_cast<int>(held_.size()); }
    bool ledgerOpen() const;
    // Why the ledger cannot be reached; empty while it is open.
    const std::string& ledgerProblem() const { return ledgerProblem_; }

private:
    // A charged transaction: the purchase as the ledger keeps it.
    using Charged = StorePurchase;

    // Another connection holding the ledger locked is waited for this long at
    // the start, as the preferences are; a retry does not wait.
    static constexpr int OPEN_BUSY_TIMEOUT_MS = 5000;

    // Closes the ledger at destruction. This and the other ledger members are defined in the
    // ledger's own file (a SQLite file natively, the browser's database on the web), in a
    // library linked below the engine's that calls nothing of it; the rest, construction
    // included, is defined in the engine.
    void closeLedger();
    void finishInitialization();
    void becomeInitialized();
    void scheduleLedgerRetry();
    // Opens the ledger, salvaging a damaged one; false (with ledgerProblem_
    // set and logged once) while it cannot be reached.
    bool openLedger(int busyTimeoutMs);
    void ledgerUnreachable(const std::string& reason);
    // False when the damaged file stays in place.
    bool moveLedgerAside(const std::string& reason);
    std::optional<std::string> charge(const std::string& productId);
    // Writes a charged transaction to the ledger; false (logged) when it cannot.
    bool recordCharge(const std::string& transactionId, const std::string& productId);
    void finish(const std::string& transactionId);
    std::vector<Charged> unfinished() const;
    void deliver(const Charged& charged);
    void presentationChanged();

    Scheduler scheduler_;
    std::filesystem::path ledgerFile_;
    sqlite3* db_ = nullptr;
    StoreListener* listener_ = nullptr;
    std::vector<StoreProduct> products_;
    bool initialized_ = false;
    bool initializing_ = false;
    std::deque<std::string> sheetQueue_;  // product ids waiting for BUY or CANCEL
    std::set<std::string> held_;          // transaction ids whose completion is held
    std::optional<std::string> failNextPurchase_;
    std::optional<std::string> failNextInitialization_;
    bool holdNext_ = false;
    bool retryScheduled_ = false;
    std::string ledgerProblem_;
    std::function<void()> presentationListener_;
    // Set while the service lives: a scheduled call after destruction does nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
