/*
 * Hands the store view an empty receipt list once data is ready, and matches coupon kinds by
 * exact, case-sensitive text.
 */
#include "progression/AwardController.h"

#include <vector>

#include "progression/NewAwardWindow.h"
#include "store/StoreViewUI.h"

void AwardController::DoOnDataReady() {
    if (StoreViewUI* view = StoreViewUI::Instance()) view->ShowReceipts(std::vector<ConsumableAmountPair>{});
}

bool AwardPopupChecker::couponIsAward(const std::string& couponType) {
    return couponType == "credits" || couponType == "coins" || couponType == "keys";
}

NewAwardWindow* AwardPopupChecker::awardWindow() {
    // A lookup that found nothing leaves the reference empty, so the next call tries again.
    if (!window_)
        if (engine::GameObject* object = Window.get()) window_ = object->getComponent<NewAwardWindow>();
    return window_.get();
}
