// The conductor of the table: start, data arrival, the table lock, the deal
// button's two states, the deal, the end of a round with its experience and
// level-ups, and the next betting phase.
#include <algorithm>

#include "ads/AdManager.h"
#include "app/App.h"
#include "app/BaccaratApp.h"
#include "app/NotificationCenter.h"
#include "base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Preferences.h"
#include "engine/toolkit/Button.h"
#include "engine/toolkit/ButtonMessage.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/LocalizedLabel.h"
#include "engine/toolkit/Texture.h"
#include "rules/Economy.h"
#include "social/ClubManager.h"
#include "storage/BaccaratDataHandler.h"
#include "storage/Player.h"
#include "table/Baccarat.h"
#include "table/ChipTable.h"
#include "table/GameHistoryPanel.h"
#include "table/GameTutorial.h"
#include "table/HandLayout.h"
#include "table/ResourceManager.h"
#include "rules/RandomSet.h"
#include "table/RoundInFlight.h"
#include "ui/AbstractWindowsManager.h"

using base::Decimal;

Baccarat::Baccarat() = default;
Baccarat::~Baccarat() = default;

const engine::MessageTable& Baccarat::messages() const {
    // Only the names other parts send: the notifications it observes, the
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

engine::TimerId Baccarat::later(double seconds, void (Baccarat::*step)()) {
    if (isDestroying()) return {};
    return engine().scheduler().after(seconds, [this, step] { (this->*step)(); }, this);
}

// ---- Start ----

void Baccarat::start() {
    NotificationCenter::DefaultCenter().AddObserver(this, "OnStoreClose");
    NotificationCenter::DefaultCenter().AddObserver(this, "OnDataReady");

    std::array<ChipLayout*, BET_CHOICES_NUMBER> stacks{};
    for (int spot = 0; spot < BET_CHOICES_NUMBER; ++spot) {
        stacks[spot] = chipStacks[spot].get();
        if (stacks[spot]) chipBouceBackPos[spot] = stacks[spot]->transform().localPosition();
    }
    pump_.bindStacks(stacks);
    pump_.bindFlags(playerIsMaxBetting, showMaxBetSet, playerRebetOrDblOrComb);
    pump_.hideSideBetPanel = [this] { showSideBetPanel(false); };

    setDealEnabled(false);
    showClear(false);
    setShown(squeezeButton, false);
    if (engine::ui::Texture* background = tableBackground.get()) background->setTexturePath(BACKGROUND_RESOURCE);

    if (!engine().findByName("Store", true)) base::Log::info("Store did not instantiate");
    // A player already known (the data arrived before this start) needs no second post.
    if (!player && (BaccaratApp::Data() || App::Player())) OnDataReady();

    if (!gameHasInitializedBefore) {
        deck().fill();
        startCardShuffle();
        gameHasInitializedBefore = true;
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
        if (clearChipEnable) dragFrame();
        if (isHoverChipEnabled) hoverChipFrame();
    }
}

void Baccarat::OnDataReady() {
    halvorn::storage::Player* record = nullptr;
    if (BaccaratData::BaccaratDataHandler* data = BaccaratApp::Data()) record = &data->getPlayer();
    if (!record) record = App::Player();
    if (!record) return;
    player = record;
    // A round whose returns never reached the credits gives its stakes back.
    RoundInFlight::refundOnce(*player);
    modifyPlayerCredits(0, false);
    const bool maxBetting = playerIsMaxBetting;
    calcBetAmounts();
    playerIsMaxBetting = maxBetting;
    lastExp = player->experience();
    lastMaxExp = Economy::xpNeeded;
    updateExpBar();
    checkRebetAvailable();
}

void Baccarat::OnStoreClose() { checkRebetAvailable(); }

void Baccarat::recheckPlayerIsNew() {
    if (!player) {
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
}

// ---- Lock and deal button ----

void Baccarat::enableGameLock() {
    isGameLocked = true;
    setDoubleBetGreyOut(true);
    setShown(clickBlocker, true);
}

void Baccarat::disableGameLock() {
    isGameLocked = false;
    setShown(clickBlocker, false);
    NotificationCenter::DefaultCenter().PostNotification(nullptr, "ShowClubsDailyReport");
}

void Baccarat::toggleGameLock() {
    if (GameHistoryPanel* panel = historyPanel.get(); panel && panel->getLocked()) return;
    isGameLocked = !isGameLocked;
    setShown(clickBlocker, isGameLocked);
}

void Baccarat::lockHistory(bool locked) {
    if (GameHistoryPanel* panel = historyPanel.get()) panel->setLocked(locked);
}

void Baccarat::toggleDealRebet(bool toDeal) {
    const char* text = toDeal ? "DEAL" : "REBET";
    if (engine::ui::LocalizedLabel* key = dealButtonKey.get()) key->setKey(text);
    if (engine::ui::Label* label = dealButtonLabel.get()) label->setText(text);
    if (engine::GameObject* sprite = dealButtonSprite.get()) {
        const char* from = toDeal ? "rebetClicked" : "dealButtonPressed";
        const char* to = toDeal ? "dealButtonPressed" : "rebetClicked";
        for (engine::ui::ButtonMessage* message : sprite->getComponents<engine::ui::ButtonMessage>())
            if (message->functionName == from) message->functionName = to;
    }
    isShowingRebet = !toDeal;
}

void Baccarat::setDealEnabled(bool enabled) {
    dealEnabled_ = enabled;
    if (engine::ui::Label* label = dealButtonLabel.get()) label->setAlpha(enabled ? 1.f : 0.f);
    if (engine::ui::Button* button = dealButtonControl.get()) button->setIsEnabled(enabled);
    setShown(dealButtonDisabled, !enabled);
}

void Baccarat::showClear(bool shown) { setShown(clearButton, shown); }

void Baccarat::onDisabledDeal() {
    base::Log::info("Disable deal");
    setShown(betPrompt, true);
    engine::WeakRef<engine::GameObject> prompt = betPrompt;
    engine().scheduler().after(3.0, [prompt] { setShown(prompt, false); }, this);
}

void Baccarat::showOutOfCredits() {
    ++outOfCreditsShown_;
    if (engine::GameObject* message = outOfCreditsMessage.get()) {
        // Shown afresh each time, so its own timing starts again.
        message->setActive(false);
        message->setActive(true);
    }
}

void Baccarat::modifyPlayerCredits(const Decimal& delta, bool persist) {
    if (!player) return;
    player->AddCredits(delta);
    if (persist) player->SaveState();
    if (delta < 0) totalSpent += -delta;
    refreshCreditDisplay();
}

// ---- Deal ----

void Baccarat::dealButtonPressed() {
    if (isGameLocked) return;
    if (credits() < totalBet) {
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
    if (engine::ui::Button* button = sideBetButtonControl.get()) button->setIsEnabled(false);
    disableButtons();
    totalSpent = 0;
    playerLeveled = false;
    if (bet == 100) ++betsAtTen;
    if (credits() < sideBet) sideBet = 0;
    // The round is recorded in the same save that charges its stakes.
    RoundInFlight::record(totalBet);
    modifyPlayerCredits(-totalBet, true);
    deck().countRound();
    refreshCardsLabels();
    isBettingDisabled = true;
    prevMaxBet = playerIsMaxBetting;
    dealRound();
}

void Baccarat::disableButtons() {
    showSideBetPanel(false);
    if (engine::ui::Label* label = dealButtonLabel.get()) label->setAlpha(0.f);
    dealEnabled_ = false;
    setShown(dealButton, false);
    showClear(false);
    setShown(squeezeButton, false);
    setShown(betAllButton, false);
    setShown(doubleButton, false);
    setShown(hitButton, false);
    setShown(standButton, false);
}

// ---- End of round ----

void Baccarat::endOfRound(const Settlement& settlement) {
    if (settlement.hasWin()) {
        if (player && totalBet >= player->credits() * Decimal(75, 2)) {
            if (AbstractWindowsManager* windows = AbstractWindowsManager::Instance(); windows && bigWinEffect)
                windows->AddToQueue(bigWinEffect.get(), BIG_WIN_PRIORITY);
        } else if (!smallWinSounds.empty()) {
            const int pick = RandomSet::singleInRange(0, static_cast<int>(smallWinSounds.size()) - 1);
            engine().sounds().play(smallWinSounds[pick]);
        }
    }
    // No happy-hour schedule is loaded, so the double-experience boost never applies.
    const std::int32_t xp = experienceFromSpent(static_cast<float>(totalSpent.toDouble()));
    expGainLevelUpStuff(xp);
    // The returns are credited in the same save that forgets the round.
    RoundInFlight::clear();
    modifyPlayerCredits(totalWinnings, true);
    calcBetAmounts();
    showAds();
    calcSideBetAmounts();
    setSideBetMainLabel(0);
    ++roundsSettled_;
    later(NEXT_BETTING_SECONDS, &Baccarat::setupBetButtons);
    toggleDealRebet(false);
}

std::int32_t Baccarat::experienceFromSpent(float credsSpent) const {
    const float cap = static_cast<float>(Economy::xpNeeded) * XP_CAP_SHARE;
    return static_cast<std::int32_t>(std::min(credsSpent, cap));
}

void Baccarat::applyExperience(const Decimal& amount) {
    if (!player) return;
    player->setExperience(player->experience() + amount);
    if (player->experience() < Economy::xpNeeded) return;
    playerLeveled = true;
    const Decimal remainder = player->experience().truncate() - Economy::xpNeeded;
    player->level += 1;
    Economy::setLevel(player->level);
    // One award raises one level; the remainder never finishes the next by itself.
    player->setExperience(std::min(remainder, Decimal(Economy::xpNeeded - 1)));
    NotificationCenter::DefaultCenter().PostNotification(this, "OnLevelUp");
}

void Baccarat::expGainLevelUpStuff(const Decimal& amount) {
    if (!player) return;
    const int levelBefore = player->level;
    applyExperience(amount);
    updateExpBar();
    if (player->level == levelBefore) return;
    AbstractWindowsManager* windows = AbstractWindowsManager::Instance();
    if (ResourceManager* shown = display()) shown->ShowLevelUp();
    if (windows && player->level < 5 && level5Message) windows->AddToQueue(level5Message.get(), LEVEL5_PRIORITY);
    if (windows && player->level == 5 && level5Gift) windows->AddToQueue(level5Gift.get(), LEVEL5_PRIORITY);
    ClubManager::contribute(ClubManager::ClubPointsEarned_LevelUp, ContributionCondition::LEVEL_UP, true);
}

void Baccarat::updateExpBar() {
    if (!player) return;
    const auto oldExp = lastExp.truncate().toInt64();
    const auto newExp = player->experience().truncate().toInt64();
    setExpBar(oldExp, lastMaxExp, newExp, Economy::xpNeeded, playerLeveled);
    lastExp = player->experience();
    playerLeveled = false;
    lastMaxExp = Economy::xpNeeded;
}

// ---- Next betting phase ----

void Baccarat::setupBetButtons() {
    setShown(dealButton, true);
    setDealEnabled(true);
    showClear(false);
    setShown(squeezeButton, false);
    setShown(betAllButton, true);
    setShown(sideBetButton, true);
    setShown(doubleButton, true);
    if (engine::ui::Button* button = sideBetButtonControl.get()) button->setIsEnabled(true);
    setShown(hitButton, false);
    setShown(standButton, false);

    if (betsAtTen == BETTING_TIP_DEALS) {
        betsAtTen = BETTING_TIP_DEALS + 1;
        showRandomBetTip();
    }

    prevTotalBet = totalBet;
    for (int spot = 0; spot < BET_CHOICES_NUMBER; ++spot) {
        playerRebetAmount[spot] = playerBetAmount[spot];
        playerBetAmount[spot] = 0;
    }
    totalBet = 0;
    betsOnTable = 0 - sideStake();
    showTotalBet();
    isBettingDisabled = false;

    disableAllHighlights();
    setDoubleBetGreyOut(true);
    const int leftMost = chipTable ? chipTable->currLeftMostIndx : 0;
    betFlyoutSelected(selectedChip + 2 * leftMost);
    resetBoard();
}

void Baccarat::showRandomBetTip() {
    disableTips();
    betTipShown = true;
    const bool doubleTip = RandomSet::singleInRange(0, 1) == 0;
    if (ResourceManager* shown = display()) {
        if (doubleTip)
            shown->ShowDoubleBetTip();
        else
            shown->ShowBetTip();
    }
}

void Baccarat::resetBoard() {
    if (deck().reshuffleIfLow()) {
        if (GameHistoryPanel* panel = historyPanel.get()) panel->resetBoard();
        refreshCardsLabels();
        startCardShuffle();
    }
    for (auto* hand : {&playerHand1, &dealerHand}) {
        for (TableCard& card : *hand)
            if (engine::GameObject* object = card.object.get()) engine::GameObject::destroy(object);
        hand->clear();
    }
    for (int h = 0; h < 2; ++h)
        if (HandLayout* layout = handGroups[h].get()) layout->ClearHand();
    handResults.fill(HandResult::UNEVAL);
    pump_.dropWaitingChips();
}
