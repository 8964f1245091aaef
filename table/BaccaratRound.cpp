// The conductor of the table: start, data arrival, the table lock, the deal
// button's two states, the deal, the end of a round with its experience and
// level-ups, and the next betting phase.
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
        t.handle("onCardShuffleEnd", &Baccarat::onCardShuffleEnd);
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
    if (!player_ && (BaccaratApp::Data() || App::Player())) OnDataReady();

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
    player_ = record;
    // A round whose returns never reached the credits gives its stakes back.
    RoundInFlight::refundOnce(*player_);
    view().refreshCreditDisplay();
    const bool maxBetting = bets_.playerIsMaxBetting;
    calcBetAmounts();
    bets_.playerIsMaxBetting = maxBetting;
    lastExp_ = player_->experience();
    lastMaxExp_ = session().economy().xpNeeded;
    updateExpBar();
    checkRebetAvailable();
}

void Baccarat::OnStoreClose() { checkRebetAvailable(); }

void Baccarat::recheckPlayerIsNew() {
    if (!player_) {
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

void Baccarat::chargeStakes(const Decimal& stakes) {
    if (!player_) return;
    if (halvorn::storage::Account(*player_).stake(stakes)) totalSpent_ += stakes;
    view().refreshCreditDisplay();
}

void Baccarat::creditReturns(const Decimal& returns) {
    if (!player_) return;
    halvorn::storage::Account(*player_).settle(returns);
    view().refreshCreditDisplay();
}

// ---- Deal ----

void Baccarat::dealButtonPressed() {
    if (isGameLocked_) return;
    if (credits() < bets_.totalBet) {
        showOutOfCredits();
        return;
    }
    // A press while an interstitial is awaited (one that failed to show never
    // calls back) deals now, and the late callback is then ignored.
    const bool wasAwaiting = awaitingInterstitial_;
    awaitingInterstitial_ = false;
    AdManager* ads = AdManager::Instance();
    if (!wasAwaiting && ads && ads->IsInterstitialAdAvailable()) {
        awaitingInterstitial_ = true;
        engine::WeakRef<Baccarat> self(this);
        ads->ShowInterstitialAd([self] {
            Baccarat* table = self.get();
            if (!table || !table->awaitingInterstitial_) return;
            table->awaitingInterstitial_ = false;
            table->finishDeal();
        });
        return;
    }
    finishDeal();
}

void Baccarat::finishDeal() {
    pump_.dropWaitingChips();
    view().setSideBetButtonEnabled(false);
    disableButtons();
    totalSpent_ = 0;
    playerLeveled_ = false;
    if (bets_.bet == 100) ++betsAtTen_;
    if (credits() < bets_.sideBet) bets_.sideBet = 0;
    // The round is recorded in the same save that charges its stakes.
    chargeStakes(bets_.totalBet);
    deck().countRound();
    refreshCardsLabels();
    bets_.isBettingDisabled = true;
    bets_.prevMaxBet = bets_.playerIsMaxBetting;
    try {
        dealRound();
    } catch (const std::exception& failure) {
        abandonRound(failure.what());
    }
}

void Baccarat::disableButtons() { view().hideBettingControls(); }

// ---- End of round ----

void Baccarat::endOfRound(const Settlement& settlement) {
    if (settlement.hasWin()) {
        if (player_ && bets_.totalBet >= player_->credits() * Decimal(75, 2)) {
            if (AbstractWindowsManager* windows = AbstractWindowsManager::Instance(); windows && bigWinEffect)
                windows->AddToQueue(bigWinEffect.get(), BIG_WIN_PRIORITY);
        } else if (!smallWinSounds.empty()) {
            const int pick = RandomSet::singleInRange(0, static_cast<int>(smallWinSounds.size()) - 1);
            engine().sounds().play(smallWinSounds[pick]);
        }
    }
    // Doubled during a "2x_XP" happy hour.
    const std::int32_t xp =
        experienceFromSpent(static_cast<float>(totalSpent_.toDouble())) * (experienceMultiplier ? experienceMultiplier() : 1);
    expGainLevelUpStuff(xp);
    // The returns are credited in the same save that forgets the round and
    // keeps the experience, the level and the rewards a level-up owes.
    creditReturns(totalWinnings_);
    calcBetAmounts();
    showAds();
    calcSideBetAmounts();
    view().setSideBetMainLabel(0);
    ++roundsSettled_;
    later(NEXT_BETTING_SECONDS, &Baccarat::setupBetButtons);
    toggleDealRebet(false);
}

std::int32_t Baccarat::experienceFromSpent(float credsSpent) const {
    const float cap = static_cast<float>(session().economy().xpNeeded) * XP_CAP_SHARE;
    return static_cast<std::int32_t>(std::min(credsSpent, cap));
}

void Baccarat::applyExperience(const Decimal& amount) {
    if (!player_) return;
    player_->setExperience(player_->experience() + amount);
    if (player_->experience() < session().economy().xpNeeded) return;
    playerLeveled_ = true;
    const Decimal remainder = player_->experience().truncate() - session().economy().xpNeeded;
    player_->level += 1;
    session().economy().setLevel(player_->level);
    // Owed with the new level, paid when the player collects the window (or
    // at the next start when the game stops first).
    halvorn::storage::Account account(*player_);
    account.oweLevelReward(session().economy().levelCreditBonus);
    if (player_->level == 5 && level5Gift) account.oweLevelGift(level5GiftCredits);
    // One award raises one level; the remainder never finishes the next by itself.
    player_->setExperience(std::min(remainder, Decimal(session().economy().xpNeeded - 1)));
    NotificationCenter::DefaultCenter().PostNotification(this, "OnLevelUp");
}

void Baccarat::expGainLevelUpStuff(const Decimal& amount) {
    if (!player_) return;
    const int levelBefore = player_->level;
    applyExperience(amount);
    updateExpBar();
    if (player_->level == levelBefore) return;
    AbstractWindowsManager* windows = AbstractWindowsManager::Instance();
    view().showLevelUp();
    if (windows && player_->level < 5 && level5Message) windows->AddToQueue(level5Message.get(), LEVEL5_PRIORITY);
    if (windows && player_->level == 5 && level5Gift) windows->AddToQueue(level5Gift.get(), LEVEL5_PRIORITY);
    ClubManager::contribute(ClubManager::ClubPointsEarned_LevelUp, ContributionCondition::LEVEL_UP, true);
}

void Baccarat::updateExpBar() {
    if (!player_) return;
    const auto oldExp = lastExp_.truncate().toInt64();
    const auto newExp = player_->experience().truncate().toInt64();
    view().setExpBar(oldExp, lastMaxExp_, newExp, session().economy().xpNeeded, playerLeveled_, player_->level);
    lastExp_ = player_->experience();
    playerLeveled_ = false;
    lastMaxExp_ = session().economy().xpNeeded;
}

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
    for (auto* hand : {&playerHand1_, &dealerHand_}) {
        for (TableCard& card : *hand)
            if (engine::GameObject* object = card.object.get()) engine::GameObject::destroy(object);
        hand->clear();
    }
    view().clearHands();
    handResults_.fill(HandResult::UNEVAL);
    pump_.dropWaitingChips();
}
