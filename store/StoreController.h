// The store's single instance: which packages a tab or an upsell shows (the
// window around the player's last purchase or the next VIP threshold), the
// store debug switch, and the operations that open the store's windows.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "rules/StoreKinds.h"
#include "store/PurchaseModel.h"

namespace halvorn::storage {
class Player;
}

class StoreController : public engine::Component {
public:
    // Store debug lines are written only while this is on (set in the scene).
    bool debug = false;

    // The live controller, or null.
    static StoreController* Instance();
    // True when no controller exists or its debug switch is on.
    static bool LogDebug();
    // Writes `line` to the log when LogDebug is on.
    static void debugLog(const std::string& line);

    // At most `count` packages of `kind` to show, chosen around the player's
    // last purchase price or the next VIP threshold; empty for another
    // preference value. `player` defaults to the host's.
    static std::vector<PurchaseModel> GetDisplayPurchases(Consumable kind, int count, PackagePreference preference,
                                                          const halvorn::storage::Player* player = nullptr);
    // Every entry of the kind's table as a model, in table order.
    static std::vector<PurchaseModel> TranslatePackages(Consumable kind);
    static std::vector<PurchaseModel> PullNearestPackagesFromList(const std::vector<PurchaseModel>& list,
                                                                  float priceTarget, int count,
                                                                  bool preferredIsCheapestPackage);

    // Opens the store on the tab of `tab`.
    void ShowBuyWindow(Consumable tab);
    // Queues the out-of-credits message and marks that the credits tab opens
    // when it ends.
    void ShowOutOfCreditsMessage(bool showCouponAfter, bool showBuyWindowAfter);
    // Called when the out-of-credits message ends inside the store.
    void ResumeAfterOutOfCredits();
    void ShowWatchVideosWindow();
    void ShowVipWindow();

    bool showBuyWindowAfterOutOfCredits() const { return showBuyWindowAfter_; }

protected:
    void awake() override;
    void onDestroy() override;

private:
    bool showCouponAfter_ = false;
    bool showBuyWindowAfter_ = false;
};
