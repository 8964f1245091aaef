// The betting shortcuts (bet all, double, rebet, clear) and moving a stake by
// dragging its stack to another spot or off the table.
#include <algorithm>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "storage/Player.h"
#include "table/Baccarat.h"
#include "table/TablePresenter.h"

using base::Decimal;

// ---- Bet all ----

void Baccarat::openBetAllPanel() { view().openBetAllPanel(credits() > 0); }

// Sizes the bet from the credits held at this moment and stakes nothing itself. Callers set
// playerIsMaxBetting after it returns.
void Baccarat::setMaxBet() {
    bets_.bet = TableBets::maxBet(credits());
    updateBetControls();
    calcSideBetAmounts();
}

void Baccarat::betAllPressed() {
    view().closeBetAllPanel();
    // Clearing has to come first: a full clear puts the bet back to lastSelectedBet and drops
    // playerIsMaxBetting, which would undo the two steps that follow it here.
    if (bets_.totalBet > 0) clearBetClicked();
    setMaxBet();
    bets_.playerIsMaxBetting = true;
    bets_.dropAllStakes();
    view().showTotalBet(bets_.totalBet);
    toggleDealRebet(true);
    // No spot holds a stake yet, so the button shows its deal face but stays disabled.
    view().setDealEnabled(false);
    view().showDealCover(false);
    CheckBetAllGame();
}

void Baccarat::betAllPressed_NO() {
    view().closeBetAllPanel();
    if (isGameLocked_) return;
    bets_.playerIsMaxBetting = false;
    // Declining returns to the chip value chosen before, not to the maximum.
    bets_.bet = bets_.lastSelectedBet;
    CheckBetAllGame();
}

void Baccarat::CheckBetAllGame() {
    view().setSideBetButtonEnabled(!bets_.playerIsMaxBetting);
}

// ---- Double ----

void Baccarat::doubleBetPressed() {
    if (isGameLocked_) return;
    // Stakes are charged only at the deal, so the credits still include them and the whole doubled
    // total is compared: with 500 on the table, 1000 credits pass and 999 do not. isDelayOver
    // refuses a second press until DOUBLE_WAIT has run out.
    if (bets_.totalBet * 2 > credits() || !bets_.isDelayOver) return;
    bets_.playerRebetOrDblOrComb = true;
    for (int spot = 0; spot < BET_CHOICES_NUMBER; ++spot) {
        // A reference, so doubling it changes the stake held in bets_ directly.
        Decimal& stake = bets_.playerBetAmount[spot];
        if (stake <= 0) continue;
        stake *= 2;
        ChipLayout* stack = chipStacks[spot].get();
        if (stack) {
            stack->ClearChips();
            stack->SetChipValue(stake);
        }
        // Chips still waiting for this spot belong to the stake before doubling and must go before
        // the new ones are placed.
        pump_.dropWaitingChips(spot);
        if (spot == BET_CHOICE_SIDEBET) {
            pump_.placeMaxSideBet(spot);
            view().setSideBetMainLabel(stake);
            bets_.sideBet = stake;
        } else {
            // Only the chips placed are capped; the stake and the stack's value keep the full
            // amount.
            pump_.placeChips(spot, std::min(stake, Decimal(MAX_CHIP_EXACT)));
        }
    }
    bets_.totalBet *= 2;
    // betsOnTable leaves out the side stake: a doubled total of 800 with 200 on the side gives
    // 600.
    bets_.betsOnTable = bets_.totalBet - sideStake();
    view().showTotalBet(bets_.totalBet);
    bets_.isDelayOver = false;
    // A timer left from an earlier double would otherwise end this wait too soon.
    engine().scheduler().cancel(delayOverTimer_);
    delayOverTimer_ = later(DOUBLE_WAIT, &Baccarat::delayOver);
    checkDoubleBetAvailable();
}

void Baccarat::checkDoubleBetAvailable() { view().setDoubleBetGreyOut(bets_.doubleGreyed(credits())); }

// ---- Rebet ----

void Baccarat::rebetClicked() {
    if (isGameLocked_) return;
    // Read before the loop below, which sets the saved side amount to 0.
    view().setSideBetMainLabel(bets_.playerRebetAmount[BET_CHOICE_SIDEBET]);
    if (bets_.rebetTotal() > credits()) {
        clearBetClicked();
        showOutOfCredits();
        view().setDealEnabled(false);
    } else if (bets_.prevMaxBet) {
        // After a max-bet round the rebet is worked out again from the present credits rather than
        // repeating the old amount. It goes on the first spot below SIDEBET_HAND that had a stake,
        // and the loop stops there.
        setMaxBet();
        bets_.playerIsMaxBetting = true;
        for (int spot = 0; spot < SIDEBET_HAND; ++spot) {
            if (bets_.playerRebetAmount[spot] > 0) {
                betClicked(spot);
                break;
            }
        }
    } else {
        bets_.playerRebetOrDblOrComb = true;
        for (int spot = 0; spot < BET_CHOICES_NUMBER; ++spot) {
            // A copy, so it still holds the amount after the saved one is emptied below.
            const Decimal amount = bets_.playerRebetAmount[spot];
            if (amount <= 0) continue;
            if (ChipLayout* stack = chipStacks[spot].get()) {
                stack->ClearChips();
                stack->SetChipValue(amount);
            }
            pump_.dropWaitingChips(spot);
            if (spot == BET_CHOICE_SIDEBET && amount > MAX_SIDE_CHIP_EXACT)
                pump_.placeMaxSideBet(spot);
            else
                pump_.placeChips(spot, std::min(amount, Decimal(MAX_CHIP_EXACT)));
            bets_.playerBetAmount[spot] = amount;
            // The saved amount has moved to the table, so another pass cannot place it again.
            bets_.playerRebetAmount[spot] = 0;
        }
        bets_.sideBet = sideStake();
        bets_.totalBet = bets_.prevTotalBet;
        bets_.betsOnTable = bets_.totalBet - sideStake();
        view().showTotalBet(bets_.totalBet);
        view().setDealEnabled(true);
    }
    // Reached by all three branches. Besides changing the button's face it ends isShowingRebet,
    // without which spotPressed refuses to start a drag.
    toggleDealRebet(true);
    view().showClear(bets_.totalBet > 0);
    checkDoubleBetAvailable();
}

// Runs when the player's data arrives and when the store closes. It acts only while the rebet face
// is showing, so a deal button in use is left alone.
void Baccarat::checkRebetAvailable() {
    if (bets_.rebetTotal() > 0 && bets_.isShowingRebet) {
        toggleDealRebet(false);
        view().setDealEnabled(true);
    }
}

// ---- Clear ----

void Baccarat::clearBetClicked() {
    if (isGameLocked_) return;
    bool skipToEnd = false;
    // With chips still waiting, a max bet drops them and clears as usual. Any other bet skips the
    // clearing, and only the refresh and the max-bet reset at the end run.
    if (pump_.hasWaitingChips()) {
        if (bets_.playerIsMaxBetting)
            pump_.dropWaitingChips();
        else
            skipToEnd = true;
    }
    if (!skipToEnd) {
        view().showSideBetPanel(false);
        bool onlySide = false;
        // A request to clear just the side bet counts once: the flag is dropped as soon as it is
        // seen.
        if (bets_.isClearSideBet) {
            bets_.isClearSideBet = false;
            if (sideStake() > 0) {
                if (ChipLayout* stack = chipStacks[BET_CHOICE_SIDEBET].get()) {
                    stack->ClearChips();
                    stack->ReturnToPlayer();
                }
                bets_.playerBetAmount[BET_CHOICE_SIDEBET] = 0;
            }
            bets_.sideBet = 0;
            onlySide = bets_.totalBet > 0;
            bets_.betsOnTable = bets_.totalBet;
        }
        if (!onlySide) {
            for (int spot = 0; spot < BET_CHOICES_NUMBER; ++spot) {
                if (bets_.playerBetAmount[spot] <= 0) continue;
                bets_.playerBetAmount[spot] = 0;
                if (ChipLayout* stack = chipStacks[spot].get()) stack->ReturnToPlayer();
            }
            bets_.totalBet = 0;
            bets_.betsOnTable = 0;
            bets_.sideBet = 0;
            // A max bet may have raised the bet, so a full clear returns to the last chosen value.
            bets_.bet = bets_.lastSelectedBet;
            view().showTotalBet(bets_.totalBet);
            // While the rebet face is showing the button is left enabled, as the rebet does not
            // depend on the stakes just cleared.
            if (view().isDealButtonShown()) view().setDealEnabled(false);
            view().showClear(false);
        }
    }
    calcSideBetAmounts();
    checkDoubleBetAvailable();
    bets_.playerIsMaxBetting = false;
    bets_.showMaxBetSet = false;
    CheckBetAllGame();
}

// ---- Dragging a stake ----

void Baccarat::spotPressed(int spot) {
    // dragFrame and mouseUpDetect index the stacks and stakes with this spot unchecked, so the
    // range is settled here. Spots from SIDEBET_HAND up cannot be dragged.
    if (spot < 0 || spot >= SIDEBET_HAND) return;
    if (isGameLocked_ || bets_.isBettingDisabled || bets_.isShowingRebet) return;
    if (bets_.isExcluded(spot)) return;
    const double now = engine().clock().time();
    timeBtwnClicks_ = now - prevClickTime_;
    prevClickTime_ = now;
    // From now on update() calls dragFrame each frame in which the chip pump is idle, until
    // mouseUpDetect clears this flag.
    clearChipEnable_ = true;
    mouseUpPending_ = false;
    clearChipColumn_ = spot;
    // The drag adds up pointer movement, so starting from the press position keeps the stack from
    // jumping on the first frame.
    prevPos_ = engine().input().pointerPosition();
}

void Baccarat::dragFrame() {
    ChipLayout* stack = chipStacks[clearChipColumn_].get();
    const engine::Vec2 now = engine().input().pointerPosition();
    if (stack) {
        if (const engine::Camera* camera = tableCamera.get()) {
            // The pointer's movement through the table camera, which is refitted to
            // the screen's shape, so the stack stays under the finger on any screen.
            engine::Vec3 moved = camera->screenToWorld(now) - camera->screenToWorld(prevPos_);
            moved.z = 0;
            stack->transform().setPosition(stack->transform().position() + moved);
        } else {
            // Turns pixels into table units: on a screen twice the reference height the scale is
            // 0.5, and 10 pixels move the stack by 5. The lower bound of 1 avoids dividing by
            // zero.
            const float scale = UI_REFERENCE_HEIGHT / static_cast<float>(std::max(1, engine().screen().height()));
            engine::Vec3 at = stack->transform().localPosition();
            // Screen y grows downwards, the table's upwards.
            at.x += (now.x - prevPos_.x) * scale;
            at.y -= (now.y - prevPos_.y) * scale;
            stack->transform().setLocalPosition(at);
        }
    }
    prevPos_ = now;
    // Frames go on while the release is being handled; mouseUpPending_ lets only one coroutine
    // start for it.
    if (!engine().input().isPointerDown() && !mouseUpPending_) {
        mouseUpPending_ = true;
        startCoroutine(mouseUpDetect(0.001));
    }
}

engine::Routine Baccarat::mouseUpDetect(double delay) {
    co_await engine::waitSeconds(delay);
    mouseUpPending_ = false;
    if (!clearChipEnable_) co_return;
    // s is the spot the stack left, t the one under the pointer (negative when off the table), and
    // a the stake being moved, copied before the amounts change.
    const int s = clearChipColumn_;
    const int t = spotAt(pointerOnFelt(), true);
    const Decimal a = bets_.playerBetAmount[s];
    // Banker and player may not both hold stakes. A stack from a third spot dropped on banker goes
    // home while player is staked, but the player stack itself may move there, since it leaves its
    // own spot empty.
    if (t == s ||
        (t == BET_CHOICE_BANKER && bets_.playerBetAmount[BET_CHOICE_PLAYER] > 0 && s != BET_CHOICE_PLAYER) ||
        (t == BET_CHOICE_PLAYER && bets_.playerBetAmount[BET_CHOICE_BANKER] > 0 && s != BET_CHOICE_BANKER)) {
        putStackHome(s);
    } else if (t >= 0) {
        if (bets_.playerIsMaxBetting && bets_.bet > MAX_CHIP_EXACT) {
            pump_.swapMaxBet(s, t, a, bets_.playerBetAmount);
        } else if (a <= 0) {
            // Nothing staked there: nothing moves.
        } else if (bets_.playerBetAmount[t] <= 0) {
            pump_.swapBets(s, t, a, bets_.playerBetAmount);
            putStackHome(s);
        } else {
            // Both spots hold stakes, so they merge: 200 dropped on 300 makes 500. The total bet
            // does not change.
            bets_.playerBetAmount[s] = 0;
            if (ChipLayout* from = chipStacks[s].get()) from->ClearChips();
            putStackHome(s);
            bets_.playerBetAmount[t] += a;
            ChipLayout* to = chipStacks[t].get();
            if (to) {
                to->ClearChipsWithoutReset();
                to->SetChipValue(bets_.playerBetAmount[t]);
            }
            pump_.dropWaitingChips(t);
            const bool mainSpot = t == BET_CHOICE_PLAYER || t == BET_CHOICE_BANKER;
            const bool capped = mainSpot ? bets_.playerBetAmount[t] >= MAX_CHIP_EXACT
                                         : bets_.playerBetAmount[t] > MAX_CHIP_EXACT;
            // A capped stake places one maximum amount. Otherwise, if noOfStacksChanged is above 0
            // the whole stake is placed again, and if not just the added part: 500 or 200 in the
            // example of 200 dropped on 300.
            if (capped)
                pump_.placeChips(t, Decimal(MAX_CHIP_EXACT));
            else if (to && to->noOfStacksChanged > 0)
                pump_.placeChips(t, bets_.playerBetAmount[t]);
            else
                pump_.placeChips(t, a);
            bets_.playerRebetOrDblOrComb = true;
        }
    } else {
        // Off the table: the stake comes back.
        bets_.totalBet -= a;
        // With 500 in total and 100 of it on the side, dragging 200 off leaves a total of 300 and
        // 200 here.
        bets_.betsOnTable = bets_.totalBet - sideStake();
        view().showTotalBet(bets_.totalBet);
        bets_.playerBetAmount[s] = 0;
        if (ChipLayout* stack = chipStacks[s].get()) stack->ReturnToPlayer();
        putStackHome(s);
        bets_.sideBet = sideStake();
        calcSideBetAmounts();
        checkDoubleBetAvailable();
        // Once the last stake is gone there is nothing to deal or clear.
        if (bets_.totalBet <= 0) {
            view().setDealEnabled(false);
            view().showClear(false);
        }
    }
    clearChipEnable_ = false;
}

void Baccarat::hoverChipFrame() {
    view().moveDraggedChip(pointerWorld(), pointerOnFelt().y > DRAGGED_CHIP_MIN_WORLD_Y);
}
