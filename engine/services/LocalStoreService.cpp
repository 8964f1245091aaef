/*
 * Carries a purchase between the game's listener, the player's sheet and the ledger. A purchase
 * passes the checks of initiatePurchase(), waits in sheetQueue_ for buy() or cancel(), is written
 * to the ledger by charge() and only then reaches the listener through deliver(). Its row stays
 * charged until finish(), so becomeInitialized() and release() can read it back and deliver it.
 * initialize() has to come first, since it supplies the listener and the products, and its answer
 * arrives later through the scheduler.
 */
#include "engine/services/LocalStoreService.h"

#include <cstdio>
#include <random>

#include "base/Log.h"

// The store's behaviour: initialisation, the sheet, charges, held completions
// and deliveries. Where the ledger lives (a SQLite file natively, the browser's
// database on the web) is in the ledger's own file.

namespace engine {

namespace {

// Eight random bytes as 16 hex digits; %02x keeps the leading zero, so 10 becomes "0a" and the
// length is fixed.
std::string randomSuffix() {
    std::random_device device;
    std::uniform_int_distribution<unsigned> byte(0, 255);
    std::string text;
    for (int i = 0; i < 8; ++i) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x", byte(device));
        text += hex;
    }
    return text;
}

}  // namespace

LocalStoreService::LocalStoreService(Scheduler scheduler, std::filesystem::path ledgerFile)
    : scheduler_(std::move(scheduler)), ledgerFile_(std::move(ledgerFile)) {
    openLedger(OPEN_BUSY_TIMEOUT_MS);
}

LocalStoreService::~LocalStoreService() {
    *alive_ = false;
    closeLedger();
}

void LocalStoreService::initialize(std::vector<StoreProduct> products, StoreListener& listener) {
    listener_ = &listener;
    products_ = std::move(products);
    // A repeated call swaps the listener and products but starts no second timer, and once
    // initialized it brings no new onInitialized(). After a failure both flags are false, so it
    // starts afresh.
    if (initialized_ || initializing_) return;
    initializing_ = true;
    // The weak pointer expires with the service, so a late timer returns before it touches a
    // member through `this`.
    std::weak_ptr<bool> alive = alive_;
    scheduler_(INIT_DELAY_SECONDS, [this, alive] {
        if (alive.expired()) return;
        finishInitialization();
    });
}

void LocalStoreService::finishInitialization() {
    initializing_ = false;
    if (!listener_) return;
    if (failNextInitialization_) {
        const std::string reason = *failNextInitialization_;
        failNextInitialization_.reset();
        listener_->onInitializeFailed(reason);
        return;
    }
    // A zero wait keeps a locked ledger from stalling the game; a timer tries again instead. The
    // injected failure above sets no timer.
    if (!ledgerOpen() && !openLedger(0)) {
        // Closed, not replaced: what the ledger holds is delivered once it reads.
        listener_->onInitializeFailed(LEDGER_UNAVAILABLE);
        scheduleLedgerRetry();
        return;
    }
    becomeInitialized();
}

void LocalStoreService::becomeInitialized() {
    // Set before the callback, so that the listener can already use product() and
    // initiatePurchase() inside onInitialized().
    initialized_ = true;
    listener_->onInitialized();
    // As platform stores do: whatever was charged and never finished comes again.
    for (const Charged& charged : unfinished()) deliver(charged);
}

void LocalStoreService::scheduleLedgerRetry() {
    if (retryScheduled_) return;
    retryScheduled_ = true;
    std::weak_ptr<bool> alive = alive_;
    scheduler_(LEDGER_RETRY_SECONDS, [this, alive] {
        if (alive.expired()) return;
        // Cleared first, or the scheduleLedgerRetry() below would return at once and the retries
        // would stop.
        retryScheduled_ = false;
        if (initialized_ || initializing_ || !listener_) return;
        if (!ledgerOpen() && !openLedger(0)) {
            scheduleLedgerRetry();
            return;
        }
        becomeInitialized();
    });
}

const StoreProduct* LocalStoreService::product(const std::string& productId) const {
    if (!initialized_) return nullptr;
    for (const StoreProduct& p : products_)
        if (p.id == productId) return &p;
    return nullptr;
}

void LocalStoreService::initiatePurchase(const std::string& productId) {
    if (!listener_) return;
    const StoreProduct* p = product(productId);
    // Tested before `p`, which is null before initialisation too, so that the failure gives the
    // right reason.
    if (!initialized_) {
        listener_->onPurchaseFailed(productId, PurchaseFailure::PURCHASING_UNAVAILABLE);
        return;
    }
    if (!p || !p->availableToPurchase) {
        listener_->onPurchaseFailed(productId, PurchaseFailure::PRODUCT_UNAVAILABLE);
        return;
    }
    if (failNextPurchase_) {
        const std::string reason = *failNextPurchase_;
        failNextPurchase_.reset();
        listener_->onPurchaseFailed(productId, reason);
        return;
    }
    sheetQueue_.push_back(productId);
    // A later purchase waits behind the sheet on screen and changes nothing there, so only the
    // first is announced.
    if (sheetQueue_.size() == 1) presentationChanged();
}

std::optional<StoreProduct> LocalStoreService::sheet() const {
    if (sheetQueue_.empty()) return std::nullopt;
    for (const StoreProduct& p : products_)
        if (p.id == sheetQueue_.front()) return p;
    // Reached when a later initialize() dropped the product while its purchase waited: the id
    // serves as title and the price is empty.
    return StoreProduct{sheetQueue_.front(), sheetQueue_.front(), "", true};
}

void LocalStoreService::buy() {
    if (sheetQueue_.empty()) return;
    // Copied, because pop_front() destroys the string that front() refers to.
    const std::string productId = sheetQueue_.front();
    sheetQueue_.pop_front();
    presentationChanged();
    const std::optional<std::string> transactionId = charge(productId);
    if (!transactionId) {
        if (listener_) listener_->onPurchaseFailed(productId, PurchaseFailure::PURCHASING_UNAVAILABLE);
        return;
    }
    if (holdNext_) {
        holdNext_ = false;
        held_.insert(*transactionId);
        return;
    }
    deliver({*transactionId, productId});
}

void LocalStoreService::cancel() {
    if (sheetQueue_.empty()) return;
    const std::string productId = sheetQueue_.front();
    sheetQueue_.pop_front();
    presentationChanged();
    if (listener_) listener_->onPurchaseFailed(productId, PurchaseFailure::USER_CANCELLED);
}

int LocalStoreService::release() {
    // Only held ids that are still unfinished are delivered and counted: with two held and one
    // confirmed meanwhile, the answer is 1. held_ is emptied before the listener runs.
    std::vector<Charged> due;
    for (const Charged& charged : unfinished())
        if (held_.count(charged.transactionId)) due.push_back(charged);
    held_.clear();
    for (const Charged& charged : due) deliver(charged);
    return static_cast<int>(due.size());
}

void LocalStoreService::confirmPendingPurchase(const std::string& transactionId) { finish(transactionId); }

std::optional<std::string> LocalStoreService::charge(const std::string& productId) {
    if (!ledgerOpen()) return std::nullopt;
    const std::string transactionId = "local-" + randomSuffix();
    if (!recordCharge(transactionId, productId)) return std::nullopt;
    return transactionId;
}

int LocalStoreService::unfinishedCount() const { return static_cast<int>(unfinished().size()); }

// On Pending, or without a listener, the row stays charged and comes again at a later start.
void LocalStoreService::deliver(const Charged& charged) {
    if (!listener_) return;
    const PurchaseProcessingResult result = listener_->processPurchase({charged.transactionId, charged.productId});
    if (result == PurchaseProcessingResult::Complete) finish(charged.transactionId);
}

void LocalStoreService::presentationChanged() {
    if (presentationListener_) presentationListener_();
}

}  // namespace engine
