// The platform store's in-app purchase service as the game sees it:
// consumable products by identifier, initialisation with a listener, starting
// a purchase, and the completion and failure callbacks. As platform stores do,
// the service keeps each charged transaction until the game answers that it
// is complete, and delivers it again at every initialisation until then.
// LocalStoreService stands in for a platform store.
#pragma once

#include <string>
#include <vector>

namespace engine {

struct StoreProduct {
    std::string id;
    std::string title;           // what the confirmation sheet says is bought
    std::string localizedPrice;  // the price the sheet shows, such as "$4.99"
    bool availableToPurchase = true;
};

// One charged purchase, delivered to the game until it answers Complete.
struct StorePurchase {
    std::string transactionId;
    std::string productId;
};

enum class PurchaseProcessingResult { Complete, Pending };

// Reasons a purchase fails, as the service words them.
namespace PurchaseFailure {
inline constexpr const char* PURCHASING_UNAVAILABLE = "purchasing unavailable";
inline constexpr const char* PRODUCT_UNAVAILABLE = "product unavailable";
inline constexpr const char* USER_CANCELLED = "user cancelled";
}  // namespace PurchaseFailure

class StoreListener {
public:
    virtual ~StoreListener() = default;
    virtual void onInitialized() = 0;
    virtual void onInitializeFailed(const std::string& reason) = 0;
    // Complete lets the service finish the transaction; Pending keeps it
    // until confirmPendingPurchase, or for the next initialisation.
    virtual PurchaseProcessingResult processPurchase(const StorePurchase& purchase) = 0;
    virtual void onPurchaseFailed(const std::string& productId, const std::string& reason) = 0;
};

class StoreService {
public:
    virtual ~StoreService() = default;

    // Registers the products and connects; the listener hears the answer later.
    virtual void initialize(std::vector<StoreProduct> products, StoreListener& listener) = 0;
    virtual bool isInitialized() const = 0;
    // Null when no product has that identifier (or before initialisation).
    virtual const StoreProduct* product(const std::string& productId) const = 0;
    virtual void initiatePurchase(const std::string& productId) = 0;
    // Finishes a transaction that was answered Pending.
    virtual void confirmPendingPurchase(const std::string& transactionId) = 0;
};

}  // namespace engine
