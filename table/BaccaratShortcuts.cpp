// The betting shortcuts (bet all, double, rebet, clear) and moving a stake by
// dragging its stack to another spot or off the table.
#include <algorithm>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/toolkit/Button.h"
#include "engine/toolkit/Sprite.h"
#include "storage/Player.h"
#include "table/Baccarat.h"
#include "table/BetAllInfo.h"
#include "table/ResourceManager.h"

using base::Decimal;

// ---- Bet all ----

void Baccarat::openBetAllPanel() {
    // The confirmation when there is something to stake, else the out-of-chips panel.
    betAllPanelShown_ = credits() > 0;
    if (ResourceManager* shown = display())
        if (BetAllInfo* betAll = shown->betAllInfo.get()) betAll->OpenBetAllPanel();
}

void Baccarat::setMaxBet() {
    bet = (std::max(credits(), Decimal(10)) / 10).floor() * 10;
    updateBetControls();
    calcSideBetAmounts();
}

void Baccarat::betAllPressed() {
    betAllPanelShown_ = false;
    if (totalBet > 0) clearBetClicked();
    setMaxBet();
    playerIsMaxBetting = true;
    dropAllStakes();
    showTotalBet();
    toggleDealRebet(true);
    setDealEnabled(false);
    setShown(dealButtonDisabled, false);
    CheckBetAllGame();
}

void Baccarat::betAllPressed_NO() {
    betAllPanelShown_ = false;
    if (isGameLocked) return;
    playerIsMaxBetting = false;
    bet = lastSelectedBet;
    CheckBetAllGame();
}

void Baccarat::CheckBetAllGame() {
    if (engine::ui::Button* button = sideBetButtonControl.get()) button->setIsEnabled(!playerIsMaxBetting);
}

// ---- Double ----

void Baccarat::doubleBetPressed() {
    if (isGameLocked) return;
    if (totalBet * 2 > credits() || !isDelayOver) return;
    playerRebetOrDblOrComb = true;
    for (int spot = 0; spot < BET_CHOICES_NUMBER; ++spot) {
        Decimal& stake = playerBetAmount[spot];
        if (stake <= 0) continue;
        stake *= 2;
        ChipLayout* stack = chipStacks[spot].get();
        if (stack) {
            stack->ClearChips();
            stack->SetChipValue(stake);
        }
        pump_.dropWaitingChips(spot);
        if (spot == BET_CHOICE_SIDEBET) {
            pump_.placeMaxSideBet(spot);
            setSideBetMainLabel(stake);
            sideBet = stake;
        } else {
            pump_.placeChips(spot, std::min(stake, Decimal(MAX_CHIP_EXACT)));
        }
    }
    totalBet *= 2;
    betsOnTable = totalBet - sideStake();
    showTotalBet();
    isDelayOver = false;
    engine().scheduler().cancel(delayOverTimer_);
    delayOverTimer_ = later(DOUBLE_WAIT, &Baccarat::delayOver);
    checkDoubleBetAvailable();
}

void Baccarat::checkDoubleBetAvailable() { setDoubleBetGreyOut(totalBet * 2 > credits() || totalBet <= 0); }

// ---- Rebet ----

void Baccarat::rebetClicked() {
    if (isGameLocked) return;
    setSideBetMainLabel(playerRebetAmount[BET_CHOICE_SIDEBET]);
    Decimal sum;
    for (const Decimal& amount : playerRebetAmount) sum += amount;
    if (sum > credits()) {
        clearBetClicked();
        showOutOfCredits();
        setDealEnabled(false);
    } else if (prevMaxBet) {
        setMaxBet();
        playerIsMaxBetting = true;
        for (int spot = 0; spot < SIDEBET_HAND; ++spot) {
            if (playerRebetAmount[spot] > 0) {
                betClicked(spot);
                break;
            }
        }
    } else {
        playerRebetOrDblOrComb = true;
        for (int spot = 0; spot < BET_CHOICES_NUMBER; ++spot) {
            const Decimal amount = playerRebetAmount[spot];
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
            playerBetAmount[spot] = amount;
            playerRebetAmount[spot] = 0;
        }
        sideBet = sideStake();
        totalBet = prevTotalBet;
        betsOnTable = totalBet - sideStake();
        showTotalBet();
        setDealEnabled(true);
    }
    toggleDealRebet(true);
    showClear(totalBet > 0);
    checkDoubleBetAvailable();
}

void Baccarat::checkRebetAvailable() {
    Decimal sum;
    for (const Decimal& amount : playerRebetAmount) sum += amount;
    if (sum > 0 && isShowingRebet) {
        toggleDealRebet(false);
        setDealEnabled(true);
    }
}

// ---- Clear ----

void Baccarat::clearBetClicked() {
    if (isGameLocked) return;
    bool skipToEnd = false;
    if (pump_.hasWaitingChips()) {
        if (playerIsMaxBetting)
            pump_.dropWaitingChips();
        else
            skipToEnd = true;
    }
    if (!skipToEnd) {
        showSideBetPanel(false);
        bool onlySide = false;
        if (isClearSideBet) {
            isClearSideBet = false;
            if (sideStake() > 0) {
                if (ChipLayout* stack = chipStacks[BET_CHOICE_SIDEBET].get()) {
                    stack->ClearChips();
                    stack->ReturnToPlayer();
                }
                playerBetAmount[BET_CHOICE_SIDEBET] = 0;
            }
            sideBet = 0;
            onlySide = totalBet > 0;
            betsOnTable = totalBet;
        }
        if (!onlySide) {
            for (int spot = 0; spot < BET_CHOICES_NUMBER; ++spot) {
                if (playerBetAmount[spot] <= 0) continue;
                playerBetAmount[spot] = 0;
                if (ChipLayout* stack = chipStacks[spot].get()) stack->ReturnToPlayer();
            }
            totalBet = 0;
            betsOnTable = 0;
            sideBet = 0;
            bet = lastSelectedBet;
            showTotalBet();
            if (dealButton && dealButton->activeSelf()) setDealEnabled(false);
            showClear(false);
        }
    }
    calcSideBetAmounts();
    checkDoubleBetAvailable();
    playerIsMaxBetting = false;
    showMaxBetSet = false;
    CheckBetAllGame();
}

// ---- Dragging a stake ----

void Baccarat::spotPressed(int spot) {
    if (spot < 0 || spot >= SIDEBET_HAND) return;
    if (isGameLocked || isBettingDisabled || isShowingRebet) return;
    if ((spot == BET_CHOICE_BANKER && playerBetAmount[BET_CHOICE_PLAYER] > 0) ||
        (spot == BET_CHOICE_PLAYER && playerBetAmount[BET_CHOICE_BANKER] > 0))
        return;
    const double now = engine().clock().time();
    timeBtwnClicks = now - prevClickTime;
    prevClickTime = now;
    clearChipEnable = true;
    mouseUpPending_ = false;
    clearChipColumn = spot;
    prevPos = engine().input().pointerPosition();
}

void Baccarat::dragFrame() {
    ChipLayout* stack = chipStacks[clearChipColumn].get();
    const engine::Vec2 now = engine().input().pointerPosition();
    if (stack) {
        if (const engine::Camera* camera = tableCamera.get()) {
            // The pointer's movement through the table camera, which is refitted to
            // the screen's shape, so the stack stays under the finger on any screen.
            engine::Vec3 moved = camera->screenToWorld(now) - camera->screenToWorld(prevPos);
            moved.z = 0;
            stack->transform().setPosition(stack->transform().position() + moved);
        } else {
            const float scale = UI_REFERENCE_HEIGHT / static_cast<float>(std::max(1, engine().screen().height()));
            engine::Vec3 at = stack->transform().localPosition();
            // Screen y grows downwards, the table's upwards.
            at.x += (now.x - prevPos.x) * scale;
            at.y -= (now.y - prevPos.y) * scale;
            stack->transform().setLocalPosition(at);
        }
    }
    prevPos = now;
    if (!engine().input().isPointerDown() && !mouseUpPending_) {
        mouseUpPending_ = true;
        startCoroutine(mouseUpDetect(0.001));
    }
}

engine::Routine Baccarat::mouseUpDetect(double delay) {
    co_await engine::waitSeconds(delay);
    mouseUpPending_ = false;
    if (!clearChipEnable) co_return;
    const int s = clearChipColumn;
    const int t = spotAt(pointerWorld(), true);
    const Decimal a = playerBetAmount[s];
    if (t == s || (t == BET_CHOICE_BANKER && playerBetAmount[BET_CHOICE_PLAYER] > 0 && s != BET_CHOICE_PLAYER) ||
        (t == BET_CHOICE_PLAYER && playerBetAmount[BET_CHOICE_BANKER] > 0 && s != BET_CHOICE_BANKER)) {
        putStackHome(s);
    } else if (t >= 0) {
        if (playerIsMaxBetting && bet > MAX_CHIP_EXACT) {
            pump_.swapMaxBet(s, t, a, playerBetAmount);
        } else if (a <= 0) {
            // Nothing staked there: nothing moves.
        } else if (playerBetAmount[t] <= 0) {
            pump_.swapBets(s, t, a, playerBetAmount);
            putStackHome(s);
        } else {
            playerBetAmount[s] = 0;
            if (ChipLayout* from = chipStacks[s].get()) from->ClearChips();
            putStackHome(s);
            playerBetAmount[t] += a;
            ChipLayout* to = chipStacks[t].get();
            if (to) {
                to->ClearChipsWithoutReset();
                to->SetChipValue(playerBetAmount[t]);
            }
            pump_.dropWaitingChips(t);
            const bool mainSpot = t == BET_CHOICE_PLAYER || t == BET_CHOICE_BANKER;
            const bool capped = mainSpot ? playerBetAmount[t] >= MAX_CHIP_EXACT : playerBetAmount[t] > MAX_CHIP_EXACT;
            if (capped)
                pump_.placeChips(t, Decimal(MAX_CHIP_EXACT));
            else if (to && to->noOfStacksChanged > 0)
                pump_.placeChips(t, playerBetAmount[t]);
            else
                pump_.placeChips(t, a);
            playerRebetOrDblOrComb = true;
        }
    } else {
        // Off the table: the stake comes back.
        totalBet -= a;
        betsOnTable = totalBet - sideStake();
        showTotalBet();
        playerBetAmount[s] = 0;
        if (ChipLayout* stack = chipStacks[s].get()) stack->ReturnToPlayer();
        putStackHome(s);
        sideBet = sideStake();
        calcSideBetAmounts();
        checkDoubleBetAvailable();
        if (totalBet <= 0) {
            setDealEnabled(false);
            showClear(false);
        }
    }
    clearChipEnable = false;
}

void Baccarat::hoverChipFrame() {
    engine::ui::Sprite* dragged = draggedChip.get();
    if (!dragged) return;
    const engine::Vec3 world = pointerWorld();
    dragged->gameObject().setActive(world.y > DRAGGED_CHIP_MIN_WORLD_Y);
    dragged->transform().setPosition({world.x, world.y, dragged->transform().position().z});
}
