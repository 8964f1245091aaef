// The older purchase entry point that the buy-more items use: Purchase(sku)
// buys the package `sku` names through the same flow as a store button
// (confirmation, charge, exactly-once grant, receipt). One per process.
#pragma once

#include <string>

class InAppPurchasesManager {
public:
    static InAppPurchasesManager& Instance();
    // `sku` is a package id ("baccarat_credits3") or its product identifier.
    // False when the purchase could not start (logged).
    bool Purchase(const std::string& sku);
};
