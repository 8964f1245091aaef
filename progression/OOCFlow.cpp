/*
 * Follows a store visit made for lack of credits and decides what comes after it. show notes the
 * player's credits and sets OOCFlowWaitingForStoreClose; when "OnStoreClose" arrives, the balance
 * is compared with that note, and a player who gained nothing gets the bonus count-down. Until
 * then, showing turns further calls to show away. "OnSpinEnd" works apart from this and raises the
 * table's message when the credits no longer cover a bet.
 */
#include "progression/OOCFlow.h"

#include "app/App.h"
#include "app/NotificationCenter.h"
#include "base/Log.h"
#include "progression/BonusCollectCountdown.h"
#include "progression/ConsolationAward.h"
#include "progression/OutOfCreditsMessage.h"
#include "storage/Player.h"
#include "store/StoreController.h"
#include "ui/ConnectionlessPopupManager.h"
#include "storage/GameSession.h"

namespace {

// The single instance, kept for the game's session.
engine::WeakRef<OOCFlow>& instanceRef() { return halvorn::storage::GameSession::current().instanceOf<OOCFlow>(); }

halvorn::storage::Player* player() { return App::created() ? App::Player() : nullptr; }

}  // namespace

OOCFlow* OOCFlow::Instance() { return halvorn::storage::GameSession::runningInstanceOf<OOCFlow>(); }

void OOCFlow::Show() {
    if (OOCFlow* flow = Instance()) flow->show();
}

const engine::MessageTable& OOCFlow::messages() const {
    return engine::MessageTable::of<OOCFlow>(Component::messages(), [](auto& t) {
        t.handle("OnStoreClose", &OOCFlow::OnStoreClose);
        t.handle("OnSpinEnd", &OOCFlow::OnSpinEnd);
    });
}

void OOCFlow::awake() {
    if (!instanceRef()) instanceRef() = this;
    NotificationCenter& center = NotificationCenter::DefaultCenter();
    center.AddObserver(this, "OnStoreClose");
    center.AddObserver(this, "OnSpinEnd");
}

void OOCFlow::onDestroy() {
    NotificationCenter& center = NotificationCenter::DefaultCenter();
    center.RemoveObserver(this, "OnStoreClose");
    center.RemoveObserver(this, "OnSpinEnd");
    // A second instance never took the slot, so its destruction must leave the registered one in
    // place.
    if (instanceRef().get() == this) instanceRef().reset();
}

void OOCFlow::show() {
    if (showing) return;
    showing = true;
    const engine::GameObject* message = tableMessage.get();
    const OutOfCreditsMessage* asked = message ? message->getComponent<OutOfCreditsMessage>() : nullptr;
    // A message with an OutOfCreditsMessage counts while it is still queued, any other object only
    // while it is visible. If neither holds, the store is asked to show its own.
    if (!message || !(asked ? asked->pending() : message->activeInHierarchy())) {
        if (StoreController* store = StoreController::Instance()) store->ShowOutOfCreditsMessage(true, true);
    }
    if (const halvorn::storage::Player* p = player()) initialPlayerAmount = p->credits();
    if (logDebug) base::Log::error("FLOW TO SHOW: PurchaserFlow");
    if (ConsolationAward::TryShowConsolation()) {
        if (logDebug) base::Log::error("Purchaser is Whale with consolation. Aborting.");
        // The waiting flag stays false here, so the store's closing brings no count-down on top of
        // the consolation.
        return;
    }
    OOCFlowWaitingForStoreClose = true;
}

void OOCFlow::OnStoreClose() {
    const halvorn::storage::Player* p = player();
    // Only a real gain counts: entering with 50 and leaving with 50 still leads to the count-down,
    // leaving with 51 does not.
    if (p && p->credits() > initialPlayerAmount) {
        OOCFlowWaitingForStoreClose = false;
    } else if (OOCFlowWaitingForStoreClose) {
        if (logDebug) base::Log::error("TODO - open new bonus collect reminder popup");
        if (ConnectionlessPopupManager* popups = ConnectionlessPopupManager::Instance()) {
            popups->EnableWindow<BonusCollectCountdown>(COUNTDOWN_PRIORITY, false);
        }
        OOCFlowWaitingForStoreClose = false;
    }
    showing = false;
}

void OOCFlow::OnSpinEnd() {
    const halvorn::storage::Player* p = player();
    // Credits equal to the minimum bet still allow a round: with a minimum of 100, a balance of
    // 100 returns here and 99 shows the message.
    if (!p || p->credits() >= p->GetMinimumBet()) return;
    if (showTableMessage) showTableMessage();
}
