// The one listener of the platform's purchase service: registers one
// consumable product per credit package, starts the purchase of the package a
// button shows, and grants every completed transaction from its product
// identifier, exactly once (PurchaseFulfillment), whether or not a tap of this
// process started it. Failures clear that purchase's pending state and show
// the store's failed-purchase notice; a player's cancel shows nothing. When the
// service is ready, what its ledger says was completed and the record lacks
// (a record restored from an older copy) is granted once. One per process,
// placed in the first scene; it survives scene loads.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "engine/services/StoreService.h"
#include "store/PurchaseModel.h"

namespace engine {
class LocalStoreService;
}
namespace halvorn::storage {
class Player;
}

class IAPManager : public engine::Component, public engine::StoreListener {
public:
    // Settings that name the product of each package: this prefix and the package id.
    static constexpr const char* PRODUCT_SETTING_PREFIX = "store_product_";

    IAPManager();
    ~IAPManager() override;

    static IAPManager* instance();

    // The product identifiers, one per credit package in catalogue order.
    std::vector<std::string> inappPurchasesIds;

    // The product of a package ("" when none is set, or when another package
    // names the same product: neither is sold), and the package of a product.
    static std::string productIdForPackage(const std::string& packageId);
    std::optional<std::string> packageIdForProduct(const std::string& productId) const;

    void InitializePurchasing();
    bool IsInitialized() const;
    // Starts the purchase of the package's own product; false (logged) when
    // the service is not ready, the package has no product to sell, or its
    // credits (with those of the purchases already started) would not fit
    // under the ceiling: then nothing is charged and the store says why.
    bool PurchasePackage(const std::string& packageId);
    // The product at 1-based `productIndex` of inappPurchasesIds.
    bool PurchaseButtonClick(int productIndex);

    int pendingCount() const;
    // What a listener (the store's view) hears of purchases: the receipt lines of
    // each granted purchase, and each failure to show.
    struct ResultListener {
        std::function<void(const std::vector<ConsumableAmountPair>& lines)> granted;
        std::function<void()> failed;
        // A purchase asked for while the store is closed (its ledger out of reach).
        std::function<void()> closed;
        // A purchase refused before any charge: its credits would pass the ceiling.
        std::function<void()> refused;
    };
    // One listener at a time, held while `owner` lives. Results that came while
    // nobody listened are handed to it at once, in the order they came.
    void subscribe(engine::Component& owner, ResultListener listener);
    void unsubscribe(const engine::Component& owner);
    bool hasListener() const { return listenerOwner_.get() != nullptr; }

    // Closed because the store's ledger cannot be reached: no purchase starts,
    // and the store says so.
    bool storeClosed() const;

    engine::StoreService& service() { return *service_; }
    // Another service (tests, a platform store) replaces the local one before start.
    void setService(std::unique_ptr<engine::StoreService> service);
    engine::LocalStoreService* localService() const { return local_; }

    // The service's callbacks.
    void onInitialized() override;
    void onInitializeFailed(const std::string& reason) override;
    engine::PurchaseProcessingResult processPurchase(const engine::StorePurchase& purchase) override;
    void onPurchaseFailed(const std::string& productId, const std::string& reason) override;

protected:
    void awake() override;
    void start() override;

private:
    // Grants a charged transaction through PurchaseFulfillment, shows its
    // receipt and answers the store.
    engine::PurchaseProcessingResult fulfil(const engine::StorePurchase& purchase, const std::string& packageId,
                                            halvorn::storage::Player& player);
    // Grants, once, what the ledger says was completed and the record lacks;
    // while the record is not read yet, that waits for it.
    void grantCompletedMissingFromRecord();
    // Every second until the record reads, then: the comparison above and the
    // deliveries that had to wait for the record.
    void settleOnceTheRecordReads();
    void showFailure();
    void showStoreClosed();
    void clearPending(const std::string& productId);
    bool roomFor(const std::string& packageId);

    std::unique_ptr<engine::StoreService> service_;
    engine::LocalStoreService* local_ = nullptr;
    bool initializing_ = false;
    bool initializeFailed_ = false;
    std::map<std::string, int> pending_;
    void deliverGranted(const std::vector<ConsumableAmountPair>& lines);

    engine::WeakRef<engine::Component> listenerOwner_;
    ResultListener listener_;
    // Results kept for the next listener: receipt lines, or none for a failure.
    std::vector<std::optional<std::vector<ConsumableAmountPair>>> undelivered_;
    bool compareWithRecord_ = false;
    bool waitingForRecord_ = false;
    std::vector<engine::StorePurchase> deferred_;
};
