/*
 * Carries a stored award from purchase to payout. PurchaseSuccess raises it, and two routes lead
 * to the popup: TryShowConsolation shows it to a whale immediately, while GrantLowCreditAward sets
 * a session flag that the next OnSpinEnd consumes. Both routes end in showPopup, which reads the
 * stored amount without clearing it; the popup's collect grants the credits and zeroes the award.
 */
#include "progression/ConsolationAward.h"

#include <cmath>

#include "app/App.h"
#include "app/NotificationCenter.h"
#include "base/Log.h"
#include "engine/core/Preferences.h"
#include "engine/toolkit/Label.h"
#include "storage/Account.h"
#include "storage/Player.h"
#include "storage/PackagesManager.h"
#include "store/PurchaseModel.h"
#include "ui/AbstractWindowsManager.h"
#include "engine/toolkit/Localization.h"
#include "storage/GameSession.h"


namespace {

// The single instance, kept for the game's session.
engine::WeakRef<ConsolationAward>& instanceRef() { return halvorn::storage::GameSession::current().instanceOf<ConsolationAward>(); }

halvorn::storage::Player* player() { return App::created() ? App::Player() : nullptr; }

bool showPopup() {
    ConsolationAward* award = ConsolationAward::Instance();
    ConsolationAwardPopup* popup = award ? award->popup.get() : nullptr;
    // Fractions are dropped: 250.75 shows 250 credits. A stored 0.5 is above zero for the callers'
    // checks but truncates to 0 here, so no popup appears.
    const auto credits = static_cast<int>(std::trunc(ConsolationAward::StoredAward()));
    if (!popup || credits <= 0) return false;
    popup->show(credits);
    return true;
}

}  // namespace

// ---- Popup ----

void ConsolationAwardPopup::show(int credits) {
    creditsToGive = credits;
    if (engine::ui::Label* label = creditsGrantedLabel.get())
        label->setText(engine::ui::Localization::numbers().integer(credits));
    // The popup is handed to the windows queue and is not activated here; without a windows
    // manager it holds the amount but is not queued.
    if (AbstractWindowsManager* windows = AbstractWindowsManager::Instance()) windows->AddToQueue(&gameObject());
}

void ConsolationAwardPopup::collect() {
    if (creditsToGive > 0) {
        if (halvorn::storage::Player* p = player()) {
            // The credits and the cleared award are written by the same flush.
            halvorn::storage::Account(*p).grant(creditsToGive, "the consolation award",
                                                [] { engine::Prefs::setFloat(ConsolationAward::AWARD_PREF, 0.f); });
            NotificationCenter::DefaultCenter().PostNotification(this, "UpdatePlayerStats");
        }
    }
    // Zeroing the amount makes a second collect pay nothing. If there was no player, no grant ran
    // and the stored award is still there for another showing.
    creditsToGive = 0;
    gameObject().setActive(false);
}

// ---- Award ----

bool& ConsolationAward::waitingToShowAtSpinEnd() {
    // A local type gives this flag its own slot in the session, starting as false.
    struct Waiting {
        bool waiting = false;
    };
    return halvorn::storage::GameSession::current().get<Waiting>().waiting;
}

ConsolationAward* ConsolationAward::Instance() { return halvorn::storage::GameSession::runningInstanceOf<ConsolationAward>(); }

const engine::MessageTable& ConsolationAward::messages() const {
    return engine::MessageTable::of<ConsolationAward>(Component::messages(), [](auto& t) {
        t.handle("OnSpinEnd", &ConsolationAward::OnSpinEnd);
        t.handle("DataReady", &ConsolationAward::DataReady);
    });
}

void ConsolationAward::awake() {
    // The first instance alive keeps the slot; a later one does not replace it.
    if (!instanceRef()) instanceRef() = this;
    NotificationCenter& center = NotificationCenter::DefaultCenter();
    center.AddObserver(this, "OnSpinEnd");
    center.AddObserver(this, "DataReady");
}

void ConsolationAward::onDestroy() {
    NotificationCenter& center = NotificationCenter::DefaultCenter();
    center.RemoveObserver(this, "OnSpinEnd");
    center.RemoveObserver(this, "DataReady");
    // Clears the slot just when it holds this object, so destroying another instance leaves the
    // registered one reachable.
    if (instanceRef().get() == this) instanceRef().reset();
}

// The limit itself does not count: a total of exactly 90 is not a whale, 90.5 is.
bool ConsolationAward::PlayerIsWhale(const halvorn::storage::Player& p) { return p.TotalPurchase() > WHALE_SPENT; }

float ConsolationAward::StoredAward() { return StoredConsolation::amount(); }

void ConsolationAward::PurchaseSuccess(const std::string& packageId) { StoredConsolation::raiseForPackage(packageId); }

bool ConsolationAward::GrantLowCreditAward() {
    if (StoredAward() <= 0.f) return false;
    // Sets the flag without checking for a whale or a low balance; OnSpinEnd skips those checks
    // too once the flag is set.
    waitingToShowAtSpinEnd() = true;
    return true;
}

bool ConsolationAward::TryShowConsolation() {
    base::Log::warning("TRY SHOW CONSOLATION");
    const halvorn::storage::Player* p = player();
    if (!p || !PlayerIsWhale(*p) || StoredAward() <= 0.f) return false;
    base::Log::warning("... SHOWING!");
    // The award is cleared only when the popup's collect saves its credits.
    return showPopup();
}

void ConsolationAward::OnSpinEnd() {
    if (!waitingToShowAtSpinEnd()) {
        // A whale whose round left less than the minimum bet gets it now.
        const halvorn::storage::Player* p = player();
        // GrantLowCreditAward stands last because it sets the flag: it must run after the whale
        // and balance checks have passed. A balance equal to the minimum bet still allows a round,
        // so it brings no award.
        if (!p || !PlayerIsWhale(*p) || p->credits() >= p->GetMinimumBet() || !GrantLowCreditAward()) return;
    }
    // The flag is cleared whether or not the popup can be shown. The award itself stays stored, so
    // a later round can offer it again.
    waitingToShowAtSpinEnd() = false;
    showPopup();
}

// ---- Whale reward window ----

void OOCWhaleRewardWindow::onEnable() {
    long long credits = 0;
    if (const auto packages = PackagesManager::GetPackagesByType(PackagesManager::CREDITS); packages && !packages->empty()) {
        const auto& first = packages->front();
        // The "amount" field is preferred, and the package's credits are read when it is absent or
        // 0. With no packages the label shows a zero amount.
        credits = first.getInt("amount", 0);
        // The catalogue names a credit package's goods "credits".
        if (credits == 0) credits = PurchaseModel(first).Credits().truncate().toInt64();
    }
    if (engine::ui::Label* label = creditsLabel.get())
        label->setText("+" + engine::ui::Localization::numbers().integer(credits));
}
