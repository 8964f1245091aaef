/*
 * Turns catalogue packages into purchase models, picks the ones to display near a price target,
 * and passes window requests on to StoreView. GetDisplayPurchases sets the target,
 * TranslatePackages supplies the models and PullNearestPackagesFromList selects among them. Window
 * requests open nothing while there is no StoreView. The out-of-credits flow takes two calls:
 * ShowOutOfCreditsMessage records whether the buy window should follow, and
 * ResumeAfterOutOfCredits opens it.
 */
#include "store/StoreController.h"

#include <cmath>
#include <cstdio>

#include "app/App.h"
#include "base/Log.h"
#include "engine/core/WeakRef.h"
#include "store/VipHandler.h"
#include "rules/PackageSelection.h"
#include "storage/Player.h"
#include "storage/GameSession.h"
#include "storage/PackagesManager.h"
#include "store/StoreView.h"

namespace {

// The single instance, kept for the game's session.
engine::WeakRef<StoreController>& instanceRef() { return halvorn::storage::GameSession::current().instanceOf<StoreController>(); }

std::string twoDecimals(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

}  // namespace

StoreController* StoreController::Instance() { return halvorn::storage::GameSession::runningInstanceOf<StoreController>(); }

// Without a controller the answer is true, so debug lines are logged when none exists.
bool StoreController::LogDebug() {
    const StoreController* controller = Instance();
    return !controller || controller->debug;
}

void StoreController::debugLog(const std::string& line) {
    if (LogDebug()) base::Log::info(line);
}

void StoreController::awake() {
    // The first controller wins: a later one destroys its own game object and returns before it
    // can replace the reference.
    if (instanceRef() && instanceRef().get() != this) {
        engine::GameObject::destroy(&gameObject());
        return;
    }
    instanceRef() = this;
}

void StoreController::onDestroy() {
    // A duplicate rejected by awake must not clear the reference to the controller that stays.
    if (instanceRef().get() == this) instanceRef().reset();
}

std::vector<PurchaseModel> StoreController::TranslatePackages(Consumable kind) {
    const std::string name(consumableName(kind));
    debugLog("C c c c c c c c c : " + name);
    std::vector<PurchaseModel> models;
    // A kind without packages logs an error and yields an empty list, which leads to an empty
    // selection further on.
    const auto packages = PackagesManager::GetPackagesByType(name);
    if (!packages) {
        base::Log::error("NO PACKAGES FOUND FOR " + name + ". PROBABLY NOT THE RIGHT GAME OR SOMETHING.");
        return models;
    }
    for (const auto& package : *packages) models.emplace_back(package);
    return models;
}

std::vector<PurchaseModel> StoreController::PullNearestPackagesFromList(const std::vector<PurchaseModel>& list,
                                                                        float priceTarget, int count,
                                                                        bool preferredIsCheapestPackage) {
    // Prices keep the order of the list, so the positions in the window can index the list
    // directly.
    std::vector<float> prices;
    prices.reserve(list.size());
    for (const PurchaseModel& model : list) prices.push_back(model.SalePrice());
    const PackageWindow window = PackageSelection::pullNearest(prices, priceTarget, count, preferredIsCheapestPackage);
    std::vector<PurchaseModel> chosen;
    // A negative index means nothing was found; return before the log line below uses it as an
    // index.
    if (window.nearest < 0) return chosen;
    if (LogDebug()) {
        base::Log::info("##### Nearest package to $" + twoDecimals(priceTarget) + " is " +
                        list[static_cast<std::size_t>(window.nearest)].toString());
        if (preferredIsCheapestPackage)
            base::Log::info("upperBoundIndex: " + std::to_string(window.upperBefore) +
                            ", lowerBoundIndex: " + std::to_string(window.lowerBefore));
    }
    if (window.wholeTable) {
        base::Log::warning("Not enough packages for numToDisplay. Returning whole collection.");
    } else {
        debugLog("... upperBoundIndex: " + std::to_string(window.upper) +
                 ", lowerBoundIndex: " + std::to_string(window.lower));
    }
    for (int position : window.positions) chosen.push_back(list[static_cast<std::size_t>(position)]);
    return chosen;
}

std::vector<PurchaseModel> StoreController::GetDisplayPurchases(Consumable kind, int count,
                                                                PackagePreference preference,
                                                                const halvorn::storage::Player* player) {
    // A null player falls back to the app's own, and stays null when the app has not been created.
    if (!player) player = App::created() ? App::Player() : nullptr;
    const std::vector<PurchaseModel> packages = TranslatePackages(kind);
    if (preference == PackagePreference::NEXT_VIP_LEVEL && player && !VipHandler::IsMaxLevel(*player)) {
        // If 20.40 is still needed, the floor is 20 and the target becomes 19.99.
        const float target = std::floor(VipHandler::AmountNeededForNextVIPLevel(*player)) - 0.01f;
        return PullNearestPackagesFromList(packages, target, count, true);
    }
    // NEXT_VIP_LEVEL also lands here when the player is at the top level or absent. Without a
    // player the target is 0.
    if (preference == PackagePreference::LAST_PURCHASE || preference == PackagePreference::NEXT_VIP_LEVEL) {
        const float target = player ? player->LastPurchasePrice() : 0.f;
        return PullNearestPackagesFromList(packages, target, count, false);
    }
    return {};
}

void StoreController::ShowBuyWindow(Consumable tab) {
    if (StoreView* view = StoreView::Instance()) view->OpenStore(tab);
}

void StoreController::ShowOutOfCreditsMessage(bool showCouponAfter, bool showBuyWindowAfter) {
    // Stored before the view is asked to show the message; each call overwrites the earlier
    // choice.
    showCouponAfter_ = showCouponAfter;
    showBuyWindowAfter_ = showBuyWindowAfter;
    if (StoreView* view = StoreView::Instance()) view->ShowOutOfCredits();
}

void StoreController::ResumeAfterOutOfCredits() {
    // Copied and cleared before the window opens, so a second resume without a new message opens
    // nothing.
    const bool open = showBuyWindowAfter_;
    showCouponAfter_ = false;
    showBuyWindowAfter_ = false;
    if (open) ShowBuyWindow(Consumable::credits);
}

void StoreController::ShowWatchVideosWindow() {
    if (StoreView* view = StoreView::Instance()) view->ShowWatchVideosWindow();
}

void StoreController::ShowVipWindow() {
    if (StoreView* view = StoreView::Instance()) view->ShowVipWindow();
}
