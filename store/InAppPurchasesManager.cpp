/*
 * Resolves a sku to a package id and hands it to IAPManager, which runs the purchase.
 */
#include "store/InAppPurchasesManager.h"

#include "base/Log.h"
#include "store/IAPManager.h"
#include "storage/GameSession.h"

InAppPurchasesManager& InAppPurchasesManager::Instance() {
    return halvorn::storage::GameSession::current().get<InAppPurchasesManager>();
}

bool InAppPurchasesManager::Purchase(const std::string& sku) {
    IAPManager* iap = IAPManager::instance();
    if (!iap) {
        base::Log::error("InAppPurchasesManager :: no purchase listener; " + sku + " is not bought");
        return false;
    }
    // A sku that matches no product is passed on unchanged, as a package id.
    const std::string packageId = iap->packageIdForProduct(sku).value_or(sku);
    return iap->PurchasePackage(packageId);
}
