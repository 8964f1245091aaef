/*
 * Carries a credit purchase from the tap to the granted goods. A tap is checked for a ready
 * service, a product to sell and room under the credit ceiling, then counted as pending and passed
 * to the service. The service calls back with a transaction, whose product is mapped to its
 * package and granted to the player. Transactions that arrive before the player's record can be
 * read wait in a list that a one-second retry empties. Results go to the subscribed listener or
 * are kept for the next one. A service must be set and initialized before a purchase can start.
 */
#include "store/IAPManager.h"

#include <algorithm>
#include <utility>

#include "app/App.h"
#include "app/NotificationCenter.h"
#include "base/Log.h"
#include "base/NumberFormat.h"
#include "engine/core/DataPaths.h"
#include "engine/core/Engine.h"
#include "engine/core/Settings.h"
#include "engine/core/WeakRef.h"
#include "engine/services/LocalStoreService.h"
#include "engine/toolkit/Localization.h"
#include "storage/Account.h"
#include "storage/Player.h"
#include "storage/PackagesManager.h"
#include "store/PurchaseFulfillment.h"
#include "storage/GameSession.h"

namespace {

// The single instance, kept for the game's session.
engine::WeakRef<IAPManager>& instanceRef() { return halvorn::storage::GameSession::current().instanceOf<IAPManager>(); }

constexpr const char* NOT_AVAILABLE =
    "BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase";

}  // namespace

namespace {

std::string settingFor(const std::string& packageId) {
    return engine::Settings::get(IAPManager::PRODUCT_SETTING_PREFIX + packageId, "");
}

// The other credit package whose setting names `productId`, if any.
std::optional<std::string> otherPackageSelling(const std::string& productId, const std::string& packageId) {
    // Packages without a setting all share the empty text; without this return they would count as
    // naming the same product.
    if (productId.empty()) return std::nullopt;
    if (const auto packages = PackagesManager::GetPackages(PackagesManager::CREDITS))
        for (const auto& package : *packages) {
            const std::string id = package.getString("id", "");
            if (id != packageId && settingFor(id) == productId) return id;
        }
    return std::nullopt;
}

// One line for each product that two packages name.
void logSharedProducts() {
    std::vector<std::string> named;
    if (const auto packages = PackagesManager::GetPackages(PackagesManager::CREDITS))
        for (const auto& package : *packages) {
            const std::string id = package.getString("id", "");
            const std::string product = settingFor(id);
            if (product.empty()) continue;
            // Each shared product is reported once, at the first package that names it: if A, B
            // and C share one, a single line names A and B.
            if (std::find(named.begin(), named.end(), product) != named.end()) continue;
            named.push_back(product);
            if (const auto other = otherPackageSelling(product, id))
                base::Log::error("IAPManager :: product " + product + " is set for both " + id + " and " + *other +
                                 "; neither package is sold");
        }
}

}  // namespace

IAPManager::IAPManager() {
    // A package without a sellable product still takes a slot, so that positions in the list keep
    // matching the catalogue order that PurchaseButtonClick counts by.
    if (const auto packages = PackagesManager::GetPackages(PackagesManager::CREDITS))
        for (const auto& package : *packages) inappPurchasesIds.push_back(productIdForPackage(package.getString("id", "")));
}

IAPManager::~IAPManager() = default;

IAPManager* IAPManager::instance() { return halvorn::storage::GameSession::runningInstanceOf<IAPManager>(); }

std::string IAPManager::productIdForPackage(const std::string& packageId) {
    // A product two packages name could be delivered as either: neither is sold.
    std::string product = settingFor(packageId);
    // If packages A and B both name "p1", asking for A finds B and asking for B finds A, so both
    // get an empty product.
    return otherPackageSelling(product, packageId) ? std::string() : product;
}

std::optional<std::string> IAPManager::packageIdForProduct(const std::string& productId) const {
    // An empty identifier would otherwise match the first package that has no setting.
    if (productId.empty()) return std::nullopt;
    if (const auto packages = PackagesManager::GetPackages(PackagesManager::CREDITS))
        for (const auto& package : *packages) {
            const std::string id = package.getString("id", "");
            // The same sharing rule in the other direction: a product named twice yields no
            // package, so a delivery is not credited to whichever comes first.
            if (settingFor(id) == productId) return otherPackageSelling(productId, id) ? std::nullopt : std::optional(id);
        }
    return std::nullopt;
}

void IAPManager::setService(std::unique_ptr<engine::StoreService> service) {
    service_ = std::move(service);
    // Null when the service is of another type; the ledger checks in storeClosed and
    // grantCompletedMissingFromRecord then do nothing.
    local_ = dynamic_cast<engine::LocalStoreService*>(service_.get());
}

void IAPManager::awake() {
    // One instance is kept for the session, so a second one that wakes with another scene removes
    // itself before it creates a service.
    if (instanceRef() && instanceRef().get() != this) {
        engine::GameObject::destroy(&gameObject());
        return;
    }
    instanceRef() = this;
    engine::GameObject::dontDestroyOnLoad(&gameObject());
    // A service set before this point is kept; the local one is the fallback.
    if (!service_) {
        engine::WeakRef<IAPManager> self(this);
        setService(std::make_unique<engine::LocalStoreService>(
            [self](double delaySeconds, std::function<void()> action) {
                // The reference is weak, so an action the service wants to schedule after the
                // manager is gone is dropped.
                if (IAPManager* manager = self.get())
                    manager->engine().scheduler().after(delaySeconds, std::move(action), manager);
            },
            std::filesystem::path(engine::DataPaths::persistentDataPath()) /
                engine::LocalStoreService::LEDGER_FILE_NAME));
    }
}

void IAPManager::start() {
    // A duplicate that awake turned away must not connect to a store from here.
    if (instanceRef().get() != this) return;
    if (!IsInitialized()) InitializePurchasing();
}

bool IAPManager::IsInitialized() const { return service_ && service_->isInitialized(); }

void IAPManager::InitializePurchasing() {
    // The middle flag covers the time between the request and the service's answer, when
    // IsInitialized is still false and a second call would register the products again.
    if (IsInitialized() || initializing_ || !service_) return;
    logSharedProducts();
    std::vector<engine::StoreProduct> products;
    for (const std::string& productId : inappPurchasesIds) {
        if (productId.empty()) continue;
        engine::StoreProduct product;
        product.id = productId;
        if (const auto packageId = packageIdForProduct(productId))
            if (const auto package = PackagesManager::GetPackageById(*packageId)) {
                const PurchaseModel model(*package);
                // With 12000 credits the untranslated title reads "12,000 CREDITS". A product
                // whose package is not found is still registered, without title or price.
                product.title = engine::ui::Localization::format(
                    "{0} CREDITS", {base::formatNumber(model.Credits(), "#,##0")});
                product.localizedPrice = base::formatNumber(static_cast<double>(model.SalePrice()), "$#,##0.00");
            }
        products.push_back(std::move(product));
    }
    // Set before the call because the service may answer inside it: the callbacks clear this flag,
    // and setting it afterwards would block later attempts.
    initializing_ = true;
    initializeFailed_ = false;
    service_->initialize(std::move(products), *this);
}

void IAPManager::onInitialized() {
    initializing_ = false;
    initializeFailed_ = false;
    base::Log::info("OnInitialized: PASS");
    // Before the service delivers what it never finished.
    grantCompletedMissingFromRecord();
}

bool IAPManager::storeClosed() const { return local_ && !local_->ledgerOpen(); }

void IAPManager::settleOnceTheRecordReads() {
    // One timer serves all waiting work, however many deliveries ask for it.
    if (waitingForRecord_) return;
    waitingForRecord_ = true;
    engine().scheduler().after(1.0, [this] {
        // Cleared first, because the repeat below goes through the guard at the top of this method
        // and would otherwise stop the waiting for good.
        waitingForRecord_ = false;
        halvorn::storage::Player* player = App::created() ? App::Player() : nullptr;
        if (!player || !player->reachable()) {
            settleOnceTheRecordReads();
            return;
        }
        if (compareWithRecord_) grantCompletedMissingFromRecord();
        // Deliveries answered Pending while the record was unread, granted now.
        for (const engine::StorePurchase& purchase : std::exchange(deferred_, {})) {
            // The list was emptied before the loop, so a delivery deferred meanwhile goes into a
            // fresh one. A purchase without a package, or one that fulfil answers with Pending, is
            // not confirmed and stays open with the store.
            const auto packageId = packageIdForProduct(purchase.productId);
            if (packageId && fulfil(purchase, *packageId, *player) == engine::PurchaseProcessingResult::Complete)
                service_->confirmPendingPurchase(purchase.transactionId);
        }
    }, this);
}

void IAPManager::grantCompletedMissingFromRecord() {
    if (!local_ || !IsInitialized()) return;
    halvorn::storage::Player* player = App::created() ? App::Player() : nullptr;
    if (!player || !player->reachable()) {
        // Remembers that the comparison is still owed; the timer may also be running just for
        // deferred deliveries, and this flag tells the two apart.
        compareWithRecord_ = true;
        settleOnceTheRecordReads();
        return;
    }
    compareWithRecord_ = false;
    for (const engine::StorePurchase& purchase :
         PurchaseFulfillment::completedButNotGranted(local_->finished(), player->NumPurchase())) {
        const auto packageId = packageIdForProduct(purchase.productId);
        if (!packageId) {
            base::Log::error("IAPManager :: completed transaction " + purchase.transactionId + " of product " +
                             purchase.productId + " is missing from the record, and no package sells it");
            continue;
        }
        base::Log::warning("IAPManager :: completed transaction " + purchase.transactionId +
                           " is missing from the record (restored from an older copy?); it is granted now");
        // The answer is not used: the ledger already lists the transaction as finished, so there
        // is nothing left to confirm.
        fulfil(purchase, *packageId, *player);
    }
}

void IAPManager::onInitializeFailed(const std::string& reason) {
    initializing_ = false;
    // PurchasePackage reads this flag to reconnect at the next tap.
    initializeFailed_ = true;
    base::Log::info("OnInitializeFailed InitializationFailureReason:" + reason);
}

bool IAPManager::PurchasePackage(const std::string& packageId) {
    if (!IsInitialized()) {
        base::Log::info("BuyProductID FAIL. Not initialized.");
        // The player is told, and a store that failed to connect is tried again.
        if (storeClosed()) showStoreClosed();
        else showFailure();
        // Retries after a reported failure; while the first connection is still being made, the
        // tap gets just the notice.
        if (initializeFailed_) InitializePurchasing();
        return false;
    }
    const std::string productId = productIdForPackage(packageId);
    const engine::StoreProduct* product = productId.empty() ? nullptr : service_->product(productId);
    if (!product || !product->availableToPurchase) {
        base::Log::info(NOT_AVAILABLE);
        return false;
    }
    if (!roomFor(packageId)) return false;
    // Counted before the request because the service may answer inside it; clearPending would then
    // find no entry and the count would never come down.
    ++pending_[productId];
    service_->initiatePurchase(productId);
    return true;
}

bool IAPManager::PurchaseButtonClick(int productIndex) {
    // With three products, 1 to 3 are accepted and 1 reads slot 0; 0 and 4 are refused.
    if (productIndex < 1 || productIndex > static_cast<int>(inappPurchasesIds.size())) {
        base::Log::info(NOT_AVAILABLE);
        return false;
    }
    // Going back from product to package also rejects empty slots and products that two packages
    // share.
    const auto packageId = packageIdForProduct(inappPurchasesIds[static_cast<std::size_t>(productIndex - 1)]);
    if (!packageId) {
        base::Log::info(NOT_AVAILABLE);
        return false;
    }
    return PurchasePackage(*packageId);
}

bool IAPManager::roomFor(const std::string& packageId) {
    halvorn::storage::Player* player = App::created() ? App::Player() : nullptr;
    if (!player) return true;  // nothing to compare with; the delivery decides
    // The purchases already started count too: each is granted whole.
    base::Decimal credits = PurchaseFulfillment::creditsFor(packageId, *player);
    // For a package worth 500 credits, with two purchases of 1,000 already started, the room asked
    // for is 2,500.
    for (const auto& [product, count] : pending_)
        if (const auto package = packageIdForProduct(product))
            credits += PurchaseFulfillment::creditsFor(*package, *player) * count;
    const halvorn::storage::Account account(*player);
    if (account.fits(credits)) return true;
    base::Log::warning("IAPManager :: " + packageId + " is not sold: its " + credits.toString() +
                       " credits would pass the ceiling (room for " + account.room().toString() + ")");
    // Said at the tap that asked for it, as a closed store is.
    if (hasListener() && listener_.refused) listener_.refused();
    return false;
}

int IAPManager::pendingCount() const {
    int count = 0;
    for (const auto& [product, n] : pending_) count += n;
    return count;
}

void IAPManager::clearPending(const std::string& productId) {
    const auto found = pending_.find(productId);
    // A transaction that no tap of this process started has no entry, and the other counts must
    // stay as they are.
    if (found == pending_.end()) return;
    // The entry goes when its count reaches zero, so the map holds just products with a purchase
    // under way.
    if (--found->second <= 0) pending_.erase(found);
}

engine::PurchaseProcessingResult IAPManager::processPurchase(const engine::StorePurchase& purchase) {
    // Done before the checks so that it happens on each path, including those answered with
    // Pending; otherwise roomFor would keep reserving credits for a purchase that has already been
    // answered.
    clearPending(purchase.productId);
    const auto packageId = packageIdForProduct(purchase.productId);
    halvorn::storage::Player* player = App::created() ? App::Player() : nullptr;
    if (!packageId) {
        // Charged for a product this game does not know: kept open with the store,
        // to be granted by a build that knows it, rather than closed for nothing.
        base::Log::error("IAPManager :: no package sells product " + purchase.productId + "; transaction " +
                         purchase.transactionId + " stays pending");
        return engine::PurchaseProcessingResult::Pending;
    }
    if (!player || !player->reachable()) {
        // Unread, the record cannot say whether the transaction was granted:
        // it is granted once the record reads.
        base::Log::warning("IAPManager :: no player yet for transaction " + purchase.transactionId +
                           "; it stays pending until the record reads");
        // The whole purchase is kept, since the retry needs its product to find the package and
        // its transaction id to confirm it.
        deferred_.push_back(purchase);
        settleOnceTheRecordReads();
        return engine::PurchaseProcessingResult::Pending;
    }
    return fulfil(purchase, *packageId, *player);
}

engine::PurchaseProcessingResult IAPManager::fulfil(const engine::StorePurchase& purchase,
                                                    const std::string& packageId, halvorn::storage::Player& player) {
    // The transaction id goes in with the grant, which is how a repeated delivery is recognised
    // and comes back as AlreadyConsumed.
    const PurchaseFulfillment::Result result =
        PurchaseFulfillment::grant(purchase.transactionId, packageId, player, engine().wallClock().utcNow());
    switch (result.outcome) {
        case PurchaseFulfillment::Outcome::AlreadyConsumed:
            base::Log::info("IAPManager :: transaction " + purchase.transactionId + " was granted before");
            // Complete lets the store close the transaction; returning here avoids a second
            // receipt and second notifications.
            return engine::PurchaseProcessingResult::Complete;
        case PurchaseFulfillment::Outcome::UnknownPackage:
        case PurchaseFulfillment::Outcome::NoRoom:
            // Kept open with the store and delivered when its credits fit.
            return engine::PurchaseProcessingResult::Pending;
        // Handled like a grant up to the last line: the player sees the receipt and the
        // notifications go out, and just the answer to the store differs.
        case PurchaseFulfillment::Outcome::NotSaved:
        case PurchaseFulfillment::Outcome::Granted: break;
    }
    PurchaseModel granted = result.purchase;
    base::Log::info("IAPManager :: granted " + granted.Id() + " for transaction " + purchase.transactionId);
    const std::vector<ConsumableAmountPair> lines = granted.EasyAmountsList();
    deliverGranted(lines);
    NotificationCenter::DefaultCenter().PostNotification(this, "UpdatePlayerStats");
    NotificationCenter::DefaultCenter().PostNotification(this, "OnPurchaseCompleted");
    // A grant that is not on disk yet is answered later: the store delivers it
    // again at the next start, when the consumed id (saved with the grant by
    // any later flush) or its absence decides.
    return result.outcome == PurchaseFulfillment::Outcome::Granted ? engine::PurchaseProcessingResult::Complete
                                                                   : engine::PurchaseProcessingResult::Pending;
}

void IAPManager::onPurchaseFailed(const std::string& productId, const std::string& reason) {
    clearPending(productId);
    base::Log::info("OnPurchaseFailed: FAIL. Product: '" + productId + "', PurchaseFailureReason: " + reason);
    // A cancel still clears the pending count above; it just shows no notice.
    if (reason != engine::PurchaseFailure::USER_CANCELLED) showFailure();
}

void IAPManager::showFailure() {
    // A result is kept just when nobody is subscribed. A listener that left this function unset
    // loses the notice, and an empty optional in the list stands for a failure.
    if (hasListener() && listener_.failed) listener_.failed();
    else if (!hasListener()) undelivered_.emplace_back(std::nullopt);
}

void IAPManager::deliverGranted(const std::vector<ConsumableAmountPair>& lines) {
    // Follows the same rule as showFailure and uses the same list, which keeps receipts and
    // failures in the order they came.
    if (hasListener() && listener_.granted) listener_.granted(lines);
    else if (!hasListener()) undelivered_.emplace_back(lines);
}

// Said at the tap that found the store closed: nobody listening then has nothing to be told later.
void IAPManager::showStoreClosed() {
    if (hasListener() && listener_.closed) listener_.closed();
}

void IAPManager::subscribe(engine::Component& owner, ResultListener listener) {
    // There is one slot, so a new subscriber replaces the current one. It is filled before the
    // loop below, since deliverGranted and showFailure would otherwise put each result back in the
    // list.
    listenerOwner_ = &owner;
    listener_ = std::move(listener);
    // The list is emptied first, so each kept result is handed over once.
    for (const auto& result : std::exchange(undelivered_, {})) {
        if (result) deliverGranted(*result);
        else showFailure();
    }
}

void IAPManager::unsubscribe(const engine::Component& owner) {
    // If A subscribes, then B, and A unsubscribes afterwards, B must keep its place.
    if (listenerOwner_.get() != &owner) return;
    listenerOwner_ = nullptr;
    listener_ = {};
}
