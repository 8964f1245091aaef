/*
 * Turns a sku into a package id and passes it to IAPManager; a sku that matches no product is
 * taken as a package id already.
 */
#include "store/InAppPurchasesManager.h"

#include "base/Log.h"
#include "store/IAPManager.h"

InAppPurchasesManager& InAppPurchasesManager::Instance() {
    static InAppPurchasesManager manager;
    return manager;
}

bool InAppPurchasesManager::Purchase(const std::string& sku) {
    IAPManager* iap = IAPManager::instance();
    if (!iap) {
        base::Log::error("InAppPurchasesManager :: no purchase listener; " + sku + " is not bought");
        return false;
    }
    const std::string packageId = iap->packageIdForProduct(sku).value_or(sku);
    return iap->PurchasePackage(packageId);
}
