// The betting phase: chip choice, stakes on the spots, the side-bet panel and
// the credit limit.
#include <algorithm>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/toolkit/Sprite.h"
#include "storage/Player.h"
#include "table/Baccarat.h"
#include "table/BetInfo.h"
#include "table/ChipTable.h"
#include "table/ResourceManager.h"

using base::Decimal;

namespace {

constexpr std::int64_t MIN_BET = 100;

}  // namespace

Decimal Baccarat::credits() const { return player ? player->credits() : Decimal(); }

// ---- Chip choice ----

void Baccarat::betFlyoutSelected(int index) {
    if (index < 0 || index >= static_cast<int>(betSetpoints.size())) return;
    bet = lastSelectedBet = betSetpoints[index];
    updateBetControls();
}

void Baccarat::onChipPressed(int position) {
    if (isGameLocked) return;
    ChipTable* rack = chipTable.get();
    const int leftMost = rack ? rack->currLeftMostIndx : 0;
    const int chip = 2 * leftMost + position;
    if (chip < 0 || chip >= static_cast<int>(betSetpoints.size())) return;
    isHoverChipEnabled = true;
    if (engine::ui::Sprite* dragged = draggedChip.get()) {
        dragged->setSpriteName(std::string(ChipTable::chipSpriteNames[chip]));
        dragged->gameObject().setActive(false);  // shown once the pointer is over the table
    }
    betFlyoutSelected(chip);
    if (rack) rack->select(position);
    selectedChip = position;
}

void Baccarat::onLeftArrow() {
    if (isGameLocked) return;
    if (ChipTable* rack = chipTable.get()) {
        rack->shift(-1);
        betFlyoutSelected(selectedChip + 2 * rack->currLeftMostIndx);
    }
}

void Baccarat::onRightArrow() {
    if (isGameLocked) return;
    if (ChipTable* rack = chipTable.get()) {
        rack->shift(1);
        betFlyoutSelected(selectedChip + 2 * rack->currLeftMostIndx);
    }
}

void Baccarat::onChipRelease() {
    if (isGameLocked) return;
    isHoverChipEnabled = false;
    if (engine::ui::Sprite* dragged = draggedChip.get()) dragged->gameObject().setActive(false);
    const int spot = spotAt(pointerWorld(), false);
    if (spot >= 0) betClicked(spot);
}

void Baccarat::updateBetControls() {
    const int level = player ? player->level : 1;
    const Decimal available = credits();
    for (std::size_t i = 0; i < betSetpoints.size(); ++i) {
        flyoutLocked_[i] = level < static_cast<int>(i);
        flyoutGreyed_[i] = !flyoutLocked_[i] && betSetpoints[i] > available;
    }
    setDoubleBetGreyOut(bet * 2 > available || totalBet <= 0);
    betAllLocked_ = level < BET_ALL_LEVEL;
    showBetControls();
    playerIsMaxBetting = false;
}

void Baccarat::calcBetAmounts() {
    for (std::size_t i = 0; i < betSetpoints.size(); ++i) betSetpoints[i] = Decimal(CHIP_DENOMINATIONS[i]) * 100;
    updateBetControls();
    calcSideBetAmounts();
}

// ---- Stakes ----

bool Baccarat::checkBetExceed(const Decimal& amount) {
    if (credits() < totalBet + amount - sideStake()) {
        showOutOfCredits();
        return true;
    }
    return false;
}

bool Baccarat::stackAwayFromHome(int spot) const {
    const ChipLayout* stack = chipStacks[spot].get();
    if (!stack) return false;
    const engine::Vec3 at = stack->transform().localPosition();
    const engine::Vec3 home = chipBouceBackPos[spot];
    return std::abs(at.x - home.x) >= DRAG_HOME_DISTANCE || std::abs(at.y - home.y) >= DRAG_HOME_DISTANCE;
}

void Baccarat::putStackHome(int spot) {
    if (ChipLayout* stack = chipStacks[spot].get()) stack->transform().setLocalPosition(chipBouceBackPos[spot]);
}

void Baccarat::dropAllStakes() {
    totalBet = 0;
    for (Decimal& stake : playerBetAmount) stake = 0;
}

void Baccarat::betClicked(int spot) {
    if (spot < 0 || spot >= SIDEBET_HAND) return;
    // At under 100 credits with nothing staked every tap explains why, even
    // while the table is locked.
    if (player && player->credits() < MIN_BET && totalBet == 0) {
        showOutOfCredits();
        return;
    }
    if (isGameLocked) return;
    [&] {
        if ((spot == BET_CHOICE_BANKER && playerBetAmount[BET_CHOICE_PLAYER] > 0) ||
            (spot == BET_CHOICE_PLAYER && playerBetAmount[BET_CHOICE_BANKER] > 0))
            return;
        clearChipEnable = false;
        // A stack far from home was being dragged: this tap only puts it back.
        const bool wasDragged = stackAwayFromHome(spot);
        putStackHome(spot);
        if (wasDragged) return;
        if (spot == BET_CHOICE_BANKER || spot == BET_CHOICE_DRAW) {
            if (checkBetExceed(bet) || isBettingDisabled) return;
        } else {
            if (isBettingDisabled || checkBetExceed(bet)) return;
        }
        if (spot == BET_CHOICE_PLAYER) {
            isDelayOver = false;
            engine().scheduler().cancel(delayOverTimer_);
            delayOverTimer_ = later(PLAYER_CLICK_DOUBLE_WAIT, &Baccarat::delayOver);
        }
        if (isShowingRebet) {
            toggleDealRebet(true);
            dropAllStakes();
        }
        playerBetAmount[spot] += bet;
        if (ChipLayout* stack = chipStacks[spot].get()) stack->SetChipValue(playerBetAmount[spot]);
        totalBet += bet;

        if (sideStake() > 0) {
            sideBet = sideStake();
            if (credits() < totalBet) {
                // The side stake shrinks to what the main stakes leave.
                totalBet -= sideStake();
                playerBetAmount[BET_CHOICE_SIDEBET] = credits() - totalBet;
                sideBet = sideStake();
                totalBet += sideStake();
            }
        }
        calcSideBetAmounts();
        betsOnTable = totalBet - sideBet;
        showTotalBet();

        if (playerIsMaxBetting && bet > MAX_CHIP_EXACT) {
            pump_.placeMaxBet(spot);
            showMaxBetSet = true;
        } else if (!pump_.hasWaitingChips(spot)) {
            ChipLayout* stack = chipStacks[spot].get();
            if (playerBetAmount[spot] >= MAX_CHIP_EXACT) {
                pump_.placeChips(spot, bet);
            } else if (stack && stack->noOfStacksChanged > 1) {
                stack->ClearChipsWithoutReset();
                pump_.placeChips(spot, playerBetAmount[spot]);
            } else {
                pump_.placeChips(spot, bet);
            }
        }
        setDealEnabled(true);
        showClear(true);
    }();
    checkDoubleBetAvailable();
}

int Baccarat::spotAt(engine::Vec3 w, bool forStakeDrag) {
    const float x = w.x;
    const float y = w.y;
    if ((x > -0.6f && x < 0 && y >= -0.49f && y <= -0.25f) || (x > -1 && x < -0.6f && y >= -0.38f && y <= -0.15f) ||
        (x > -1.28f && x < -1 && y >= -0.28f && y <= -0.05f))
        return BET_CHOICE_PLAYER;
    if ((x >= 0 && x < 0.9f && y >= -0.52f && y <= -0.22f) || (x >= 0.9f && x < 1.28f && y >= -0.35f && y <= -0.1f))
        return BET_CHOICE_BANKER;
    if (x >= -0.5f && x <= 0.5f && y >= -0.2f && y < (forStakeDrag ? 0.2f : 0.15f)) return BET_CHOICE_DRAW;
    if (x > -1.3f && x <= -0.6f && y >= 0 && y <= 0.3f) return BET_CHOICE_PLAYER_PAIR;
    if (x >= 0.6f && x < 1.3f && y >= 0 && y <= 0.3f) return BET_CHOICE_BANKER_PAIR;
    return -1;
}

engine::Vec3 Baccarat::pointerWorld() const {
    const engine::Vec2 pointer = engine().input().pointerPosition();
    if (const engine::Camera* camera = tableCamera.get()) return camera->screenToWorld(pointer);
    return {};
}

// ---- Side bet ----

Decimal Baccarat::sideBetPercentage(int index) {
    // The shares as exact decimals of their single-precision values, to seven
    // significant digits (0.06f is 0.06, not 0.0599999987).
    static const std::array<Decimal, 7> shares = {Decimal(0),         Decimal(1, 2),  Decimal(2, 2), Decimal(6, 2),
                                                  Decimal(20, 2),     Decimal(60, 2), Decimal(1)};
    return shares[index];
}

Decimal Baccarat::twoLeadingDigits(const Decimal& x) {
    // Rounded down to its two leading digits, and to a multiple of 100 at least.
    Decimal unit = 100;
    while (x >= unit * 100) unit *= 10;
    return (x / unit).floor() * unit;
}

void Baccarat::calcSideBetAmounts() {
    const Decimal c = std::max(credits() - totalBet + sideStake(), Decimal(1));
    sideBetSetpoints[0] = 0;
    std::vector<Decimal> offered{Decimal(0)};
    for (int i = 1; i < 7; ++i) {
        const Decimal x = (sideBetPercentage(i) * c).truncate();
        const Decimal y = twoLeadingDigits(x);
        const Decimal v = y >= c ? c : y;
        sideBetSetpoints[i] = v;
        if (std::find(offered.begin(), offered.end(), v) == offered.end() && v >= MIN_BET && v <= c)
            offered.push_back(v);
    }
    if (offered.size() > 1) {
        std::sort(offered.begin(), offered.end(), [](const Decimal& a, const Decimal& b) { return a > b; });
        sideBetPanel_ = offered;
        showSideBetEntries();
        for (std::size_t j = 0; j < sideBetSetpoints.size(); ++j)
            sideBetSetpoints[j] = j < offered.size() ? offered[j] : Decimal(0);
    }
    updateSetBets();
}

void Baccarat::updateSetBets() {
    if (sideStake() <= 0) {
        setSideBetMainLabel(0);
        if (ChipLayout* stack = chipStacks[BET_CHOICE_SIDEBET].get()) {
            stack->ClearChips();
            stack->ReturnToPlayer();
        }
    } else {
        setSideBetMainLabel(sideStake());
        if (sideBet > sideStake()) {
            placeSideBetStack();
            checkDoubleBetAvailable();
        }
    }
}

void Baccarat::updateSideBetControls() {
    // Each entry can be chosen unless it is more than the credits leave.
    calcSideBetAmounts();
}

void Baccarat::sideBetButtonPressed() {
    if (credits() - totalBet + sideStake() < MIN_BET) {
        showOutOfCredits();
        return;
    }
    calcSideBetAmounts();
    toggleSideBetPanel();
}

void Baccarat::sideBetFlyoutSelected(int index) {
    if (index < 0 || index >= static_cast<int>(sideBetSetpoints.size())) return;
    if (credits() - betsOnTable < sideBetSetpoints[index]) return;
    showSideBetPanel(false);
    sideBet = sideBetSetpoints[index];
    totalBet -= sideStake();
    if (sideBet <= 0) {
        // The side stake leaves here and not only through the clear: a clear
        // while chips are still being laid does nothing, and the stake would
        // stay on the table after leaving the total.
        if (sideStake() > 0) {
            pump_.dropWaitingChips(BET_CHOICE_SIDEBET);
            if (ChipLayout* stack = chipStacks[BET_CHOICE_SIDEBET].get()) {
                stack->ClearChips();
                stack->ReturnToPlayer();
            }
            playerBetAmount[BET_CHOICE_SIDEBET] = 0;
        }
        betsOnTable = totalBet;
        isClearSideBet = true;
        setSideBetMainLabel(0);
        clearBetClicked();
        isClearSideBet = false;
    } else {
        if (isShowingRebet) {
            toggleDealRebet(true);
            dropAllStakes();
        }
        playerBetAmount[BET_CHOICE_SIDEBET] = sideBet;
        totalBet += sideStake();
        setSideBetMainLabel(sideStake());
        placeSideBetStack();
        checkDoubleBetAvailable();
    }
    showTotalBet();
}

void Baccarat::placeSideBetStack() {
    if (isGameLocked) return;
    const bool wasDragged = stackAwayFromHome(BET_CHOICE_SIDEBET);
    putStackHome(BET_CHOICE_SIDEBET);
    if (wasDragged) return;
    if (sideStake() <= 0) return;
    if (ChipLayout* stack = chipStacks[BET_CHOICE_SIDEBET].get()) {
        stack->ClearChips();
        stack->SetChipValue(sideStake());
    }
    pump_.dropWaitingChips(BET_CHOICE_SIDEBET);
    if (sideStake() > MAX_SIDE_CHIP_EXACT)
        pump_.placeMaxSideBet(BET_CHOICE_SIDEBET);
    else
        pump_.placeChips(BET_CHOICE_SIDEBET, sideStake());
    setDealEnabled(true);
    showClear(true);
}

void Baccarat::setMaxSideBet() {
    sideBet = std::max(credits() - totalBet - sideBet, Decimal(0));
    sideBet = (sideBet / 10).floor() * 10;
    if (ResourceManager* shown = display()) {
        for (std::size_t j = 0; j < shown->sideBetInfos.size() && j < sideBetSetpoints.size(); ++j) {
            BetInfo* entry = shown->sideBetInfos[j].get();
            if (!entry) continue;
            entry->isLocked = false;
            entry->Refresh();
            entry->GreyOut(sideBetSetpoints[j] > credits() - betsOnTable);
        }
    }
    placeSideBetStack();
}
