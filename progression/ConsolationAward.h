// A consolation for big spenders who run out of credits: each purchase raises
// the stored award to a quarter of the package's credits (the largest since it
// was last paid), and a whale who runs dry is shown it. The award stays stored
// until the popup's collect has saved its credits, in the same flush.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"
#include "store/StoredConsolation.h"

namespace engine::ui {
class Label;
}
namespace halvorn::storage {
class Player;
}

class ConsolationAwardPopup : public engine::Component {
public:
    engine::WeakRef<engine::ui::Label> creditsGrantedLabel;
    int creditsToGive = 0;

    // Shows `credits` and queues the popup.
    void show(int credits);
    // Pays the amount, forgets the stored award, saves both at once, hides.
    void collect();
};

class ConsolationAward : public engine::Component {
public:
    static constexpr const char* AWARD_PREF = StoredConsolation::AWARD_PREF;
    static constexpr float WHALE_SPENT = 90.f;

    engine::WeakRef<ConsolationAwardPopup> popup;

    static ConsolationAward* Instance();
    static bool PlayerIsWhale(const halvorn::storage::Player& player);
    static float StoredAward();
    // Raises the stored award after a purchase of `packageId`; the caller's
    // flush saves it with the purchase.
    static void PurchaseSuccess(const std::string& packageId);
    // Arranges for a stored award to be shown at the next round's end.
    static bool GrantLowCreditAward();
    // Shows the stored award to a whale now; true when it did.
    static bool TryShowConsolation();

    // A stored award waits for the next round's end (kept for the game's session).
    static bool& waitingToShowAtSpinEnd();

    void OnSpinEnd();
    void DataReady() {}
    const engine::MessageTable& messages() const override;

protected:
    void awake() override;
    void onDestroy() override;
};

// The small window showing the credits of the first credit package.
class OOCWhaleRewardWindow : public engine::Component {
public:
    engine::WeakRef<engine::ui::Label> creditsLabel;

protected:
    void onEnable() override;
};
