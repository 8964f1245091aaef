/*
 * Works out a consolation award from a package's credits and keeps the largest one in the
 * preferences.
 */
#include "store/StoredConsolation.h"

#include "engine/core/Preferences.h"
#include "storage/PackagesManager.h"
#include "store/PurchaseModel.h"

float StoredConsolation::amount() { return static_cast<float>(engine::Prefs::getFloat(AWARD_PREF, 0.f)); }

void StoredConsolation::raiseForPackage(const std::string& packageId) {
    const auto package = PackagesManager::GetPackageById(packageId);
    if (!package) return;
    double credits = package->getJsonDictionary("rewards").getFloat("credits", 0.f);
    if (credits <= 0) credits = package->getFloat("amount", 0.f);
    // The catalogue's credit packages name their goods "credits" at the top.
    if (credits <= 0) credits = PurchaseModel(*package).Credits().toDouble();
    // 100,000 credits make an award of 25,000.
    const auto award = static_cast<float>(credits * SHARE_OF_PURCHASE);
    // A package without credits gives 0, which is never above a stored award, so nothing is
    // written.
    if (amount() < award) engine::Prefs::setFloat(AWARD_PREF, award);
}
