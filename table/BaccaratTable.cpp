// The table around its rounds: start, data arrival, the table lock, the deal
// button's two states, the out-of-credits message and the next betting phase.
#include <algorithm>
#include <exception>
#include <string>

#include "ads/AdManager.h"
#include "app/App.h"
#include "app/BaccaratApp.h"
#include "app/NotificationCenter.h"
#include "store/StoreRoot.h"
#include "base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Preferences.h"
#include "rules/Economy.h"
#include "social/ClubManager.h"
#include "storage/Account.h"
#include "storage/BaccaratDataHandler.h"
#include "storage/Player.h"
#include "table/Baccarat.h"
#include "table/ChipTable.h"
#include "table/GameHistoryPanel.h"
#include "table/GameTutorial.h"
#include "table/TablePresenter.h"
#include "rules/RandomSet.h"
#include "table/RoundInFlight.h"
#include "table/SqueezeSetting.h"
#include "ui/AbstractWindowsManager.h"
#include "storage/GameSession.h"

using base::Decimal;

Baccarat::Baccarat() = default;
Baccarat::~Baccarat() = default;

const engine::MessageTable& Baccarat::messages() const {
    // Only the names sent from elsewhere: the notifications it observes, the
    // deal button's two messages, and the end of the shuffle presentation.
    // The scene's other controls call the table through typed actions.
    return engine::MessageTable::of<Baccarat>(Component::messages(), [](auto& t) {
        t.handle("OnDataReady", &Baccarat::OnDataReady);
        t.handle("OnStoreClose", &Baccarat::OnStoreClose);
        t.handle("dealButtonPressed", &Baccarat::dealButtonPressed);
        t.handle("rebetClicked", &Baccarat::rebetClicked);
    });
}

TablePresenter& Baccarat::view() {
    if (TablePresenter* presenter = presenter_.get()) return *presenter;
    TablePresenter* own = gameObject().getComponent<TablePresenter>();
    if (!own) own = &gameObject().addComponent<TablePresenter>();
    presenter_ = own;
    return *own;
}

engine::TimerId Baccarat::later(double seconds, void (Baccarat::*step)()) {
    if (isDestroying()) return {};
    return engine().scheduler().after(
        seconds,
        [this, step] {
            // A step that fails is logged and ends the round, as the engine does
            // for a failed timed call by name.
            try {
                (this->*step)();
            } catch (const std::exception& failure) {
                base::Log::error(std::string("Baccarat :: a timed step failed: ") + failure.what());
                onCallFailed(failure.what());
            }
        },
        this);
}

// ---- Start ----

void Baccarat::start() {
    NotificationCenter::DefaultCenter().AddObserver(this, "OnStoreClose");
    NotificationCenter::DefaultCenter().AddObserver(this, "OnDataReady");

    std::array<ChipLayout*, BET_CHOICES_NUMBER> stacks{};
    for (int spot = 0; spot < BET_CHOICES_NUMBER; ++spot) {
        stacks[spot] = chipStacks[spot].get();
        if (stacks[spot]) chipBouceBackPos_[spot] = stacks[spot]->transform().localPosition();
    }
    pump_.bindStacks(stacks);
    pump_.bindFlags(bets_.playerIsMaxBetting, bets_.showMaxBetSet, bets_.playerRebetOrDblOrComb);
    pump_.hideSideBetPanel = [this] { view().showSideBetPanel(false); };

    TablePresenter& shows = view();
    shows.setDealEnabled(false);
    shows.showClear(false);
    shows.showSqueeze(false);
    shows.showTableBackground(BACKGROUND_RESOURCE);

    if (!StoreRoot::Instance()) base::Log::error("Store did not instantiate");
    // A player already known (the data arrived before this start) needs no second post.
    if (!player() && (BaccaratApp::Data() || App::Player())) OnDataReady();

    if (!session().shoeFilled) {
        deck().fill();
        startCardShuffle();
        session().shoeFilled = true;
    } else {
        // The shoe goes on; the history panel shows its saved rounds and the
        // table opens once the player is known.
        if (GameHistoryPanel* panel = historyPanel.get()) panel->gameHistoryResume();
        enableGameLock();
        recheckPlayerIsNew();
    }
    refreshCardsLabels();
}

void Baccarat::onDestroy() { forgetUnshownCards(); }

void Baccarat::update() {
    if (pump_.hasWaitingChips() || pump_.chipFrameTimer > 0) {
        pump_.frameStep();
    } else {
        if (clearChipEnable_) dragFrame();
        if (isHoverChipEnabled_) hoverChipFrame();
    }
}

void Baccarat::OnDataReady() {
    halvorn::storage::Player* record = nullptr;
    if (BaccaratData::BaccaratDataHandler* data = BaccaratApp::Data()) record = &data->getPlayer();
    if (!record) record = App::Player();
    if (!record) return;
    round_.setPlayer(record);
    // A round whose returns never reached the credits gives its stakes back.
    RoundInFlight::refundOnce(*record);
    view().refreshCreditDisplay();
    const bool maxBetting = bets_.playerIsMaxBetting;
    calcBetAmounts();
    bets_.playerIsMaxBetting = maxBetting;
    round_.rememberExpBar();
    updateExpBar();
    checkRebetAvailable();
}

void Baccarat::OnStoreClose() { checkRebetAvailable(); }

void Baccarat::recheckPlayerIsNew() {
    if (!player()) {
        later(1.0, &Baccarat::recheckPlayerIsNew);
        return;
    }
    GameTutorial* guide = tutorial.get();
    if (engine::Prefs::getInt(TUTORIAL_PREF, 0) == 0 && guide) {
        // The table stays locked until the tutorial's last screen.
        enableGameLock();
        guide->startTutorial();
        return;
    }
    disableGameLock();
    lockHistory(false);
}

void Baccarat::startGameAfterTutorial() {
    disableGameLock();
    lockHistory(false);
    if (!SqueezeSetting::Offered() && squeezeOffer) {
        SqueezeSetting::MarkOffered();
        squeezeOffer->setActive(true);
    }
}

// ---- Lock and deal button ----

void Baccarat::enableGameLock() {
    isGameLocked_ = true;
    view().setDoubleBetGreyOut(true);
    view().showClickBlocker(true);
}

void Baccarat::disableGameLock() {
    isGameLocked_ = false;
    view().showClickBlocker(false);
    NotificationCenter::DefaultCenter().PostNotification(nullptr, "ShowClubsDailyReport");
}

void Baccarat::toggleGameLock() {
    if (GameHistoryPanel* panel = historyPanel.get(); panel && panel->getLocked()) return;
    isGameLocked_ = !isGameLocked_;
    view().showClickBlocker(isGameLocked_);
}

void Baccarat::lockHistory(bool locked) {
    if (GameHistoryPanel* panel = historyPanel.get()) panel->setLocked(locked);
}

void Baccarat::toggleDealRebet(bool toDeal) {
    view().showDealOrRebet(toDeal);
    bets_.isShowingRebet = !toDeal;
}

void Baccarat::onDisabledDeal() {
    base::Log::info("Disable deal");
    view().showBetPrompt();
}

void Baccarat::showOutOfCredits() {
    view().showOutOfCredits();
    if (outOfCreditsHook) outOfCreditsHook();
}

void Baccarat::disableButtons() { view().hideBettingControls(); }

// ---- Next betting phase ----

void Baccarat::setupBetButtons() {
    view().showBettingControls();

    if (betsAtTen_ == BETTING_TIP_DEALS) {
        betsAtTen_ = BETTING_TIP_DEALS + 1;
        showRandomBetTip();
    }

    bets_.keepForRebet();
    view().showTotalBet(bets_.totalBet);
    bets_.isBettingDisabled = false;

    view().disableAllHighlights();
    view().setDoubleBetGreyOut(true);
    const int leftMost = chipTable ? chipTable->currLeftMostIndx : 0;
    betFlyoutSelected(selectedChip_ + 2 * leftMost);
    resetBoard();
    // The round is over as the player sees it: the awards waiting for a round's end show now.
    NotificationCenter::DefaultCenter().PostNotification(this, "OnSpinEnd");
}

void Baccarat::showRandomBetTip() {
    betTipShown_ = true;
    view().showBetTip(RandomSet::singleInRange(0, 1) == 0);
}

void Baccarat::resetBoard() {
    if (deck().reshuffleIfLow()) {
        if (GameHistoryPanel* panel = historyPanel.get()) panel->resetBoard();
        refreshCardsLabels();
        startCardShuffle();
    }
    for (const engine::WeakRef<engine::GameObject>& card : round_.clearHands())
        if (engine::GameObject* object = card.get()) engine::GameObject::destroy(object);
    view().clearHands();
    round_.clearHandResults();
    pump_.dropWaitingChips();
}
