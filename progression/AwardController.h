// Award receipts at data-ready: the controller asks the store to show the
// receipts of the awards waiting (none are kept on the device, so the list
// is empty and nothing shows); the checker names the coupon kinds that are
// awards and finds the new-award window.
#pragma once

#include <string>

#include "app/OnDataReadySubscriber.h"
#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"

class NewAwardWindow;

class AwardController : public OnDataReadySubscriber {
protected:
    void DoOnDataReady() override;
};

class AwardPopupChecker : public OnDataReadySubscriber {
public:
    engine::WeakRef<engine::GameObject> Window;

    static bool couponIsAward(const std::string& couponType);
    // The window's component, found on first use.
    NewAwardWindow* awardWindow();

private:
    engine::WeakRef<NewAwardWindow> window_;
};
